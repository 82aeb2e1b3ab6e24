# Shared by the run, test and bench scripts: the project root, the parallel job
# count, the compiler cache and the one build that the run and test commands share.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# CMAKE_BUILD_PARALLEL_LEVEL, when set, caps the build's and the tests' parallel jobs.
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}"

# One compiler cache for every build of every clone: paths inside the clone
# are hashed relative to it, so objects compiled by one clone serve the next.
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/tanviro-ccache}"
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1

# The build of scripts/run and scripts/test: one folder and one set of flags,
# whoever runs it, so the application a learner starts is the one the tests
# checked and nothing is compiled twice. Optimised for debugging (-Og) with
# line tables only (-g1): stack traces keep their lines, the build folder stays
# small; assertions stay on. The cases of a GoogleTest suite share one process
# (most take a few milliseconds, their program's start a tenth of a second);
# run one case alone with the program's --gtest_filter.
shared_build="$root/build"
shared_build_options=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_C_FLAGS_DEBUG=-Og -g1" "-DCMAKE_CXX_FLAGS_DEBUG=-Og -g1"
  -DTANVIRO_TEST_PER_SUITE=ON)

# configure_build DIR [-DNAME=VALUE...]: configures DIR with Ninja when it has no
# build files yet or its cache holds another value for one of the options;
# otherwise leaves it to `cmake --build`, which configures again by itself when
# a CMakeLists changes.
configure_build() {
  local dir="$1"
  shift
  if [ -f "$dir/build.ninja" ] && [ -f "$dir/CMakeCache.txt" ] && options_cached "$dir/CMakeCache.txt" "$@"; then
    return 0
  fi
  cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
}

# options_cached CACHE [-DNAME=VALUE...]: whether the cache holds each value.
options_cached() {
  local cache="$1" option name value line
  shift
  for option in "$@"; do
    option="${option#-D}"
    name="${option%%=*}"
    value="${option#*=}"
    line="$(grep -m1 -E "^${name}(:[A-Z]+)?=" "$cache")" || return 1
    [ "${line#*=}" = "$value" ] || return 1
  done
}
