#!/usr/bin/env bash
# Plays a headless, seeded city with a random but legal player for GAME_HOURS of game time
# (default 24) in fast frames, checking the city's invariants every game second and every
# change of money. Prints progress each game hour, then wall time, memory and what broke;
# exits non-zero when an invariant broke.
#   scripts/soak.sh [GAME_HOURS] [SEED] [--frame SECONDS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cmake --build "$root/out/release" -j4 --target pomerin_stress >/dev/null
dir="$(mktemp -d "${TMPDIR:-/tmp}/pomerin-soak.XXXXXX")"
trap 'rm -rf "$dir"' EXIT
"$root/out/release/stress/pomerin_stress" soak "${1:-24}" --seed "${2:-1}" "${@:3}" --dir "$dir"
