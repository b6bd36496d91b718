#!/bin/sh
# Runs ctest in a build directory and adds one line for the stage to the
# summary file, from ctest's own count: "LABEL: N passed, M failed".
#   tools/ctest-stage.sh LABEL BUILD_DIR JOBS SUMMARY_FILE
label=$1 dir=$2 jobs=$3 summary=$4
log="$dir/ctest-stage.log"
{ (cd "$dir" && ctest --output-on-failure -j "$jobs"); echo $? > "$log.status"; } 2>&1 | tee "$log"
status=$(cat "$log.status")
count=$(sed -n 's/^[0-9]*% tests passed, \([0-9]*\) tests* failed out of \([0-9]*\)$/\1 \2/p' "$log")
if [ -n "$count" ]; then
  set -- $count
  echo "$label: $(($2 - $1)) passed, $1 failed" | tee -a "$summary"
else
  echo "$label: no test ran (ctest ended with status $status)" | tee -a "$summary"
  [ "$status" = 0 ] && status=1
fi
exit "$status"
