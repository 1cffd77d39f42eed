#!/usr/bin/env bash
# Measures the build against a reference compile on this machine, so figures from machines of
# different speeds compare: the reference is one file that includes <QtWidgets> and QScintilla
# (bench/build/heavy_include.cpp), compiled three times; the median counts.
#
#   scripts/build-times.sh           the reference, then a clean configure + build of the tree
#   scripts/build-times.sh --test    the same, then a clean scripts/test.sh run as well
#
# ccache is left out of every timed step, so each one compiles everything it needs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export CCACHE_DISABLE=1

seconds() { # command...: runs it quietly and prints its wall time in seconds
  local start end
  start=$(date +%s.%N)
  "$@" >"$work/last.log" 2>&1 || { cat "$work/last.log" >&2; return 1; }
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }'
}

reference_compile() {
  cmake -S "$root/bench/build" -B "$work/reference" >/dev/null
  local command
  command=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))[0]["command"])' \
    "$work/reference/compile_commands.json")
  local times=()
  for _ in 1 2 3; do
    times+=("$(cd "$work/reference" && seconds bash -c "$command")")
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 2p
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a / b }'; }

reference=$(reference_compile)
echo "reference compile (median of 3): ${reference} s"

build=$(seconds bash -c "cmake -S '$root' -B '$work/build' -DCMAKE_BUILD_TYPE=Release -DQM_CCACHE=OFF \
  && cmake --build '$work/build' --parallel $(nproc)")
echo "clean configure + build: ${build} s = $(ratio "$build" "$reference") reference compiles"

if [ "${1:-}" = --test ]; then
  tests=$(seconds env QM_BUILD_DIR="$work/test-build" "$root/scripts/test.sh")
  echo "clean scripts/test.sh: ${tests} s = $(ratio "$tests" "$reference") reference compiles"
fi
