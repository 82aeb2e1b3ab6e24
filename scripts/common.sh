# Shared by the run, test and bench scripts: the project root and the parallel job count.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"

# configure_build DIR [cmake args...]: configures DIR with Ninja once, then reuses it.
configure_build() {
  local dir="$1"
  shift
  cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
}
