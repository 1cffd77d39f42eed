#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (headless). Then builds everything but
# the benchmarks again with AddressSanitizer and UndefinedBehaviorSanitizer into
# <build>-sanitize and runs every test there too; QM_SKIP_SANITIZERS=1 leaves that second
# round out.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QM_BUILD_DIR:-$root/build}
export QT_QPA_PLATFORM=offscreen

run_tests() { (cd "$1" && ctest --output-on-failure --timeout 900 --parallel "$(nproc)"); }

"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
run_tests "$build"

if [ "${QM_SKIP_SANITIZERS:-}" = 1 ]; then exit 0; fi
# The sanitizers' run-time options and leak suppressions come with the tests (tests/CMakeLists.txt).
sanitized=$build-sanitize
cmake -S "$root" -B "$sanitized" -DQM_SANITIZE=ON -DQM_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$sanitized" --parallel "$(nproc)"
run_tests "$sanitized"
