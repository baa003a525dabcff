#!/bin/sh
# Usage: damage-cache.sh CACHE
# Damages every scope in CACHE: flips the verdict of one entry, tears
# another, and adds a file that is no entry.
for dir in "$1"/*; do
  set -- $(ls "$dir" | head -n 2)
  sed -i -e 's/ 1 / 2 /' -e 's/ 0 / 1 /' -e 's/ 2 / 0 /' "$dir/$1"
  head -c 20 "$dir/$2" > "$dir/$2.part" && mv "$dir/$2.part" "$dir/$2"
  echo hello > "$dir/0123456789abcdef0123456789abcdef-99"
done
