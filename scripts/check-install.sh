#!/usr/bin/env bash
# Installs a build into a temporary folder (DESTDIR, prefix /usr) and checks the installed
# program: the layout, `quillmark --version`, `qmtool outline` of a real script with the
# installed definition, and the desktop entry when desktop-file-validate is there.
# Usage: check-install.sh BUILD_FOLDER SCRIPT.con
set -euo pipefail
build=$1
script=$2
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
export QT_QPA_PLATFORM=offscreen

DESTDIR=$dest cmake --install "$build" --prefix /usr >/dev/null
usr=$dest/usr

status=0
fail() { echo "FAIL: $*"; status=1; }

for file in bin/quillmark bin/qmtool \
  share/quillmark/duke3d.qmp share/quillmark/settings-defaults.cfg \
  share/quillmark/windows-1252-glyphs.ttf share/quillmark/snippets/new-enemy-actor.con \
  share/applications/quillmark.desktop share/mime/packages/quillmark.xml \
  share/icons/hicolor/scalable/apps/quillmark.svg share/icons/hicolor/48x48/apps/quillmark.png \
  share/man/man1/quillmark.1 share/man/man1/qmtool.1; do
  [ -s "$usr/$file" ] || fail "$file is not installed"
done
for program in quillmark qmtool; do [ -x "$usr/bin/$program" ] || fail "bin/$program cannot run"; done
# Nothing of a build folder beside the installed programs.
[ "$(ls "$usr/bin")" = "$(printf 'qmtool\nquillmark')" ] || fail "bin/ holds $(ls "$usr/bin" | tr '\n' ' ')"
if command -v file >/dev/null; then
  file "$usr/share/icons/hicolor/48x48/apps/quillmark.png" | grep -q '48 x 48' ||
    fail "the PNG icon is not 48 px"
fi

version=$("$usr/bin/quillmark" --version) || fail "quillmark --version failed"
[ "$version" = "Quillmark $(sed -n 's/^project(Quillmark VERSION \([0-9.]*\).*/\1/p' \
  "$(dirname "$0")/../CMakeLists.txt")" ] || fail "quillmark --version printed \"$version\""
"$usr/bin/quillmark" --help | grep -qF "Shipped files: $usr/share/quillmark" ||
  fail "quillmark --help does not name the installed shipped files"

# The installed qmtool finds the installed definition by itself: the same blocks as with the
# definition named on the command line (the parse time aside).
blocks() { grep -v '^# ' || true; }
found=$("$usr/bin/qmtool" outline "$script" | blocks) || fail "qmtool outline failed"
named=$("$usr/bin/qmtool" outline --definition "$usr/share/quillmark/duke3d.qmp" "$script" | blocks)
[ "$(printf '%s\n' "$found" | grep -c .)" -gt 100 ] || fail "qmtool outline found few blocks"
[ "$found" = "$named" ] || fail "qmtool outline did not use the installed definition"
[ ! -e "$usr/bin/Quillmark.cfg" ] || fail "qmtool wrote a settings file"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$usr/share/applications/quillmark.desktop" || fail "desktop entry"
else
  echo "desktop-file-validate is not installed: the desktop entry is not validated"
fi
[ $status = 0 ] && echo "The installed layout is complete and runs."
exit $status
