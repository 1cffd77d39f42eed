#!/usr/bin/env bash
# Every include under src/ points down the layers: a folder may include its own headers and
# those of the layers below it, never a sibling's or those of a layer above. Windows that
# belong to a model subsystem live in its ui/ subfolder and sit with the other windows.
set -euo pipefail
src=$(cd "$(dirname "$0")/../src" && pwd)

level() {
  case "$1" in
    core) echo 0 ;;
    definition) echo 1 ;;
    analysis) echo 2 ;;
    art) echo 2 ;;  # the game's art files: the binary file helpers of the definition
    settings | snippets) echo 3 ;;
    ui) echo 4 ;;
    editor | outline | insertion | */ui) echo 5 ;;
    app) echo 6 ;;
    tools) echo 4 ;;  # qmtool: the model's layers, no windows
    *) echo "unknown folder $1" >&2; exit 2 ;;
  esac
}

status=0
while IFS= read -r file; do
  relative=${file#"$src"/}
  folder=${relative%/*}
  case "$folder" in */ui) ;; *) folder=${folder%%/*} ;; esac
  own=$(level "$folder")
  while IFS= read -r included; do
    target=${included%/*}
    case "$target" in */ui) ;; *) target=${target%%/*} ;; esac
    [ "$target" = "$folder" ] && continue
    # A subsystem's windows may use their own subsystem's model.
    [ "${folder%/ui}" = "$target" ] && continue
    if [ "$(level "$target")" -ge "$own" ]; then
      echo "$relative includes $included: $target is not below $folder"
      status=1
    fi
  done < <(sed -n 's/^#include "\([^"]*\/[^"]*\)".*/\1/p' "$file")
done < <(find "$src" -name '*.h' -o -name '*.cpp' | sort)
exit $status
