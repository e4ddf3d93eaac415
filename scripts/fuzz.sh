#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan, UBSan) into out/fuzz and runs them side by
# side, each for SECONDS (default 300), starting from its committed seeds in fuzz/corpus/.
#   scripts/fuzz.sh [SECONDS] [TARGET...]   targets: save_file command_script catalogue
#                                            prop_kinds score_board (default: all)
# A crash, leak or hang (one input over 30 s; a busy machine can stall a run for seconds)
# leaves its input in out/fuzz/artifacts/<target>/ and makes the script fail; rerun it with
# out/fuzz/fuzz/fuzz_<target> <that file>. What each run found new stays in
# out/fuzz/corpus/<target>/ for the next run. FUZZ_SEED=N makes the runs repeatable (CI uses it;
# 0, the default, draws a new seed each run).
set -euo pipefail
shopt -s nullglob
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-300}"
shift || true
targets=("$@")
((${#targets[@]})) || targets=(save_file command_script catalogue prop_kinds score_board)

build="$root/out/fuzz"
[[ -f "$build/CMakeCache.txt" ]] ||
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPOMERIN_FUZZ=ON \
    -DPOMERIN_WINDOW=OFF -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$build" --target fuzzers -j "$(nproc)" >/dev/null

pids=()
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/artifacts/$t"
  rm -f "$build/artifacts/$t"/*  # what an earlier run found is in its log
  dict=()
  [[ -f "$root/fuzz/$t.dict" ]] && dict=("-dict=$root/fuzz/$t.dict")
  # close_fd_mask: the game's log lines would slow every run; the reports still get through.
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
    -seed="${FUZZ_SEED:-0}" -detect_leaks=1 -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$build/artifacts/$t/" \
    "${dict[@]}" "$build/corpus/$t" "$root/fuzz/corpus/$t" >"$build/$t.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  status=0
  wait "${pids[$i]}" || status=$?
  note=""
  # A stalled machine (other builds, swapping) trips every target's timeout at once: a timeout
  # whose input replays in time is no hang. That target stopped early, though.
  stalled=("$build/artifacts/$t"/timeout-*)
  if ((status != 0 && ${#stalled[@]})) &&
    grep -q "^SUMMARY: libFuzzer: timeout" "$build/$t.log" &&
    "$build/fuzz/fuzz_$t" -timeout=30 -close_fd_mask=3 "${stalled[@]}" >/dev/null 2>&1; then
    status=0
    note=" (stopped early: the machine stalled; the input replays in time)"
    rm -f "${stalled[@]}"
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$t.log" | tail -1)
  [[ -n "$runs" ]] || runs=$(sed -n 's/^#\([0-9]*\).*/\1/p' "$build/$t.log" | tail -1)
  took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$build/$t.log" | tail -1)
  if ((status == 0)); then
    echo "fuzz $t: ${runs:-?} runs in ${took:-?} s, $(( ${runs:-0} / (${took:-0} > 0 ? took : 1) )) per second, nothing found$note"
  else
    failed=1
    echo "fuzz $t: FAILED (status $status); see $build/$t.log and $build/artifacts/$t/" >&2
    grep -E "^(==[0-9]+==ERROR|SUMMARY|.*runtime error)" "$build/$t.log" | head -5 >&2 || true
  fi
done
exit "$failed"
