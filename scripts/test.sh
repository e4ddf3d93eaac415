#!/usr/bin/env bash
# Builds everything and runs every test: unit tests, the same built with AddressSanitizer and
# UndefinedBehaviorSanitizer, a short kill test of the save file, the threaded tests under
# ThreadSanitizer, a short run of every fuzz target, and the window tests under Xvfb.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/setup.sh" --sanitize
"$root/scripts/setup.sh" --tsan

# The regional-format tests skip without these; here they must run.
for loc in en_US.utf8 de_DE.utf8; do
  locale -a | grep -qix "$loc" || { echo "locale $loc is missing" >&2; exit 1; }
done

jobs="$(nproc)"
echo "== unit tests (three times over, in random order, so a race shows up at once)"
ctest --test-dir "$root/out/release" -L unit -j "$jobs" --output-on-failure \
  --schedule-random --repeat until-fail:3
echo "== unit tests with sanitizers"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/out/sanitize" -L unit -j "$jobs" --output-on-failure --schedule-random
echo "== kill test: the save file survives a kill at any moment"
"$root/scripts/kill_test.sh" 50
echo "== tests that run on more than one thread, with ThreadSanitizer"
ctest --test-dir "$root/out/tsan" -L threads -j "$jobs" --output-on-failure --schedule-random
echo "== fuzz targets, 30 s each, side by side (clang, libFuzzer)"
# A fixed seed: this run guards what the long runs found; finding new faults is theirs.
FUZZ_SEED=1 "$root/scripts/fuzz.sh" 30
echo "== window tests (Xvfb, software OpenGL)"
LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null \
  xvfb-run -a -s "-screen 0 1280x720x24" \
  ctest --test-dir "$root/out/release" -L window --output-on-failure
