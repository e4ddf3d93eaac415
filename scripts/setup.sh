#!/usr/bin/env bash
# Installs missing Debian packages, then configures and builds. Quiet when all is there.
#   scripts/setup.sh [--sanitize | --tsan]   (builds go to out/release, out/sanitize, out/tsan)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

missing=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done < "$root/scripts/packages.txt"

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The regional-format tests need these locales; Debian ships them ungenerated.
wanted_locales=(en_US.UTF-8 de_DE.UTF-8)
missing_locales=()
for loc in "${wanted_locales[@]}"; do
  locale -a 2>/dev/null | grep -qix "${loc/UTF-8/utf8}" || missing_locales+=("$loc")
done
if ((${#missing_locales[@]})); then
  echo "Generating locales: ${missing_locales[*]}"
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  for loc in "${missing_locales[@]}"; do
    $sudo sed -i "s/^# *\($loc UTF-8\)/\1/" /etc/locale.gen
    grep -q "^$loc UTF-8" /etc/locale.gen || echo "$loc UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
  done
  $sudo locale-gen >/dev/null
fi

build="$root/out/release"
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [[ "${1:-}" == "--sanitize" ]]; then
  build="$root/out/sanitize"
  flags=(-DCMAKE_BUILD_TYPE=Debug -DPOMERIN_SANITIZE=ON -DPOMERIN_WINDOW=OFF)
elif [[ "${1:-}" == "--tsan" ]]; then
  build="$root/out/tsan"
  flags=(-DCMAKE_BUILD_TYPE=Debug -DPOMERIN_TSAN=ON -DPOMERIN_WINDOW=OFF)
fi
jobs="$(nproc)"
[[ -f "$build/CMakeCache.txt" ]] || cmake -S "$root" -B "$build" "${flags[@]}" >/dev/null
cmake --build "$build" -j "$jobs" 2>&1 | grep -E "error|warning|Error" || true
cmake --build "$build" -j "$jobs" >/dev/null  # fails loudly if the build is broken
