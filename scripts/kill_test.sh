#!/usr/bin/env bash
# Kills a growing city with SIGKILL at random moments, KILLS times (default 1000), and checks
# after each kill that the save file reads and restores to a city whose invariants hold.
# Prints progress and the figures; exits non-zero when a save file was unusable.
#   scripts/kill_test.sh [KILLS] [--seed N]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cmake --build "$root/out/release" -j4 --target pomerin_stress >/dev/null
dir="$(mktemp -d "${TMPDIR:-/tmp}/pomerin-kill-test.XXXXXX")"
trap 'rm -rf "$dir"' EXIT
"$root/out/release/stress/pomerin_stress" kill "${1:-1000}" "${@:2}" --dir "$dir"
