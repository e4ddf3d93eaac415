#!/usr/bin/env bash
# Cost of the post-processing chain in the software-rendered window at 1280 x 720: the render
# benchmark with the chain off, at its default look and with every effect on, several rounds
# each (the best round counts, as the machine is shared).
#   bench/postfx.sh [ROUNDS] [OBJECTS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
rounds="${1:-3}" objects="${2:-1000}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
declare -A best
for ((r = 0; r < rounds; r++)); do
  for mode in off on all; do
    ms=$(LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" \
      "$root/out/release/app/pomerin" --data-dir "$data" --bench "$objects" --frames 300 \
      --postfx "$mode" 2>/dev/null | sed -n 's/.*: \([0-9.]*\) ms per frame.*/\1/p')
    if [[ -z "${best[$mode]:-}" ]] || awk "BEGIN{exit !($ms < ${best[$mode]})}"; then
      best[$mode]=$ms
    fi
  done
done
for mode in off on all; do
  awk -v m="$mode" -v t="${best[$mode]}" -v o="${best[off]}" \
    'BEGIN{printf "%-4s %7.2f ms per frame  (%+.2f ms)\n", m, t, t - o}'
done
