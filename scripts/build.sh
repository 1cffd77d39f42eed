#!/usr/bin/env bash
# Configures and builds the project into ${QM_BUILD_DIR:-build}; executables land in <build>/bin.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QM_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=${QM_BUILD_TYPE:-Release} >/dev/null
cmake --build "$build" --parallel "$(nproc)" "$@"
