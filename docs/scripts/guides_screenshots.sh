#!/usr/bin/env bash
# Writes the guides' screenshots of the README: docs/hints.png (the first-minute hints on a
# new city) and docs/away.png (what finished while the game was closed), from
# docs/scripts/guides-*.txt.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
game() {
  LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" "$root/out/release/app/pomerin" \
    --seed 7 --server http://127.0.0.1:9 --frames 3000 "$@"
}
script() { sed "s|SHOTS|$root/docs|g" "$root/docs/scripts/$1" >"$data/$1"; echo "$data/$1"; }

mkdir -p "$data/new" "$data/away"
game --data-dir "$data/new" --script "$(script guides-new-city.txt)"

game --data-dir "$data/away" --script "$(script guides-away-city.txt)"
# Every job started two hours ago and finished a few minutes apart an hour ago.
python3 - "$data/away/PlayerData.json" <<'PY'
import datetime, json, sys
path = sys.argv[1]
city = json.load(open(path))
now = datetime.datetime.now().replace(microsecond=0)
for i, job in enumerate(city["Constructions"]):
    job["StartDate"] = str(now - datetime.timedelta(hours=2))
    job["FinishDate"] = str(now - datetime.timedelta(hours=1) + datetime.timedelta(minutes=4 * i))
json.dump(city, open(path, "w"), separators=(",", ":"))
PY
game --data-dir "$data/away" --script "$(script guides-away.txt)"
