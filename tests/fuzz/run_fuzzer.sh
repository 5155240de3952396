#!/bin/sh
# run_fuzzer.sh <fuzzer> <seconds> <corpus> <seeds>: one fuzzing run from the
# corpus and the seeds.  The log is kept beside the fuzzer; its last status
# line (runs, coverage, features, corpus) goes to <fuzzer>.summary.
fuzzer=$1 seconds=$2 corpus=$3 seeds=$4
log=$fuzzer.log
mkdir -p "$corpus" || exit 1
if ! "$fuzzer" -max_total_time="$seconds" -timeout=10 "$corpus" "$seeds" >"$log" 2>&1; then
  tail -n 40 "$log"
  exit 1
fi
name=$(basename "$fuzzer")
line=$(grep -E '^#[0-9]+' "$log" | tail -n 1 | tr -s ' \t' ' ')
echo "$name ($seconds s): $line" | tee "$fuzzer.summary"
