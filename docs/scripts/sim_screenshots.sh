#!/usr/bin/env bash
# Makes the living-city screenshots in docs/: a street by day, at night, in the rain, needs
# icons over buildings, and an election result. Needs Xvfb; takes a few minutes.
#   docs/scripts/sim_screenshots.sh [path/to/pomerin]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
game="${1:-$root/out/release/app/pomerin}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
street="$root/docs/scripts/sensible_city.txt"

window() {  # window DATA-DIR SEED SCRIPT
  LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" \
    "$game" --data-dir "$1" --seed "$2" --script "$3" --frames 4000 >/dev/null 2>&1
}
shot() {  # the end of a script: look at the street, settle, write the picture
  printf 'camera 6 4 %s\nwait 0.4\nscreenshot %s\nwait 0.1\nquit\n' "$1" "$2"
}

# By day: the finished street with its first citizens.
{ cat "$street"; printf 'clock 120\nwait 1\n'; shot 24 "$root/docs/sim-day.png"; } >"$work/day.txt"
window "$work/day" 7 "$work/day.txt"

# In the rain: seed 22 draws the shortest first dry spell.
{ cat "$street"; printf 'clock 120\nwait 2\n'; shot 24 "$root/docs/sim-rain.png"; } >"$work/rain.txt"
window "$work/rain" 22 "$work/rain.txt"

# Five days on, saved just after nightfall: restored, the city opens at night; one more
# daybreak counts the vote.
{ cat "$street"; printf 'clock 120\nwait 1\n'; for _ in 1 2 3 4 5; do echo skipday; done
  printf 'wait 55\nsave\nquit\n'; } >"$work/five_days.txt"
"$game" --headless --data-dir "$work/term" --seed 7 --script "$work/five_days.txt" >/dev/null 2>&1
cp -r "$work/term" "$work/night"
shot 24 "$root/docs/sim-night.png" >"$work/night.txt"
window "$work/night" 7 "$work/night.txt"
{ echo skipday; printf 'wait 0.6\nscreenshot %s\nwait 0.1\nquit\n' "$root/docs/sim-election.png"; } >"$work/vote.txt"
window "$work/term" 7 "$work/vote.txt"

# Needs: a street without water, and a saved city whose houses wait for their services (the
# need events come with the traffic): the fire effect and every icon show over the houses.
{ grep -v '^build 4 ' "$street"; printf 'clock 120\nwait 1\nsave\nquit\n'; } >"$work/needs_build.txt"
"$game" --headless --data-dir "$work/needs" --seed 7 --script "$work/needs_build.txt" >/dev/null 2>&1
python3 - "$work/needs/PlayerData.json" <<'PY'
import json, sys
path = sys.argv[1]
city = json.load(open(path))
houses = [s for s in city["Structures"] if s["Tur"] == 1]
for house, need in zip(houses, ["needFireman", "needMedic", "needPolice", "needPark", "needCollector"]):
    house[need] = True
houses[5]["needMedic"] = houses[5]["needPark"] = True
json.dump(city, open(path, "w"), separators=(",", ":"))
PY
shot 14 "$root/docs/sim-needs.png" | sed 's/camera 6 4/camera 5 3/' >"$work/needs.txt"
window "$work/needs" 7 "$work/needs.txt"
echo "written: docs/sim-day.png docs/sim-rain.png docs/sim-night.png docs/sim-election.png docs/sim-needs.png"
