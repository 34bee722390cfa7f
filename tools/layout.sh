#!/usr/bin/env bash
# Lays out a program folder from a build's dist/ folder: tools/layout.sh <build>/dist <program folder>
#
# Only what the build changed is copied, so laying out again after no change leaves the program
# folder exactly as the program left it:
# - a file the folder holds with the same content is left alone (an executable rebuilt identically
#   is not copied again);
# - the files the program itself moves away or deletes (Copie de Tavelin.mdb goes to the data folder
#   at start, where a new one means an upgrade; Mivrane is deleted after the upgrade) are laid out
#   again only when the build made them different from what this folder last received;
# - any other missing or different file is copied.
# Each copy goes to a temporary file of the folder, then replaces the old file in one rename, so a
# running program never sees a half-written file. The sha256 of what each file last received is kept
# in <program folder>/.laid-out/, whichever build laid it out.
set -euo pipefail
src="$1"; dst="$2"
stamps="$dst/.laid-out"
consumed=("Copie de Tavelin.mdb" "Mivrane")
mkdir -p "$dst" "$stamps"

is_consumed() {
  local c
  for c in "${consumed[@]}"; do [ "$c" = "$1" ] && return 0; done
  return 1
}

shopt -s nullglob
for f in "$src"/*; do
  [ -f "$f" ] || continue
  name=$(basename "$f")
  case "$name" in *.tmp) continue ;; esac # a file the build is still writing
  sum=$(sha256sum "$f" | cut -d' ' -f1)
  target="$dst/$name"
  stamp="$stamps/$name.sha256"
  if [ -f "$target" ]; then
    if [ "$(sha256sum "$target" | cut -d' ' -f1)" = "$sum" ]; then
      echo "$sum" > "$stamp"
      continue
    fi
  elif is_consumed "$name" && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$sum" ]; then
    continue # moved away or deleted by the program since it was laid out, and unchanged since
  fi
  tmp="$dst/.$name.tmp"
  cp -p "$f" "$tmp"
  mv -f "$tmp" "$target"
  echo "$sum" > "$stamp"
  echo "Laid out: $target"
done
