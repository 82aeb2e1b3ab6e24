#!/usr/bin/env bash
# Installs the build into a fresh folder and checks the desktop entry there: it
# is valid, and the icon it names is installed beside it.
# Usage: desktop_entry_test.sh BUILD_FOLDER DESKTOP_FILE_VALIDATE
set -euo pipefail
build="$1"
validate="$2"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
entry="$prefix/share/applications/com.kestrio.tanviro.desktop"
"$validate" "$entry"
icon="$(sed -n 's/^Icon=//p' "$entry")"
if ! [ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ]; then
  echo "the desktop entry names the icon \"$icon\", which is not installed" >&2
  exit 1
fi
