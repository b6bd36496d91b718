#!/bin/sh
# The suite on a machine that is busier than any CI runner: one CPU burner
# per core the run may use, and ctest running twice as many tests at once
# as there are cores. A test that waits for a proxy, sleeps instead of
# waiting, or gives a step too short a deadline fails here sooner or later.
#
#   tools/test-stress.sh [build-dir]        RUNS=20 by default
#   taskset -c 0,1 tools/test-stress.sh     the same on two cores
#
# Builds once, runs the whole suite RUNS times, prints one line a run and a
# summary, and exits non-zero when any run failed. Each run's ctest output
# is kept in <build-dir>/stress/run-N.log.
set -u
cd "$(dirname "$0")/.."
BUILD=${1:-build-stress}
RUNS=${RUNS:-20}
CORES=$(nproc)  # the cores this process may run on (taskset narrows it)
JOBS=$((2 * CORES))

# RACE_TABLE_CACHE: where the race table of `make test` is kept, if set
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
  -DZORP_RACE_TABLE_CACHE="${RACE_TABLE_CACHE:-}" >/dev/null || exit 1
cmake --build "$BUILD" -j "$CORES" >"$BUILD/stress-build.log" 2>&1 ||
  { tail -n 30 "$BUILD/stress-build.log"; exit 1; }
rm -rf "$BUILD/stress" && mkdir -p "$BUILD/stress"

# The burners are stopped on every way out: normal end, a failure, Ctrl+C.
burners=""
stop_burners() {
  [ -n "$burners" ] && kill $burners 2>/dev/null
  [ -n "$burners" ] && wait $burners 2>/dev/null
  burners=""
}
trap stop_burners EXIT
trap 'stop_burners; exit 130' INT
trap 'stop_burners; exit 143' TERM HUP
i=0
while [ $i -lt "$CORES" ]; do
  sh -c 'while :; do :; done' &
  burners="$burners $!"
  i=$((i + 1))
done

echo "stress: $RUNS runs of ctest -j $JOBS beside $CORES CPU burners ($CORES cores)"
passed=0 failed=0 run=1 start=$(date +%s)
while [ $run -le "$RUNS" ]; do
  log="$BUILD/stress/run-$run.log"
  t0=$(date +%s)
  (cd "$BUILD" && ctest -j "$JOBS" --output-on-failure --timeout 600) >"$log" 2>&1
  rc=$?
  seconds=$(($(date +%s) - t0))
  result=$(grep -E '^[0-9]+% tests passed' "$log" || echo "ctest ended with status $rc")
  skipped=$(grep -c '\*\*\*Skipped' "$log")
  [ "$skipped" -gt 0 ] && result="$result, $skipped skipped"
  if [ $rc -eq 0 ]; then
    passed=$((passed + 1))
    echo "run $run/$RUNS: passed in ${seconds} s: $result"
  else
    failed=$((failed + 1))
    echo "run $run/$RUNS: FAILED in ${seconds} s: $result (see $log)"
    sed -n '/The following tests FAILED/,$p' "$log" | grep -E '^\s+[0-9]+ - ' | sed 's/^/    /'
  fi
  run=$((run + 1))
done
stop_burners
echo "stress: $passed passed, $failed failed ($RUNS runs, $CORES cores, ctest -j $JOBS, $(($(date +%s) - start)) s)"
[ $failed -eq 0 ]
