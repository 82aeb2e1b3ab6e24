# Applies TANVIRO_SANITIZE (for example "address,undefined") to every target.
# Tests run under it take their options and Qt's own reports to pass over from
# tests/support/sanitizer-options.sh (see .ci/run).
if(TANVIRO_SANITIZE)
  add_compile_options(-fsanitize=${TANVIRO_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${TANVIRO_SANITIZE})
  if(TANVIRO_SANITIZE MATCHES "undefined")
    # A report can be suppressed only where the program may go on after it:
    # the kind that Qt's headers trip (tests/support/ubsan-suppressions.txt)
    # stays recoverable, and UBSAN_OPTIONS=halt_on_error=1 ends the program at
    # any report that is not suppressed.
    add_compile_options(-fsanitize-recover=nonnull-attribute)
    # Clang 14 cannot compile some coroutines with the call-type check
    # (LLVM issue 49689: "Cannot represent a difference across sections").
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      add_compile_options(-fno-sanitize=function)
    endif()
  endif()
endif()

# The QML modules' compiled QML (qmlcachegen) is for the application's start and
# its Qt Quick tests, which a sanitized build does not run: there the modules
# carry their QML as text, which saves a sanitized build compiling it.
set(TANVIRO_QML_CACHEGEN_OPTION)
if(TANVIRO_SANITIZE)
  set(TANVIRO_QML_CACHEGEN_OPTION NO_CACHEGEN)
endif()
