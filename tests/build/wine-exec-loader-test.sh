#!/bin/sh
# A program that Wine cannot load (a DLL it imports is missing) fails at once, with the
# loader's reason in its output, and is not started again as if Wine had dropped it:
#   wine-exec-loader-test.sh WINE_EXEC PREFIX PROGRAM.exe
set -u
wine_exec=$1 prefix=$2 program=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export K3307_WINE_EXEC_LOG="$tmp/wine-exec.log"

status=0
"$wine_exec" "$prefix" "$program" >"$tmp/out" 2>"$tmp/err" || status=$?
cat "$tmp/out" "$tmp/err"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
[ "$status" -ne 0 ] || fail "the program that cannot load ended with status 0"
grep -q "k3307_absent.dll" "$tmp/err" || fail "the missing library is not named"
! grep -q "once more" "$tmp/err" || fail "it was started again"
[ ! -s "$K3307_WINE_EXEC_LOG" ] || fail "a retry was noted: $(cat "$K3307_WINE_EXEC_LOG")"
[ "$failures" -eq 0 ] || exit 1
echo "OK: status $status, the missing library named, no retry"
