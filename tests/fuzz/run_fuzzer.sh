#!/bin/sh
# run_fuzzer.sh <fuzzer> <seconds> <corpus> <inputs>...: one fuzzing run that
# starts from the corpus and the inputs (the seeds, and the corpus kept in the
# tree where the target has one) and adds what it finds to the corpus.  The
# log is kept beside the fuzzer; its last status line (runs, coverage,
# features, corpus) and the peak memory go to <fuzzer>.summary.
fuzzer=$1 seconds=$2 corpus=$3
shift 3
log=$fuzzer.log
mkdir -p "$corpus" || exit 1
if ! "$fuzzer" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 "$corpus" "$@" \
  >"$log" 2>&1; then
  tail -n 40 "$log"
  exit 1
fi
name=$(basename "$fuzzer")
line=$(grep -E '^#[0-9]+' "$log" | tail -n 1 | tr -s ' \t' ' ')
peak=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log")
echo "$name ($seconds s): $line peak rss: ${peak}Mb" | tee "$fuzzer.summary"
