#!/usr/bin/env bash
# Configures and builds the project into ${QM_BUILD_DIR:-build}; executables land in <build>/bin.
# Arguments that start with -D configure (say -DQM_BUILD_BENCHMARKS=OFF); the others go to the
# build (say --target qmtool).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QM_BUILD_DIR:-$root/build}
configure=()
options=()
for argument in "$@"; do
  case "$argument" in
    -D*) configure+=("$argument") ;;
    *) options+=("$argument") ;;
  esac
done
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=${QM_BUILD_TYPE:-Release} "${configure[@]}" >/dev/null
cmake --build "$build" --parallel "$(nproc)" "${options[@]}"
