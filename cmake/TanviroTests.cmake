# tanviro_add_test(NAME <name> LABEL <core|app|ui|tools|e2e> SOURCES <files...> LIBS <targets...>
#                  [TIMEOUT <seconds>] [LAUNCHER <command...>] [DEFINITIONS <definitions...>]
#                  [INCLUDES <folders...>] [DEPENDS <targets...>] [OWN_PROGRAM])
#
# Adds GoogleTest cases and registers each case with CTest under LABEL (each suite with
# TANVIRO_TEST_PER_SUITE but end-to-end cases, see cmake/GTestSuites.cmake). The cases are not
# built into a program of their own: every call of one layer (the top folder: core, app, ui,
# tools, tests) with the same label, launcher, time-out and definitions adds its sources to
# one test program, so the static libraries and Qt are linked a few times instead of once
# per concern. The programs are made once every folder has been read (a deferred call at
# the end of the top level). A program's sources are compiled sixteen to a unit (a unity
# build, as the libraries are), so the Qt, QCoro and GoogleTest headers are parsed once
# per sixteen sources: names at file scope (anonymous namespaces included) must differ
# between the sources of one program, and a `using namespace` at file scope reaches the
# sources after it (write ::testing for GoogleTest's namespace).
# TANVIRO_UNITY=OFF (cmake/Unity.cmake) compiles every source on its own.
#
# NAME names the call; it is the program's name when the call's group is not the layer's
# plain one (a launcher, a time-out or definitions of its own), or with OWN_PROGRAM, for
# cases that need a process nobody else's cases share.
# Application-layer tests (and tools/e2e tests) link tanviro_app_test_main, which runs a
# QCoreApplication. LAUNCHER wraps the program, both for case discovery and for every run
# (for example dbus-run-session -- for tests that need a private bus). DEFINITIONS,
# INCLUDES and DEPENDS apply to the whole program (compile definitions, include folders,
# targets built first); LIBS are linked into it.
function(tanviro_add_test)
  cmake_parse_arguments(T "OWN_PROGRAM" "NAME;LABEL;TIMEOUT" "SOURCES;LIBS;LAUNCHER;DEFINITIONS;INCLUDES;DEPENDS"
                        ${ARGN})
  if(NOT TANVIRO_BUILD_TESTS)
    return()
  endif()
  if(NOT T_NAME OR NOT T_LABEL OR NOT T_SOURCES)
    message(FATAL_ERROR "tanviro_add_test needs NAME, LABEL and SOURCES")
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()

  # The layer: the first folder below the project's root.
  file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  string(REGEX REPLACE "/.*" "" layer "${relative}")

  set(sources "")
  foreach(source IN LISTS T_SOURCES)
    get_filename_component(absolute "${source}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND sources "${absolute}")
  endforeach()
  set(includes "")
  foreach(folder IN LISTS T_INCLUDES)
    get_filename_component(absolute "${folder}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND includes "${absolute}")
  endforeach()

  # The program: the layer's plain one, or one per launcher, time-out and definitions.
  if(T_OWN_PROGRAM)
    set(program ${T_NAME})
  elseif(NOT T_LAUNCHER AND NOT T_DEFINITIONS AND T_TIMEOUT EQUAL 300)
    if(layer STREQUAL T_LABEL)
      set(program tanviro_${layer}_tests)
    else()
      set(program tanviro_${layer}_${T_LABEL}_tests)
    endif()
  else()
    string(SHA1 key "${layer}|${T_LABEL}|${T_LAUNCHER}|${T_TIMEOUT}|${T_DEFINITIONS}")
    get_property(program GLOBAL PROPERTY TANVIRO_TEST_GROUP_${key})
    if(NOT program)
      set(program ${T_NAME})
      set_property(GLOBAL PROPERTY TANVIRO_TEST_GROUP_${key} ${program})
    endif()
  endif()

  get_property(programs GLOBAL PROPERTY TANVIRO_TEST_PROGRAMS)
  if(NOT program IN_LIST programs)
    set_property(GLOBAL APPEND PROPERTY TANVIRO_TEST_PROGRAMS ${program})
    set_property(GLOBAL PROPERTY TANVIRO_TEST_${program}_LAYER ${layer})
    set_property(GLOBAL PROPERTY TANVIRO_TEST_${program}_LABEL ${T_LABEL})
    set_property(GLOBAL PROPERTY TANVIRO_TEST_${program}_TIMEOUT ${T_TIMEOUT})
    set_property(GLOBAL PROPERTY TANVIRO_TEST_${program}_LAUNCHER "${T_LAUNCHER}")
    set_property(GLOBAL PROPERTY TANVIRO_TEST_${program}_DEFINITIONS "${T_DEFINITIONS}")
  endif()
  set_property(GLOBAL APPEND PROPERTY TANVIRO_TEST_${program}_SOURCES ${sources})
  set_property(GLOBAL APPEND PROPERTY TANVIRO_TEST_${program}_LIBS ${T_LIBS})
  set_property(GLOBAL APPEND PROPERTY TANVIRO_TEST_${program}_INCLUDES ${includes})
  set_property(GLOBAL APPEND PROPERTY TANVIRO_TEST_${program}_DEPENDS ${T_DEPENDS})

  get_property(deferred GLOBAL PROPERTY TANVIRO_TEST_DEFERRED)
  if(NOT deferred)
    set_property(GLOBAL PROPERTY TANVIRO_TEST_DEFERRED ON)
    cmake_language(DEFER DIRECTORY "${PROJECT_SOURCE_DIR}" CALL _tanviro_make_test_programs)
  endif()
endfunction()

# Makes the programs that tanviro_add_test collected (run once, at the end of the top level).
# Each label also gets a target that builds just its programs, tanviro_<label>_test_programs
# (for example tanviro_app_test_programs), for a build that runs only some labels.
function(_tanviro_make_test_programs)
  get_property(programs GLOBAL PROPERTY TANVIRO_TEST_PROGRAMS)
  foreach(program IN LISTS programs)
    foreach(field LAYER LABEL TIMEOUT LAUNCHER DEFINITIONS SOURCES LIBS INCLUDES DEPENDS)
      get_property(${field} GLOBAL PROPERTY TANVIRO_TEST_${program}_${field})
    endforeach()
    list(REMOVE_DUPLICATES SOURCES)
    list(REMOVE_DUPLICATES LIBS)

    add_executable(${program} ${SOURCES})
    if(NOT TARGET tanviro_${LABEL}_test_programs)
      add_custom_target(tanviro_${LABEL}_test_programs)
    endif()
    add_dependencies(tanviro_${LABEL}_test_programs ${program})
    tanviro_warnings(${program})
    set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/${LAYER}")
    tanviro_unity(${program})
    if(LABEL STREQUAL "app" OR LABEL STREQUAL "tools" OR LABEL STREQUAL "e2e")
      set_target_properties(${program} PROPERTIES AUTOMOC ON)
      target_link_libraries(${program} PRIVATE ${LIBS} tanviro_app_test_main GTest::gtest GTest::gmock)
    else()
      target_link_libraries(${program} PRIVATE ${LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    endif()
    if(DEFINITIONS)
      target_compile_definitions(${program} PRIVATE ${DEFINITIONS})
    endif()
    if(INCLUDES)
      target_include_directories(${program} PRIVATE ${INCLUDES})
    endif()
    if(DEPENDS)
      add_dependencies(${program} ${DEPENDS})
    endif()
    if(LAUNCHER)
      # gtest_discover_tests runs the program through CROSSCOMPILING_EMULATOR
      # and puts it in front of every registered case as well.
      set_target_properties(${program} PROPERTIES CROSSCOMPILING_EMULATOR "${LAUNCHER}")
    endif()
    # End-to-end cases take tens of seconds each: they stay one test apiece, so
    # that CTest spreads them over its jobs.
    if(TANVIRO_TEST_PER_SUITE AND NOT LABEL STREQUAL "e2e")
      _tanviro_register_suites(${program} ${LABEL} ${TIMEOUT} "${LAUNCHER}")
    else()
      # An end-to-end case takes tens of seconds: CTest starts those first (a
      # higher COST), so that none of them is left to run alone at the end.
      set(cost 0)
      if(LABEL STREQUAL "e2e")
        set(cost 100)
      endif()
      gtest_discover_tests(${program}
        PROPERTIES LABELS ${LABEL} TIMEOUT ${TIMEOUT} COST ${cost}
                   ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        DISCOVERY_TIMEOUT 60)
    endif()
  endforeach()
endfunction()

# _tanviro_register_suites(<program> <label> <case time-out> <launcher>): once the
# program is built, one CTest test per GoogleTest suite (cmake/GTestSuites.cmake).
function(_tanviro_register_suites program label timeout launcher)
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${program}_suites")
  # A list cannot pass through -D whole: its parts go joined by "|".
  string(REPLACE ";" "|" launcher "${launcher}")
  add_custom_command(
    TARGET ${program} POST_BUILD
    BYPRODUCTS "${base}_tests.cmake"
    COMMAND "${CMAKE_COMMAND}" -D "PROGRAM=$<TARGET_FILE:${program}>" -D "LAUNCHER=${launcher}"
            -D "LABEL=${label}" -D "CASE_TIMEOUT=${timeout}" -D "WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR}"
            -D "CTEST_FILE=${base}_tests.cmake" -P "${PROJECT_SOURCE_DIR}/cmake/GTestSuites.cmake"
    VERBATIM)
  file(WRITE "${base}_include.cmake"
    "if(EXISTS \"${base}_tests.cmake\")\n"
    "  include(\"${base}_tests.cmake\")\n"
    "else()\n"
    "  add_test(${program}_NOT_BUILT ${program}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()
