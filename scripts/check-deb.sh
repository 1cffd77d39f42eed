#!/usr/bin/env bash
# Installs a Quillmark .deb with apt into a fresh Debian 12 root made by debootstrap and runs
# it there as an ordinary user: --version, --help (the settings file under ~/.config), qmtool
# outline with the installed definition, and the window for a few seconds on the offscreen
# platform. Needs root, debootstrap and a Debian mirror.
# Usage: check-deb.sh quillmark_VERSION_ARCH.deb SCRIPT.con [ROOT]
# ROOT is made when missing and kept; a root from an earlier run is reused.
set -euo pipefail
deb=$(realpath "$1")
script=$(realpath "$2")
root=${3:-/tmp/quillmark-bookworm}
mirror=${QM_DEBIAN_MIRROR:-http://deb.debian.org/debian}

if [ ! -x "$root/usr/bin/apt-get" ]; then
  command -v debootstrap >/dev/null || apt-get install -y -qq --no-install-recommends debootstrap
  debootstrap --variant=minbase bookworm "$root" "$mirror"
fi
mount -t proc proc "$root/proc"
trap 'umount "$root/proc"' EXIT
in_root() { chroot "$root" env DEBIAN_FRONTEND=noninteractive "$@"; }
as_user() { chroot --userspec=tester:tester "$root" env HOME=/home/tester QT_QPA_PLATFORM=offscreen "$@"; }

cp "$deb" "$root/tmp/quillmark.deb"
cp "$script" "$root/tmp/script.con"
in_root apt-get update -qq
in_root apt-get install -y -qq ./tmp/quillmark.deb
in_root id tester >/dev/null 2>&1 || in_root useradd -m tester

as_user quillmark --version
as_user quillmark --help | grep -F "Settings file in use: /home/tester/.config/quillmark/Quillmark.cfg"
as_user qmtool outline /tmp/script.con | tail -1
# The window starts, reads the shipped defaults, makes the user's settings file and runs until
# stopped.
code=0
as_user timeout 5 quillmark /tmp/script.con || code=$?
[ $code = 124 ] || { echo "quillmark ended by itself (status $code)"; exit 1; }
test -s "$root/home/tester/.config/quillmark/Quillmark.cfg"
echo "The package installs and runs in a fresh Debian 12."
