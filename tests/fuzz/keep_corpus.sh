#!/bin/sh
# keep_corpus.sh <fuzzer> <found>...: adds to the target's corpus kept in the
# tree (corpus/<name> beside this script) the fewest of the inputs in <found>
# (the corpus of a long run, say) that reach code the seeds and the kept
# corpus do not.  Only edges count, not how often they run: a few small files
# bring a run to the coverage, and the fuzzer finds the counts again itself.
set -e
fuzzer=$(realpath "$1")
shift
name=$(basename "$fuzzer")
here=$(dirname "$(realpath "$0")")
kept=$here/corpus/$name
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$kept" "$work/inputs"
cp "$here/seeds/$name"/* "$work/inputs"/
find "$kept" -type f -exec cp {} "$work/inputs"/ \;
ls "$work/inputs" >"$work/before"
found=""
for dir in "$@"; do found="$found $(realpath "$dir")"; done
# The fuzzer works in a folder of its own: every path is absolute.
if ! "$fuzzer" -merge=1 -use_counters=0 "$work/inputs" $found >"$work/log" 2>&1; then
  tail -n 20 "$work/log"
  exit 1
fi
grep 'MERGE-OUTER: .* new files' "$work/log"
ls "$work/inputs" | while read -r f; do
  grep -qx "$f" "$work/before" || cp "$work/inputs/$f" "$kept/"
done
