#!/bin/sh
# Signs the second build of the shipping tree (build-elsewhere.sh) with a throwaway
# self-signed certificate and checks what signing did:
#   check-signed-build.sh TREE ELSEWHERE_DIR
# - every shipped image, both installers' images (the installer and the uninstaller it
#   writes) verify against that certificate, signed with SHA-256;
# - with its signature removed, every shipped image is the unsigned TREE's, byte for byte;
#   the uninstaller too, but for what signing adds to an image that does not end on an
#   8-byte boundary (its zero padding and the header checksum);
# - the installer packed the signed images, and the other shipped files are unchanged;
# - the certificate's password shows nowhere in the build's logs and files.
set -u
here=$(cd "$(dirname "$0")" && pwd)
tree=$(cd "$1" && pwd) elsewhere=$(cd "$2" && pwd)
other=$elsewhere/clone/build/win32
signing=$elsewhere/signing

failures=0
fail() {
  printf 'FAIL: %s\n' "$*"
  failures=$((failures + 1))
}
if [ ! -d "$other" ]; then
  echo "FAIL: $other is missing: the second build (build-elsewhere.sh) did not run"
  exit 1
fi

# The throwaway certificate, in the build folder.
rm -rf "$signing"
mkdir -p "$signing"
chmod 700 "$signing"
password=$(openssl rand -hex 16)
printf '%s' "$password" >"$signing/password"
if ! openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=K3307 throwaway test signer" \
       -addext "extendedKeyUsage=codeSigning" \
       -keyout "$signing/key.pem" -out "$signing/certificate.pem" >"$signing/openssl.log" 2>&1 ||
   ! openssl pkcs12 -export -in "$signing/certificate.pem" -inkey "$signing/key.pem" \
       -passout "file:$signing/password" -out "$signing/certificate.p12" >>"$signing/openssl.log" 2>&1; then
  echo "FAIL: cannot make a throwaway certificate:"
  cat "$signing/openssl.log"
  exit 1
fi

# The same tree, configured and built again with the certificate: its shipped images are
# linked and signed anew, and the installer packed again.
cd "$elsewhere/clone"
if ! env -u CMAKE_C_COMPILER_LAUNCHER -u CMAKE_CXX_COMPILER_LAUNCHER -u K3307_SIGN_TIMESTAMP_URL \
       CCACHE_DISABLE=1 CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-2} \
       K3307_SIGN_PKCS12="$signing/certificate.p12" K3307_SIGN_PASSWORD_FILE="$signing/password" \
       sh -c 'cmake --preset win32 >signed-configure.log 2>&1 &&
              cmake --build --preset win32 --target k3307_installer >signed-build.log 2>&1'; then
  echo "FAIL: the signed build in $elsewhere/clone failed:"
  tail -n 40 signed-configure.log signed-build.log
  exit 1
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$here/shipped-files.sh" "$tree" >"$tmp/files" || exit 1

# The PE header's checksum: 88 bytes into the optional header, which follows the 24-byte
# file header at the offset that the DOS header holds at 60.
checksum_offset() {
  echo $(( $(od -An -tu4 -j60 -N4 "$1" | tr -d ' ') + 24 + 64 ))
}

# Whether SIGNED_UNSIGNED (an image with its signature removed) is UNSIGNED but for the
# header checksum and a zero padding of at most 7 bytes at its end.
same_but_padding() {
  size=$(wc -c <"$1")
  extra=$(( $(wc -c <"$2") - size ))
  [ "$extra" -ge 0 ] && [ "$extra" -lt 8 ] || return 1
  [ -z "$(tail -c "+$((size + 1))" "$2" | tr -d '\000')" ] || return 1
  at=$(( $(checksum_offset "$1") + 1 ))
  [ -z "$(cmp -l -n "$size" "$1" "$2" | awk -v lo="$at" -v hi="$((at + 3))" '$1 < lo || $1 > hi')" ]
}

images=0
while IFS= read -r path; do
  case $path in
    *.exe | *.dll) ;;
    *)
      cmp -s "$tree/$path" "$other/$path" || fail "$path changed, though only images are signed"
      continue ;;
  esac
  images=$((images + 1))
  signed=$other/$path
  if ! osslsigncode verify -CAfile "$signing/certificate.pem" -in "$signed" >"$tmp/verify" 2>&1; then
    fail "$path does not verify against the throwaway certificate:"
    sed 's/^/    /' "$tmp/verify" | grep -v '^ *$' | tail -n 8
    continue
  fi
  grep -q 'Message digest algorithm *: *SHA256' "$tmp/verify" || fail "$path is not signed with SHA-256"

  rm -f "$tmp/unsigned"
  if ! osslsigncode remove-signature -in "$signed" -out "$tmp/unsigned" >"$tmp/remove" 2>&1; then
    fail "cannot remove the signature of $path: $(tail -n 1 "$tmp/remove")"
    continue
  fi
  case $path in
    stage/*)
      cmp -s "$tmp/unsigned" "$tree/$path" ||
        fail "$path without its signature differs from the unsigned build's: $(cmp "$tmp/unsigned" "$tree/$path" 2>&1)"
      # What makensis packed: each image at its signed size.
      name=${path#stage/}
      packed=$(sed -n "s/^File: \"$name\" \\([0-9]*\\) bytes.*/\\1/p" "$other"/installer/*-setup.exe.log | head -n 1)
      [ "$packed" = "$(wc -c <"$signed")" ] ||
        fail "the installer packed $name at ${packed:-no} bytes, not the signed image's $(wc -c <"$signed")"
      ;;
    *-uninstall.exe)
      same_but_padding "$tree/$path" "$tmp/unsigned" ||
        fail "$path without its signature differs from the unsigned build's by more than padding and checksum"
      ;;
  esac
done <"$tmp/files"
[ "$images" -ge 10 ] || fail "only $images signed images were checked; expected the shipped images and both installer images"

if grep -rlF "$password" "$other" "$elsewhere/clone"/*.log >"$tmp/leaks" 2>/dev/null; then
  fail "the certificate's password shows in: $(tr '\n' ' ' <"$tmp/leaks")"
fi

[ "$failures" -eq 0 ] || exit 1
echo "OK: $images images signed with the throwaway certificate; unsigned again, they are the unsigned build's"
