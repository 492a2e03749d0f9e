#!/usr/bin/env bash
# Checks that the built belvane.exe carries nothing of the moment or place
# of its build: the PE header's link time stamp is 0, the checkout's path
# is nowhere in its bytes, and a second link into another folder gives the
# very same bytes. Run after scripts/build.sh win.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tree="$root/build/win"
exe="$tree/belvane.exe"
[ -f "$exe" ] || { echo "missing $exe: scripts/build.sh win" >&2; exit 2; }

python3 - "$exe" "$root" <<'EOF'
import struct
import sys

exe, root = sys.argv[1], sys.argv[2]
data = open(exe, "rb").read()
header = struct.unpack_from("<I", data, 0x3C)[0]
if data[header:header + 4] != b"PE\0\0":
    sys.exit(f"{exe}: no PE header")
stamp = struct.unpack_from("<I", data, header + 8)[0]
if stamp != 0:
    sys.exit(f"{exe}: link time stamp {stamp:#x}, expected 0")
for form in (root.encode(), root.encode("utf-16-le")):
    if form in data:
        sys.exit(f"{exe}: holds the checkout's path {root}")
EOF

# The link step exactly as the build ran it, with its outputs elsewhere.
elsewhere="$(mktemp -d)"
trap 'rm -rf "$elsewhere"' EXIT
link="$(ninja -C "$tree" -t commands belvane.exe | tail -n 1)"
case "$link" in
    *" -o belvane.exe "*) ;;
    *) echo "unexpected link command: $link" >&2; exit 1 ;;
esac
link="${link/ -o belvane.exe / -o $elsewhere/belvane.exe }"
link="${link/--out-implib,libbelvane.dll.a/--out-implib,$elsewhere/libbelvane.dll.a}"
(cd "$tree" && eval "$link")
if ! cmp -s "$exe" "$elsewhere/belvane.exe"; then
    echo "a second link of belvane.exe gives other bytes:" >&2
    cmp -l "$exe" "$elsewhere/belvane.exe" | head -5 >&2
    exit 1
fi
echo "belvane.exe is reproducible: $(sha256sum "$exe" | cut -d' ' -f1)"
