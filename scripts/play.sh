#!/usr/bin/env bash
# Builds everything needed and starts the game, with a local score server on loopback unless
# one already answers; that server stops when the game exits. Arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"

data_dir="${XDG_DATA_HOME:-$HOME/.local/share}/Brindle/Pomerin"
server_url="http://127.0.0.1:8631"
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  case "${args[i]}" in
    --data-dir) data_dir="${args[i + 1]:-$data_dir}" ;;
    --server) server_url="${args[i + 1]:-$server_url}" ;;
  esac
done

# Only a loopback address with an explicit port gets a local server; any other is remote.
server_pid=""
if [[ "$server_url" =~ ^http://(127\.0\.0\.1|localhost):([0-9]+)/?$ ]]; then
  port="${BASH_REMATCH[2]}"
  answers() { (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; }
  if ! answers; then
    mkdir -p "$data_dir"
    "$root/out/release/server/pomerin-server" --host 127.0.0.1 --port "$port" \
      --db "$data_dir/scores.sqlite" >>"$data_dir/score-server.log" 2>&1 &
    server_pid=$!
    trap 'kill -TERM "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true' EXIT
    for _ in $(seq 50); do answers && break; sleep 0.1; done
    answers || echo "play.sh: the score server did not start; see $data_dir/score-server.log" >&2
  fi
fi

"$root/out/release/app/pomerin" "$@"
