#!/bin/sh
# Checks that two builds of the same source ship the same bytes:
#   check-same-bytes.sh TREE OTHER_TREE
# Every file that TREE ships (shipped-files.sh) must be in OTHER_TREE, byte for byte.
set -u
here=$(cd "$(dirname "$0")" && pwd)
tree=$1 other=$2

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$here/shipped-files.sh" "$tree" >"$tmp/files" || exit 1

failures=0
while IFS= read -r path; do
  if [ ! -f "$tree/$path" ] || [ ! -f "$other/$path" ]; then
    echo "FAIL: $path is missing from $tree or $other"
    failures=$((failures + 1))
  elif ! cmp -s "$tree/$path" "$other/$path"; then
    echo "FAIL: $path differs; offsets (from 1) and octal bytes of the first differences:"
    cmp -l "$tree/$path" "$other/$path" 2>&1 | head -n 8 | sed 's/^/    /'
    failures=$((failures + 1))
  fi
done <"$tmp/files"

if [ "$failures" -gt 0 ]; then
  echo "$failures of $(wc -l <"$tmp/files") shipped files differ between $tree and $other"
  exit 1
fi
echo "OK: the $(wc -l <"$tmp/files") shipped files of $tree and $other are the same bytes"
