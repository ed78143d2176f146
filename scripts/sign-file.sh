#!/bin/sh
# Signs one file in place with Authenticode SHA-256; the build runs it on every shipped
# image after linking and on both installers and the uninstaller as makensis writes them:
#   sign-file.sh OSSLSIGNCODE PKCS12 PASSWORD_FILE [TIMESTAMP_URL] FILE
# Without TIMESTAMP_URL the signature has no timestamp. The password is read from its file
# by osslsigncode itself and never passes through a command line.
set -eu
case $# in
  4) tool=$1 pkcs12=$2 password_file=$3 timestamp_url="" file=$4 ;;
  5) tool=$1 pkcs12=$2 password_file=$3 timestamp_url=$4 file=$5 ;;
  *)
    echo "usage: $0 OSSLSIGNCODE PKCS12 PASSWORD_FILE [TIMESTAMP_URL] FILE" >&2
    exit 2 ;;
esac
signed=$file.signing
trap 'rm -f "$signed" "$signed.log"' EXIT

set -- -h sha256 -n "K3307 Linkwright" -pkcs12 "$pkcs12" -readpass "$password_file"
if [ -n "$timestamp_url" ]; then
  set -- "$@" -ts "$timestamp_url"
fi
rm -f "$signed"
if ! "$tool" sign "$@" -in "$file" -out "$signed" >"$signed.log" 2>&1; then
  echo "sign-file: cannot sign $file:" >&2
  cat "$signed.log" >&2
  exit 1
fi
# Written over the original rather than moved, so the file keeps its mode.
cat "$signed" >"$file"
