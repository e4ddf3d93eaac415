#!/usr/bin/env bash
# Makes docs/needs-icons.png: the seven needs icons over the houses of the sensible street
# built without power and water, each house with one open need (the fire too). Every icon has
# its own shape, so none is told apart by red against green. Needs Xvfb.
#   docs/scripts/needs_icons_screenshot.sh [path/to/pomerin]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
game="${1:-$root/out/release/app/pomerin}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

{ grep -v '^build [34] ' "$root/docs/scripts/sensible_city.txt"; printf 'clock 120\nwait 1\nsave\nquit\n'; } \
  >"$work/street.txt"
"$game" --headless --data-dir "$work/city" --seed 7 --script "$work/street.txt" >/dev/null 2>&1
python3 - "$work/city/PlayerData.json" <<'PY'
import json, sys
path = sys.argv[1]
city = json.load(open(path))
houses = [s for s in city["Structures"] if s["Tur"] == 1]
# The fire on the northern house, so its smoke rises away from the others.
for house, need in zip(houses, ["needMedic", "needPolice", "needPark", "needCollector", "needMedic", "needFireman"]):
    house[need] = True
houses[4]["needPark"] = houses[4]["needCollector"] = houses[4]["needPolice"] = True
json.dump(city, open(path, "w"), separators=(",", ":"))
PY
printf 'camera 4 5 17\nwait 0.5\nscreenshot %s\nwait 0.1\nquit\n' "$root/docs/needs-icons.png" \
  >"$work/look.txt"
LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" \
  "$game" --data-dir "$work/city" --seed 7 --script "$work/look.txt" --frames 4000 >/dev/null 2>&1
echo "written: docs/needs-icons.png"
