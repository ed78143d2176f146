#!/bin/sh
# Checks the test runner's start-up wrapper against a stand-in "wine" that ends a program
# the way Wine does when it kills it before its first line:
#   wine-exec-test.sh WINE_EXEC
# - output passes through as it comes, before the program ends;
# - a program that ends without a byte of output, whatever its status, is started once
#   more and says so in its own output; a second such end fails, even with status 0;
# - a program that printed something is never started again, whatever its status.
set -u
wine_exec=$1
tmp=$(mktemp -d)
trap 'touch "$tmp/release"; rm -rf "$tmp"' EXIT
mkdir "$tmp/bin"

# The stand-in: "silent-N.exe" ends with status N and no output on its first start (per
# test run), and prints on the next; "dies-N.exe" always does; "loud-N.exe" prints and
# ends with N; "blocks.exe" prints a line, then waits for the release file.
cat >"$tmp/bin/wine" <<EOF
#!/bin/sh
name=\$(basename "\$1" .exe)
echo "\$*" >>"$tmp/starts"
case \$name in
  silent-*) [ -f "$tmp/\$name.seen" ] || { touch "$tmp/\$name.seen"; exit \${name#silent-}; }
            echo "[ RUN      ] \$name"; exit 0 ;;
  dies-*) exit \${name#dies-} ;;
  loud-*) echo "[  FAILED  ] \$name" >&2; exit \${name#loud-} ;;
  blocks) echo "[ RUN      ] blocks"
          while [ ! -f "$tmp/release" ]; do sleep 0.1; done; exit 0 ;;
esac
EOF
chmod +x "$tmp/bin/wine"
export PATH="$tmp/bin:$PATH"
export K3307_WINE_EXEC_LOG="$tmp/wine-exec.log"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Runs one program through the wrapper: status, output and how often it was started.
run() {
  rm -f "$tmp/starts"
  status=0
  "$wine_exec" "$tmp/prefix" "$@" >"$tmp/out" 2>"$tmp/err" || status=$?
  starts=$(cat "$tmp/starts" 2>/dev/null | grep -c .)
}

# program | expected status | starts | text expected in its output (standard error) | log lines after it
while IFS='|' read -r program want_status want_starts want_text want_log; do
  run "$program" --gtest_filter=Case
  label="$program"
  [ "$status" = "$want_status" ] || fail "$label: status $status, expected $want_status"
  [ "$starts" = "$want_starts" ] || fail "$label: started $starts times, expected $want_starts"
  if [ -n "$want_text" ] && ! grep -qF -- "$want_text" "$tmp/out" "$tmp/err"; then
    fail "$label: no '$want_text' in its output:"
    cat "$tmp/out" "$tmp/err"
  fi
  log_lines=$(cat "$K3307_WINE_EXEC_LOG" 2>/dev/null | grep -c .)
  [ "$log_lines" = "$want_log" ] || fail "$label: $log_lines lines in the retry log, expected $want_log"
done <<'EOF'
loud-7.exe|7|1|[  FAILED  ] loud-7|0
silent-1.exe|0|2|ended silent-1.exe with status 1 after|1
silent-0.exe|0|2|ended silent-0.exe with status 0 after|2
silent-1.exe|0|1|[ RUN      ] silent-1|2
dies-5.exe|5|2|again with status 5|3
dies-5.exe|5|1|did so before in this run|4
dies-0.exe|1|2|again with status 0|5
dies-0.exe|1|1|did so before in this run|6
EOF
for outcome in "started again" "not started again"; do
  grep -q "status=5 after [0-9]*s, $outcome.*: program=dies-5.exe args: --gtest_filter=Case\$" \
    "$K3307_WINE_EXEC_LOG" || fail "no line for dies-5.exe $outcome in the retry log:" \
    "$(cat "$K3307_WINE_EXEC_LOG")"
done

# Output arrives while the program still runs: a test ended by its time-out shows it.
"$wine_exec" "$tmp/prefix" blocks.exe >"$tmp/out" 2>&1 &
runner=$!
waited=0
while ! grep -q "RUN.*blocks" "$tmp/out" && [ "$waited" -lt 600 ]; do
  sleep 0.1
  waited=$((waited + 1))
done
grep -q "RUN.*blocks" "$tmp/out" || fail "nothing of a running program's output came through"
touch "$tmp/release"
wait "$runner" || fail "the blocking program's run failed"

[ "$failures" -eq 0 ] || { echo "$failures problem(s)"; exit 1; }
echo "OK"
