# tanviro_add_test(NAME <name> LABEL <core|app|ui|tools|e2e> SOURCES <files...> LIBS <targets...>
#                  [TIMEOUT <seconds>] [LAUNCHER <command...>])
# Builds one GoogleTest executable and registers its cases with CTest.
# Application-layer tests (and tools/e2e tests) link tanviro_app_test_main, which runs a
# QCoreApplication. LAUNCHER wraps the test executable, both for case discovery and for
# every run (for example dbus-run-session -- for tests that need a private bus).
function(tanviro_add_test)
  cmake_parse_arguments(T "" "NAME;LABEL;TIMEOUT" "SOURCES;LIBS;LAUNCHER" ${ARGN})
  if(NOT TANVIRO_BUILD_TESTS)
    return()
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  tanviro_warnings(${T_NAME})
  if(T_LABEL STREQUAL "app" OR T_LABEL STREQUAL "tools" OR T_LABEL STREQUAL "e2e")
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} tanviro_app_test_main GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  endif()
  if(T_LAUNCHER)
    # gtest_discover_tests runs the executable through CROSSCOMPILING_EMULATOR
    # and puts it in front of every registered case as well.
    set_target_properties(${T_NAME} PROPERTIES CROSSCOMPILING_EMULATOR "${T_LAUNCHER}")
  endif()
  gtest_discover_tests(${T_NAME}
    PROPERTIES LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT}
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
