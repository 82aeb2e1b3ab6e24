# Warnings for our own targets: call tanviro_warnings(target) on each.
function(tanviro_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wcast-align -Wunused -Wnull-dereference -Wimplicit-fallthrough
    $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor -Woverloaded-virtual>
    $<$<COMPILE_LANGUAGE:C>:-Wstrict-prototypes>
    # GCC 12's optimiser reports overlapping copies inside its own std::string
    # ("literal" + std::string at -O2/-O3) that cannot happen (GCC bug 105651).
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)
endfunction()

# The same warnings for chosen source files only, for targets that also compile
# generated code which does not meet them (QML modules' compiled QML).
function(tanviro_source_warnings)
  set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_OPTIONS
    -Wall -Wextra -Wpedantic -Wshadow -Wcast-align -Wunused -Wnull-dereference -Wimplicit-fallthrough
    -Wnon-virtual-dtor -Woverloaded-virtual
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)
endfunction()
