#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (headless). Then builds everything but
# the benchmarks again with AddressSanitizer and UndefinedBehaviorSanitizer into
# <build>-sanitize and runs every test there too; QM_SKIP_SANITIZERS=1 leaves that second
# round out.
#
#   scripts/test.sh --quick   the loop while editing: the normal build without the benchmarks,
#                             and the model, window and layer tests; no monkey, no install
#                             check, no sanitized round.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QM_BUILD_DIR:-$root/build}
export QT_QPA_PLATFORM=offscreen

quick=0
case "${1:-}" in
  --quick) quick=1 ;;
  "") ;;
  *) echo "usage: $0 [--quick]" >&2; exit 2 ;;
esac

run_tests() { # build folder, ctest's own options...
  local folder=$1
  shift
  (cd "$folder" && ctest --output-on-failure --timeout 900 --parallel "$(nproc)" "$@")
}

"$root/scripts/install-deps.sh"
if [ $quick = 1 ]; then
  "$root/scripts/build.sh" -DQM_BUILD_BENCHMARKS=OFF
  run_tests "$build" --label-exclude 'monkey|install'
  exit 0
fi
"$root/scripts/build.sh" -DQM_BUILD_BENCHMARKS=ON
run_tests "$build"

if [ "${QM_SKIP_SANITIZERS:-}" = 1 ]; then exit 0; fi
# The sanitizers' run-time options and leak suppressions come with the tests (tests/CMakeLists.txt).
sanitized=$build-sanitize
cmake -S "$root" -B "$sanitized" -DQM_SANITIZE=ON -DQM_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$sanitized" --parallel "$(nproc)"
run_tests "$sanitized"
