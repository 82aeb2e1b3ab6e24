# The sanitizer options of the tests of a TANVIRO_SANITIZE build: source it
# before ctest. Every report ends the test, leaks are looked for at exit, and
# only Qt's own reports named in the suppression files beside it pass over.
# Stacks are unwound by frame pointers, which is fast but stops in Qt's
# libraries: the Qt Quick leaks of lsan-suppressions.txt (the ui label) are
# matched only with ASAN_OPTIONS=...:fast_unwind_on_malloc=0, several times slower.
sanitizer_support="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$sanitizer_support/lsan-suppressions.txt"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$sanitizer_support/ubsan-suppressions.txt"
