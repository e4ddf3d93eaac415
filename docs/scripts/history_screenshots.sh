#!/usr/bin/env bash
# Makes docs/budget-history.png: the budget panel's charts after two days of the sensible
# street (docs/scripts/sensible_city.txt) with a parliament, fire and police stations, a
# garbage depot and a spell of high tax in the middle. The street is built and saved headless first and given the parliament's price, so
# the window run also shows that the history comes back with a restored city. Needs Xvfb.
#   docs/scripts/history_screenshots.sh [path/to/pomerin]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
game="${1:-$root/out/release/app/pomerin}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

{ cat "$root/docs/scripts/sensible_city.txt"; printf 'clock 120\nwait 1\nsave\nquit\n'; } \
  >"$work/street.txt"
"$game" --headless --data-dir "$work/city" --seed 7 --script "$work/street.txt" >/dev/null 2>&1
python3 - "$work/city/PlayerData.json" <<'PY'
import json, sys
path = sys.argv[1]
city = json.load(open(path))
city["Money"] += 14000  # the parliament, fire and police stations and garbage depot
json.dump(city, open(path, "w"), separators=(",", ":"))
PY
cat >"$work/days.txt" <<'TXT'
removeprop 3 8
removeprop 4 8
removeprop 3 9
removeprop 4 9
build 10 0 3 8
removeprop 6 8
build 5 0 6 8
removeprop 6 9
build 6 0 6 9
removeprop 5 10
road 5 10
removeprop 4 10
build 9 0 4 10
clock 600
wait 1
skipday
tax 0.22
wait 60
tax 0.1
skipday
camera 6 4 24
open budget
wait 0.5
TXT
printf 'screenshot %s\nwait 0.1\nquit\n' "$root/docs/budget-history.png" >>"$work/days.txt"
LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" \
  "$game" --data-dir "$work/city" --seed 7 --script "$work/days.txt" --frames 6000 >/dev/null 2>&1
echo "written: docs/budget-history.png"
