#!/usr/bin/env bash
# Sets up, builds the benchmarks (Release) and runs the whole programs side by
# side with less and grep in tmux, printing the table of times, memory and
# ratios. Arguments go to the benchmark (e.g. --lines 1000 --rounds 1
# --idle-seconds 0 for a quick run); --micro runs the micro-benchmarks too.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh >/dev/null
micro=0
args=()
for a in "$@"; do
  if [ "$a" = "--micro" ]; then micro=1; else args+=("$a"); fi
done
cmake -S . -B build-bench -DQV_BENCH=ON -DQV_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench -j"$(nproc)" >/dev/null
build-bench/bench/qv_side_by_side --qvview build-bench/src/qvview --qvgen build-bench/src/qvgen "${args[@]}"
if [ "$micro" = 1 ]; then build-bench/bench/qv_bench; fi
