#!/bin/sh
# The help documents are printed and read in an 80-column terminal: valid UTF-8,
# no line wider than 80 columns, no tabs, no carriage returns, a final newline.
# Usage: check_docs.sh <docs-dir>
set -eu
docs=$1
fail=0
found=0
for file in $(find "$docs" -name '*.txt' | LC_ALL=C sort); do
  found=$((found + 1))
  if ! iconv -f UTF-8 -t UTF-8 "$file" >/dev/null 2>&1; then
    echo "$file: not valid UTF-8" >&2; fail=1; continue
  fi
  width=$(LC_ALL=C.UTF-8 wc -L <"$file")
  if [ "$width" -gt 80 ]; then
    echo "$file: a line is $width columns wide" >&2; fail=1
  fi
  if grep -n "$(printf '[\t\r]')" "$file" >&2; then
    echo "$file: tab or carriage return in the lines above" >&2; fail=1
  fi
  if [ -n "$(tail -c 1 "$file")" ]; then
    echo "$file: no newline at the end" >&2; fail=1
  fi
done
[ "$found" -gt 0 ] || { echo "no help document under $docs" >&2; exit 1; }
exit $fail
