#!/usr/bin/env python3
# Writes ccFirePngData.cpp: the built-in 32 x 32 RGBA8 PNG of the preset emitters, a soft white
# disc whose alpha falls off from the centre (the particles' colours tint it). Run it from this
# folder after changing the image; the output is committed.
import math
import struct
import zlib

SIZE = 32
rows = []
for y in range(SIZE):
    row = bytearray(b"\x00")
    for x in range(SIZE):
        d = math.hypot(x + 0.5 - SIZE / 2, y + 0.5 - SIZE / 2) / (SIZE / 2)
        a = max(0.0, 1.0 - d) ** 1.5
        row += bytes((255, 255, 255, int(round(a * 255))))
    rows.append(bytes(row))
raw = b"".join(rows)


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)) +
       chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))

lines = ["    " + ", ".join("0x%02x" % b for b in png[i:i + 16]) + "," for i in range(0, len(png), 16)]
with open("ccFirePngData.cpp", "w") as out:
    out.write("// The built-in fire image, written by ccFirePngData.py (do not edit by hand).\n")
    out.write('#include "engine/particle_nodes/ccFirePngData.h"\n\nnamespace canvas {\n\nnamespace {\n\n')
    out.write("const unsigned char kFirePng[] = {\n" + "\n".join(lines) + "\n};\n\n}  // namespace\n\n")
    out.write("const unsigned char* ccFirePngData() { return kFirePng; }\n")
    out.write("unsigned int ccFirePngLength() { return sizeof(kFirePng); }\n\n}  // namespace canvas\n")
