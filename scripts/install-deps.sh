#!/usr/bin/env bash
# Installs the Debian packages that building (and, with "test", testing)
# needs and that this machine lacks. As root it installs them; otherwise it
# prints the exact command to run and fails.
#   run          the x86-64 tool
#   run-i386     the 32-bit tool, with its window
#   test         both builds and their tests
#   i386-window  installs nothing; succeeds when the 32-bit window can be
#                built here, and otherwise says why in one line and fails
set -euo pipefail
mode="${1:-run}"

# The window's font comes with fonts-liberation; one package serves both builds.
# valgrind (its Callgrind) counts instructions for --instructions, for both
# builds: Debian's package carries the 32-bit tools too.
packages=(cmake make g++ qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-svg-dev libxcb1-dev nlohmann-json3-dev
          fonts-liberation valgrind)
# The results server keeps its results in SQLite or PostgreSQL (libpq).
packages+=(libsqlite3-dev libpq-dev)
# HTTP for the results server and for the tool's --submit (the x86-64
# build; the i386 build goes without --submit).
packages+=(libcpp-httplib-dev)
if [[ "${1:-run}" == "test" ]]; then
  packages+=(gcc-multilib g++-multilib googletest clang libclang-rt-14-dev cups printer-driver-cups-pdf poppler-utils
            python3 libbenchmark-tools python3-scipy python3-numpy
            desktop-file-utils appstream groff-base man-db lintian dpkg-dev file)
  # The server's storage tests start a throw-away PostgreSQL cluster.
  packages+=(postgresql)
  # The results page's test drives Debian's headless Chromium.
  packages+=(chromium chromium-driver python3-selenium)
fi
if [[ "$mode" == "run-i386" ]]; then
  packages+=(gcc-multilib g++-multilib googletest)
fi
# The 32-bit window's Qt, installed through multiarch beside the host's;
# the host's moc, uic and rcc serve both builds.
i386_window=(qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-svg-dev libxcb1-dev)
if [[ "$mode" != "test" && "$mode" != "run-i386" && "$mode" != "i386-window" ]]; then
  i386_window=()
fi
i386_window=("${i386_window[@]/%/:i386}")

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
i386_known() { dpkg --print-foreign-architectures | grep -qx i386; }
offered() {
  local policy
  policy="$(LC_ALL=C apt-cache policy "$1" 2>/dev/null)"
  [[ "$policy" == *"Candidate: "* && "$policy" != *"Candidate: (none)"* ]]
}

if [[ "$mode" == "i386-window" ]]; then
  for package in "${i386_window[@]}"; do
    installed "$package" && continue
    if ! i386_known; then
      reason="i386 is not a package architecture of this machine"
    elif ! offered "$package"; then
      reason="this machine's package sources have no $package"
    else
      reason="$package is not installed"
    fi
    echo "The i386 build is built without its window: $reason." >&2
    exit 1
  done
  exit 0
fi

missing=()
for package in "${packages[@]}"; do
  installed "$package" || missing+=("$package")
done
# The window's i386 packages that are missing. Where the package sources
# cannot offer them, the i386 build goes without its window instead.
wanted_i386=()
for package in "${i386_window[@]}"; do
  installed "$package" || wanted_i386+=("$package")
done
[[ ${#missing[@]} -eq 0 && ${#wanted_i386[@]} -eq 0 ]] && exit 0
add_architecture=false
if [[ ${#wanted_i386[@]} -gt 0 ]] && ! i386_known; then
  add_architecture=true
fi

if [[ $(id -u) -ne 0 ]]; then
  for package in "${wanted_i386[@]}"; do
    # Without the architecture nobody can tell what the sources offer.
    if $add_architecture || offered "$package"; then
      missing+=("$package")
    fi
  done
  [[ ${#missing[@]} -eq 0 ]] && exit 0
  command=(apt-get install -y --no-install-recommends "${missing[@]}")
  prepare="sudo apt-get update"
  if $add_architecture; then
    prepare="sudo dpkg --add-architecture i386 && $prepare"
  fi
  echo "These packages are missing: ${missing[*]}" >&2
  echo "Install them with:  $prepare && sudo ${command[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if $add_architecture; then
  echo "Adding the i386 package architecture ..." >&2
  dpkg --add-architecture i386
fi
apt-get update -qq
for package in "${wanted_i386[@]}"; do
  offered "$package" && missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0
echo "Installing ${missing[*]} ..." >&2
apt-get install -y --no-install-recommends "${missing[@]}" >&2
