#!/usr/bin/env bash
# Runs the fuzz targets of the checking build (build-check/fuzz/fuzz_*).
#   scripts/fuzz.sh                 each target over its seeds, then 20 s of
#                                   new inputs (the test command's smoke run)
#   scripts/fuzz.sh --seconds N     the same with N seconds per target
#   scripts/fuzz.sh --hours H [T]   every target (or only T) for H hours, all
#                                   at once; what they find that is new is
#                                   kept in build-check/fuzz/found/<target>/
# A crash, a leak, a sanitizer report or a broken property stops the target;
# the input that did it is saved in build-check/fuzz/artifacts/ and the
# command fails. Build first with scripts/check.sh --build-only.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TOLVENYX_CHECK_BUILD:-$top/build-check}
seconds=20
hours=""
only=""
case "${1:-}" in
  --seconds) seconds=$2 ;;
  --hours) hours=$2; only=${3:-} ;;
  "") ;;
  *) echo "usage: $0 [--seconds N | --hours H [target]]" >&2; exit 2 ;;
esac

# Sanitizer reports are fatal.
source "$top/scripts/sanitizers/environment.sh"

export SDL_AUDIODRIVER=dummy

mkdir -p "$build/fuzz/artifacts"
targets=()
for program in "$build"/fuzz/fuzz_*; do
  [[ -x "$program" ]] || continue
  name=${program##*/fuzz_}
  [[ -z "$only" || "$only" == "$name" ]] && targets+=("$name")
done
if (( ${#targets[@]} == 0 )); then
  echo "no fuzz targets in $build/fuzz: build with scripts/check.sh --build-only" >&2
  exit 1
fi

# One run of a target: its seeds first, then new inputs; new ones go to a
# folder of their own, never into the seeds kept in the repository.
run_target() {
  local name=$1 total=$2 found=$3
  mkdir -p "$found"
  LD_PRELOAD="$sanitizer_preload" "$build/fuzz/fuzz_$name" "$found" "$top/fuzz/corpus/$name" \
    -max_total_time="$total" -timeout=20 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$build/fuzz/artifacts/$name-" -print_final_stats=1 \
    > "$build/fuzz/$name.log" 2>&1
}

if [[ -n "$hours" ]]; then
  total=$(awk -v h="$hours" 'BEGIN { print int(h * 3600) }')
  (( total > 0 )) || { echo "--hours wants a positive number" >&2; exit 2; }
  pids=()
  for name in "${targets[@]}"; do
    run_target "$name" "$total" "$build/fuzz/found/$name" &
    pids+=($!)
  done
  status=0
  for i in "${!pids[@]}"; do
    if ! wait "${pids[$i]}"; then
      echo "fuzz_${targets[$i]} FAILED: see $build/fuzz/${targets[$i]}.log" >&2
      status=1
    fi
  done
  exit $status
fi

status=0
for name in "${targets[@]}"; do
  scratch=$(mktemp -d)
  if run_target "$name" "$seconds" "$scratch"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz/$name.log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz_$name: ${runs} inputs in ${seconds} s, no finding"
  else
    echo "fuzz_$name FAILED:" >&2
    tail -n 40 "$build/fuzz/$name.log" >&2
    status=1
  fi
  rm -rf "$scratch"
done
exit $status
