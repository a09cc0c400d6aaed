#!/usr/bin/env bash
# Fuzzes every parser for a fixed time each. Usage:
#   scripts/fuzz.sh [SECONDS] [NAME...]     (60 s each; all targets by default)
# Builds the fuzz preset (clang, libFuzzer, ASan, UBSan), replays the committed inputs that
# once crashed a target (tests/fuzz/regressions/NAME/), then fuzzes from the seed corpus
# (tests/fuzz/corpus/NAME/) into a working corpus under build/fuzz/corpus/NAME/. A crash stops
# with the reproducing input saved as build/fuzz/crashes/NAME/crash-*; commit it as a regression
# input together with the fix. Prints executions and coverage of each run.
# FUZZ_JOBS (default 1) runs that many targets at once; FUZZ_NICE=1 runs them at lowest priority;
# FUZZ_RUNS=N also ends each run after N executions (the long runs: 10 million or an hour).
# FUZZ_BUILD=build/ci fuzzes with the ci build's fuzz_NAME_libfuzzer programs instead (CI's
# short runs: that build is compiled with coverage counters, so nothing else is built; it is
# unoptimised and counts edges only, enough for seconds, not for the long runs).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
all=(template remote_config campaign settings_list save_records skeleton sound_recipe input_script)
names=("$@")
if [ ${#names[@]} -eq 0 ]; then names=("${all[@]}"); fi

build="${FUZZ_BUILD:-build/fuzz}"
suffix=""
if [ -n "${FUZZ_BUILD:-}" ]; then
  suffix="_libfuzzer"
  cmake --build "$build" --target fuzzers
else
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "${FUZZ_BUILD_JOBS:-4}"
fi

nice_cmd=()
if [ "${FUZZ_NICE:-}" = "1" ]; then nice_cmd=(nice -n 19); fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

run_one() {
  local name="$1" bin="$build/tests/fuzz/fuzz_$1$suffix"
  local work="$build/corpus/$name" crashes="$build/crashes/$name"
  local log="$build/logs/$name.log"
  mkdir -p "$work" "$crashes" "$(dirname "$log")"
  local regressions="tests/fuzz/regressions/$name"
  if [ -d "$regressions" ] && [ -n "$(ls -A "$regressions")" ]; then
    "$bin" -runs=0 "$regressions"/* >"$log.replay" 2>&1 ||
      { echo "fuzz $name: a committed regression input fails again:"; tail -30 "$log.replay"; return 1; }
  fi
  local runs=()
  if [ -n "${FUZZ_RUNS:-}" ]; then runs=(-runs="$FUZZ_RUNS"); fi
  if ! "${nice_cmd[@]}" "$bin" -max_total_time="$seconds" "${runs[@]}" -timeout=10 -rss_limit_mb=2048 \
      -max_len=65536 -print_final_stats=1 -artifact_prefix="$crashes/" \
      "$work" "tests/fuzz/corpus/$name" >"$log" 2>&1; then
    echo "fuzz $name: FAILED (input in $crashes/):"
    tail -40 "$log"
    return 1
  fi
  local execs cov
  execs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')"
  cov="$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || echo '?')"
  local took
  took="$(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | grep -o '[0-9]* second' | grep -o '[0-9]*' || echo "$seconds")"
  echo "fuzz $name: ${took} s, ${execs} executions, coverage ${cov} edges, no crash"
}

status=0
jobs="${FUZZ_JOBS:-1}"
running=0
for name in "${names[@]}"; do
  if [ "$jobs" -le 1 ]; then
    run_one "$name" || status=1
  else
    run_one "$name" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
      wait -n || status=1
      running=$((running - 1))
    fi
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
exit "$status"
