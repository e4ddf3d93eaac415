#!/usr/bin/env bash
# Builds everything and runs every test: unit tests, the same built with AddressSanitizer and
# UndefinedBehaviorSanitizer, and the window tests under Xvfb.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/setup.sh" --sanitize

jobs="$(nproc)"
echo "== unit tests"
ctest --test-dir "$root/out/release" -L unit -j "$jobs" --output-on-failure
echo "== unit tests with sanitizers"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/out/sanitize" -L unit -j "$jobs" --output-on-failure
echo "== window tests (Xvfb, software OpenGL)"
LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null \
  xvfb-run -a -s "-screen 0 1280x720x24" \
  ctest --test-dir "$root/out/release" -L window --output-on-failure
