#!/bin/sh
# Installs the build tree into a fresh prefix and checks that it holds exactly the
# expected files, that the programs are executable and the pages are gzip files.
# Usage: check_install.sh <build-dir> <program>...
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/expected_files.sh"
build=$1; shift

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/prefix"
cmake --install "$build" --prefix "$tmp/prefix" >/dev/null

expected_files "$@" >"$tmp/expected"
(cd "$tmp/prefix" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort) >"$tmp/actual"
if ! diff -u "$tmp/expected" "$tmp/actual"; then
  echo "install tree differs from the expected files (- expected, + installed)" >&2
  exit 1
fi

for program in "$@"; do
  [ -x "$tmp/prefix/bin/$program" ] || { echo "bin/$program is not executable" >&2; exit 1; }
  gzip -t "$tmp/prefix/share/man/man1/$program.1.gz"
done
echo "install holds the $(wc -l <"$tmp/expected") expected files"
