#!/usr/bin/env bash
# Runs the libFuzzer programs of a fuzzing build one after the other, each for
# a bounded time, and fails when any of them found a crash, a hang or a memory
# blow-up; the input that did it is left in the folder the report names.
#   tests/fuzz/run-fuzzers.sh BUILD-FOLDER SECONDS [TARGET...]
# Without TARGETs every fuzz_* program of BUILD-FOLDER/bin runs. Each starts
# from its seed corpus and its reproducers in tests/fuzz and keeps what it
# finds new in BUILD-FOLDER/fuzz-corpus/TARGET. FUZZ_JOBS=N runs N fuzzing
# processes per target (default 1).
set -euo pipefail
cd "$(dirname "$0")/../.."
source_folder=$PWD/tests/fuzz
[ $# -ge 2 ] || { echo "usage: $0 BUILD-FOLDER SECONDS [TARGET...]" >&2; exit 2; }
build=$(cd "$1" && pwd)
seconds=$2
shift 2
hang_seconds=5
memory_mb=2048
jobs=${FUZZ_JOBS:-1}

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for program in "$build"/bin/fuzz_*; do targets+=("${program##*/fuzz_}"); done
fi

failed=()
for target in "${targets[@]}"; do
  program=$build/bin/fuzz_$target
  [ -x "$program" ] || { echo "no fuzz target $target in $build/bin" >&2; exit 2; }
  # A target may change its current folder, so every folder is absolute.
  corpus=$build/fuzz-corpus/$target
  findings=$build/fuzz-findings/$target
  mkdir -p "$corpus" "$findings"
  options=(-max_total_time="$seconds" -timeout="$hang_seconds" -rss_limit_mb="$memory_mb"
           -artifact_prefix="$findings/" -print_final_stats=1)
  [ -f "$source_folder/$target.dict" ] && options+=(-dict="$source_folder/$target.dict")
  [ "$jobs" -gt 1 ] && options+=(-jobs="$jobs" -workers="$jobs")
  seeds=("$source_folder/corpus/$target")
  [ -d "$source_folder/reproducers/$target" ] && seeds+=("$source_folder/reproducers/$target")
  echo "== fuzzing $target for $seconds s"
  if ! (cd "$findings" && "$program" "${options[@]}" "$corpus" "${seeds[@]}"); then
    echo "== $target FAILED: the reproducer is in $findings" >&2
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]} (reproducers in $build/fuzz-findings)" >&2
  exit 1
fi
echo "fuzzing found nothing in: ${targets[*]}"
