#!/usr/bin/env bash
# Installs the Debian packages that building (and, with "test", testing)
# needs and that this machine lacks. As root it installs them; otherwise it
# prints the exact command to run and fails.
set -euo pipefail

packages=(cmake make g++ qt6-base-dev)
if [[ "${1:-run}" == "test" ]]; then
  packages+=(gcc-multilib g++-multilib googletest clang libclang-rt-14-dev cups printer-driver-cups-pdf poppler-utils)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

command=(apt-get install -y --no-install-recommends "${missing[@]}")
if [[ $(id -u) -ne 0 ]]; then
  echo "These packages are missing: ${missing[*]}" >&2
  echo "Install them with:  sudo apt-get update && sudo ${command[*]}" >&2
  exit 1
fi
echo "Installing ${missing[*]} ..." >&2
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
"${command[@]}" >&2
