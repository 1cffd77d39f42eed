#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program with the given script (if any).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
exec "${QM_BUILD_DIR:-$root/build}/bin/quillmark" "$@"
