#!/usr/bin/env bash
# The window carries the game's icon: its _NET_WM_ICON is the 64 x 64
# picture of the desktop icon (torix-64.png, made by tools/mkicon).
#   bash window_icon.sh TORIX_BIN HEADLESS_BIN DATA_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
TORIX="$(realpath "$1")" DATA="$(realpath "$3")"
ICON="$DATA/../icon/torix-64.png"
[ -s "$ICON" ] || fail "no desktop icon at $ICON"
command -v xprop >/dev/null || fail "xprop is not installed (x11-utils)"

start_xvfb 1280x1024x24
make_play "$DATA"
launch_game "$TORIX"
xprop -id "$WIN" -notype 32c _NET_WM_ICON >"$WORK/icon.txt" || fail "xprop failed"
$XWIN close "$WIN"
wait_exit 20

python3 - "$ICON" "$WORK/icon.txt" <<'PY' || fail "the window's icon is not the desktop icon"
import re, struct, sys, zlib
png = open(sys.argv[1], "rb").read()
w, h, depth, ctype = struct.unpack(">IIBB", png[16:26])
assert depth == 8 and ctype == 6, "not an RGBA PNG"
data, pos = b"", 8
while pos < len(png):
    n, kind = struct.unpack(">I4s", png[pos:pos + 8])
    if kind == b"IDAT":
        data += png[pos + 8:pos + 8 + n]
    pos += 12 + n
raw, stride, rows, prev = zlib.decompress(data), w * 4, [], bytearray(w * 4)
for y in range(h):
    f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - 4] if i >= 4 else 0
        b, c = prev[i], prev[i - 4] if i >= 4 else 0
        p = a + b - c
        pred = [0, a, b, (a + b) // 2,
                a if abs(p - a) <= abs(p - b) and abs(p - a) <= abs(p - c) else b if abs(p - b) <= abs(p - c) else c][f]
        line[i] = (line[i] + pred) & 255
    rows.append(line)
    prev = line
want = [w, h] + [(r[4 * x + 3] << 24) | (r[4 * x] << 16) | (r[4 * x + 1] << 8) | r[4 * x + 2]
                 for r in rows for x in range(w)]
text = open(sys.argv[2]).read()
got = [int(v, 0) for v in re.findall(r"0x[0-9a-fA-F]+|\d+", text.split("=", 1)[1])] if "=" in text else []
print("window icon: %s values, desktop icon %d x %d" % (len(got), w, h))
sys.exit(0 if got[:len(want)] == want else 1)
PY
echo "ok: the window's icon is the desktop icon"
