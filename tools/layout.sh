#!/usr/bin/env bash
# Lays out a program folder from a build folder's dist/: copies each file that the build changed
# since it was last laid out there. A file the program moved away (Copie de Tavelin.mdb goes to the
# data folder at start) is not laid out again unless the build made a new one.
set -euo pipefail
src="$1"; dst="$2"; stamps="$3"
mkdir -p "$dst" "$stamps"
shopt -s nullglob
for f in "$src"/*; do
  [ -f "$f" ] || continue
  name=$(basename "$f")
  sum=$(sha256sum "$f" | cut -d' ' -f1)
  stamp="$stamps/$name.sha256"
  if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$sum" ]; then
    cp -p "$f" "$dst/$name.tmp" && mv -f "$dst/$name.tmp" "$dst/$name"
    echo "$sum" > "$stamp"
  fi
done
