#!/usr/bin/env bash
# Makes docs/fire.png and docs/fire-night.png: the street of docs/scripts/sensible_city.txt
# with fires that no engine reaches (it has no fire station), seen from the default camera.
# Needs Xvfb.
#   docs/scripts/fire_screenshot.sh [path/to/pomerin]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
game="${1:-$root/out/release/app/pomerin}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A fire in the north house spreads to its neighbour at 20 s; a second fire starts meanwhile.
{ cat "$root/docs/scripts/sensible_city.txt"
  printf 'clock 120\nwait 1\nevent 0 4 6\nwait 14\nevent 0 4 2\nwait 7\n'
  printf 'screenshot %s\nwait 0.1\nquit\n' "$root/docs/fire.png"; } >"$work/fire.txt"
LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" \
  "$game" --data-dir "$work/city" --seed 3 --script "$work/fire.txt" --frames 8000 >/dev/null 2>&1

# At night: the street played headless through a day (its random fires leave debris) and
# saved after nightfall; restored, the city opens at night, and one more house catches fire.
{ cat "$root/docs/scripts/sensible_city.txt"; printf 'clock 120\nwait 1\nskipday\nwait 55\nsave\nquit\n'; } \
  >"$work/night_build.txt"
"$game" --headless --data-dir "$work/night" --seed 7 --script "$work/night_build.txt" >/dev/null 2>&1
printf 'event 0 4 4\nwait 6\nscreenshot %s\nwait 0.1\nquit\n' "$root/docs/fire-night.png" >"$work/night.txt"
LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" \
  "$game" --data-dir "$work/night" --seed 7 --script "$work/night.txt" --frames 4000 >/dev/null 2>&1
echo "written: docs/fire.png docs/fire-night.png"
