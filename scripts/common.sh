# Shared by the run, test and bench scripts: the project root and the parallel job count.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# CMAKE_BUILD_PARALLEL_LEVEL, when set, caps the build's and the tests' parallel jobs.
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}"

# One compiler cache for every build of every clone: paths inside the clone
# are hashed relative to it, so objects compiled by one clone serve the next.
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/tanviro-ccache}"
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1

# configure_build DIR [cmake args...]: configures DIR with Ninja once, then reuses it.
configure_build() {
  local dir="$1"
  shift
  cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
}
