#!/usr/bin/env bash
# Installs the Debian packages the build needs; does nothing when all are present. With the argument "fuzz",
# also clang and its libFuzzer runtime.
set -euo pipefail

packages=(
  g++ cmake ninja-build make pkg-config
  libgtest-dev libbenchmark-dev
  libsdl2-dev libstb-dev libsoundtouch-dev libmp3lame-dev libsystemd-dev
  sox soundstretch
  xvfb xauth x11-utils xdotool
)
if [[ ${1:-} == fuzz ]]; then packages+=(clang libclang-rt-14-dev); fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}" >&2
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update
"${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
