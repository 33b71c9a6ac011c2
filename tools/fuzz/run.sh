#!/usr/bin/env bash
# One libFuzzer run of a target over its committed seeds: prints "<name>: <executions> executions,
# <crashes> crashes" (and where a crashing input was kept); fails when anything crashed.
# usage: run.sh NAME BINARY SEED_DIR WORK_DIR [libFuzzer options...]
set -euo pipefail
name="$1" binary="$2" seeds="$3" work="$4"
shift 4
# The run grows its own copy of the corpus; the committed seeds stay as they are.
mkdir -p "$work/corpus" "$work/crashes"
cp -n "$seeds"/* "$work/corpus/" 2>/dev/null || true
log="$work/last-run.log"
status=0
"$binary" -print_final_stats=1 -artifact_prefix="$work/crashes/" "$@" "$work/corpus" >"$log" 2>&1 || status=$?
executions="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
if [[ -z "$executions" ]]; then
  executions="$(grep -o '^#[0-9]*' "$log" | tail -n 1 | tr -d '#')"
fi
crashes=0
if ((status != 0)); then
  crashes=1
  echo "$name: ${executions:-?} executions, $crashes crash; input: $(sed -n 's/.*Test unit written to //p' "$log" | tail -n 1)"
  grep -m 3 -E 'ERROR: |runtime error|SUMMARY' "$log" || tail -n 20 "$log"
  exit 1
fi
echo "$name: ${executions:-?} executions, $crashes crashes"
