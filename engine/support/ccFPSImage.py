#!/usr/bin/env python3
# Writes ccFPSImage.cpp: the built-in PNG (256 x 32, RGBA8) of the statistics digits '.', '/',
# '0'..'9' in white on transparent, one glyph per 12-pixel cell from the left edge. Run it from
# this folder after changing the glyphs; the output is committed.
import struct
import zlib

GLYPHS = {
    '.': ["     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "],
    '/': ["    #", "    #", "   # ", "  #  ", " #   ", "#    ", "#    "],
    '0': [" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "],
    '1': ["  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    '2': [" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"],
    '3': ["#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "],
    '4': ["   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "],
    '5': ["#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "],
    '6': ["  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "],
    '7': ["#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "],
    '8': [" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "],
    '9': [" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "],
}
ORDER = "./0123456789"
WIDTH, HEIGHT, CELL, SCALE = 256, 32, 12, 2
LEFT, TOP = 1, 9  # glyph placement inside its cell

pixels = [[(0, 0, 0, 0)] * WIDTH for _ in range(HEIGHT)]
for cell, ch in enumerate(ORDER):
    for gy, row in enumerate(GLYPHS[ch]):
        for gx, bit in enumerate(row):
            if bit != '#':
                continue
            for dy in range(SCALE):
                for dx in range(SCALE):
                    pixels[TOP + gy * SCALE + dy][cell * CELL + LEFT + gx * SCALE + dx] = (255, 255, 255, 255)

raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in pixels)


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)) +
       chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))

lines = []
for i in range(0, len(png), 16):
    lines.append("    " + ", ".join("0x%02x" % b for b in png[i:i + 16]) + ",")
with open("ccFPSImage.cpp", "w") as out:
    out.write("// The built-in PNG of the statistics digits, written by ccFPSImage.py (do not edit by hand).\n")
    out.write('#include "engine/support/ccFPSImage.h"\n\nnamespace canvas {\n\nnamespace {\n\n')
    out.write("const unsigned char kFPSImage[] = {\n" + "\n".join(lines) + "\n};\n\n}  // namespace\n\n")
    out.write("const unsigned char* ccFPSImageData() { return kFPSImage; }\n\n")
    out.write("unsigned int ccFPSImageLength() { return sizeof(kFPSImage); }\n\n}  // namespace canvas\n")
print(len(png))
