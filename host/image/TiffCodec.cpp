// TIFF decoding through libtiff, reading from memory with client procedures.
#include <tiffio.h>

#include <cstring>
#include <mutex>

#include "host/image/CodecBackends.h"

namespace host::codec {

namespace {

struct MemoryFile {
  const std::uint8_t* data;
  toff_t size;
  toff_t pos;
};

tsize_t readProc(thandle_t h, tdata_t buf, tsize_t n) {
  auto* f = static_cast<MemoryFile*>(h);
  if (n <= 0 || f->pos >= f->size) return 0;
  toff_t count = std::min<toff_t>(static_cast<toff_t>(n), f->size - f->pos);
  std::memcpy(buf, f->data + f->pos, count);
  f->pos += count;
  return static_cast<tsize_t>(count);
}

tsize_t writeProc(thandle_t, tdata_t, tsize_t) { return 0; }

toff_t seekProc(thandle_t h, toff_t off, int whence) {
  auto* f = static_cast<MemoryFile*>(h);
  toff_t base = whence == SEEK_CUR ? f->pos : whence == SEEK_END ? f->size : 0;
  toff_t target = base + off;
  if (target > f->size) return static_cast<toff_t>(-1);
  f->pos = target;
  return f->pos;
}

int closeProc(thandle_t) { return 0; }
toff_t sizeProc(thandle_t h) { return static_cast<MemoryFile*>(h)->size; }
int mapProc(thandle_t, tdata_t*, toff_t*) { return 0; }
void unmapProc(thandle_t, tdata_t, toff_t) {}

}  // namespace

bool decodeTiff(const std::uint8_t* data, std::size_t size, DecodedImage& out,
                const ImageCodec::Admit& admit) {
  // libtiff prints warnings and errors itself; failures are reported by the result instead.
  static std::once_flag quiet;
  std::call_once(quiet, [] {
    TIFFSetWarningHandler(nullptr);
    TIFFSetErrorHandler(nullptr);
  });
  MemoryFile file{data, static_cast<toff_t>(size), 0};
  TIFF* tif = TIFFClientOpen("memory", "rm", &file, readProc, writeProc, seekProc, closeProc,
                             sizeProc, mapProc, unmapProc);
  if (!tif) return false;
  std::uint32_t width = 0, height = 0;
  std::uint16_t extraCount = 0;
  std::uint16_t* extraTypes = nullptr;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
  TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &extraCount, &extraTypes);
  bool ok = allocatePixels(out, width, height, admit);  // checks the size first
  // The RGBA reader returns R, G, B, A bytes per pixel (little-endian words) and multiplies
  // unassociated alpha into the colours, giving premultiplied pixels like the other decoders.
  if (ok)
    ok = TIFFReadRGBAImageOriented(tif, width, height,
                                   reinterpret_cast<std::uint32_t*>(out.rgba.data()),
                                   ORIENTATION_TOPLEFT, 0) != 0;
  TIFFClose(tif);
  if (!ok) return false;
  out.sourceHasAlpha = extraCount > 0;
  out.premultiplied = out.sourceHasAlpha;
  return true;
}

}  // namespace host::codec
