#!/bin/sh
# Prints the preset whose programs this machine runs under Wine: win32, the build that
# ships, when the kernel runs 32-bit code; else win64, the same code built for x86_64.
# Some kernels refuse every 32-bit program (execve gives "Exec format error"): there,
# Wine's 32-bit half cannot start at all, and installing it even breaks the 64-bit one
# (the wine command then always starts the 32-bit loader).
set -eu
probe=$(mktemp)
trap 'rm -f "$probe"' EXIT
# The smallest i386 Linux program: exit(0) through int 0x80.
printf '\177\105\114\106\001\001\001\000\000\000\000\000\000\000\000\000\002\000\003\000\001\000\000\000\124\200\004\010\064\000\000\000\000\000\000\000\000\000\000\000\064\000\040\000\001\000\000\000\000\000\000\000\001\000\000\000\000\000\000\000\000\200\004\010\000\200\004\010\135\000\000\000\135\000\000\000\005\000\000\000\000\020\000\000\270\001\000\000\000\061\333\315\200' >"$probe"
chmod +x "$probe"
if "$probe" 2>/dev/null; then echo win32; else echo win64; fi
