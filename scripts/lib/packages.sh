# The scripts' one way to get Debian packages; sourced, not run.
#
#   . "$(dirname "$0")/lib/packages.sh"
#   need=()
#   need_command cmake cmake
#   need_file /usr/include/gtest/gtest.h libgtest-dev
#   install_packages test "VELMOR_SKIP_WINDOWS=1 runs the native suite alone" "${need[@]}"
#
# A fresh Debian machine (a CI container runs as root, with no terminal)
# lacks the compiler and the libraries; elsewhere nothing is installed behind
# the user's back: the script says what is missing and stops.

# Adds `package` to the array `need` when `command` is not on PATH.
need_command() {
  command -v "$1" >/dev/null || need+=("$2")
}

# Adds `package` to the array `need` when `file` does not exist.
need_file() {
  [ -e "$1" ] || need+=("$2")
}

# install_packages <script name> <hint> [package...]
# Installs the packages when run as root; otherwise names them on standard
# error (with the hint, when there is one) and fails. Nothing to do without
# packages. apt-get's own output goes to standard error, so a script whose
# standard output is the tool's console keeps it clean.
install_packages() {
  local script=$1 hint=$2
  shift 2
  [ $# -eq 0 ] && return 0
  if [ "$(id -u)" != 0 ]; then
    echo "$script: missing packages: $* (run as root, or install them${hint:+; $hint})" >&2
    return 1
  fi
  echo "== $script: installing $*" >&2
  DEBIAN_FRONTEND=noninteractive apt-get update -qq >&2
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@" >&2
}
