// PNG through cairo's writer (it un-premultiplies, so the file holds straight alpha; an RGB24
// surface becomes an RGB file), whose rows libpng then writes again unfiltered; JPEG through
// libjpeg.
#include "assetgen/ImageFile.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace assetgen {
namespace {

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string encodeJpeg(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);

  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
  jpeg_mem_dest(&info, &out, &outSize);
  info.image_width = w;
  info.image_height = h;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
  while (info.next_scanline < info.image_height) {
    // Cairo keeps each pixel as one native-endian 32-bit word: 0xAARRGGBB.
    const auto* px = reinterpret_cast<const std::uint32_t*>(data + info.next_scanline * stride);
    for (int x = 0; x < w; ++x) {
      row[x * 3 + 0] = (px[x] >> 16) & 0xff;
      row[x * 3 + 1] = (px[x] >> 8) & 0xff;
      row[x * 3 + 2] = px[x] & 0xff;
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string bytes(reinterpret_cast<const char*>(out), outSize);
  std::free(out);
  return bytes;
}

// A PNG's rows as stored: no transformation on the way in or out, so the pixels stay exactly
// those cairo wrote.
struct PngRows {
  png_uint_32 width = 0, height = 0;
  int bitDepth = 0, colourType = 0;
  std::size_t rowBytes = 0;
  std::vector<unsigned char> pixels;
  std::vector<png_bytep> rowPointers;  // into pixels
};

struct MemoryReader {
  const std::string* bytes;
  std::size_t at;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (reader->bytes->size() - reader->at < count) png_error(png, "the PNG ends early");
  std::memcpy(out, reader->bytes->data() + reader->at, count);
  reader->at += count;
}

void appendToString(png_structp png, png_bytep data, png_size_t count) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), count);
}

void flushNothing(png_structp) {}

bool readRows(const std::string& bytes, PngRows& rows) {
  MemoryReader reader{&bytes, 0};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  // libpng's errors jump back here: what changes after this point lives outside this frame.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &reader, readFromMemory);
  png_read_info(png, info);
  int interlace = 0;
  png_get_IHDR(png, info, &rows.width, &rows.height, &rows.bitDepth, &rows.colourType, &interlace, nullptr,
               nullptr);
  if (interlace != PNG_INTERLACE_NONE || rows.colourType == PNG_COLOR_TYPE_PALETTE)
    png_error(png, "not a layout cairo writes");
  rows.rowBytes = png_get_rowbytes(png, info);
  rows.pixels.resize(rows.rowBytes * rows.height);
  rows.rowPointers.resize(rows.height);
  for (png_uint_32 y = 0; y < rows.height; ++y) rows.rowPointers[y] = rows.pixels.data() + y * rows.rowBytes;
  png_read_image(png, rows.rowPointers.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

bool writeUnfiltered(PngRows& rows, std::string& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, appendToString, flushNothing);
  png_set_IHDR(png, info, rows.width, rows.height, rows.bitDepth, rows.colourType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // The drawings are mostly areas of flat colour: rows without a filter compress better than with
  // the adaptive filters cairo's writer picks, and decode several times faster (all the bundle's
  // pictures in about 40 % of the time), which the game's start waits for.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  png_write_image(png, rows.rowPointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

std::string encodePng(cairo_surface_t* surface) {
  std::string drawn;
  if (cairo_surface_write_to_png_stream(surface, appendBytes, &drawn) != CAIRO_STATUS_SUCCESS) return {};
  PngRows rows;
  std::string bytes;
  if (!readRows(drawn, rows) || !writeUnfiltered(rows, bytes)) return {};
  return bytes;
}

}  // namespace

std::string encodeImage(cairo_surface_t* surface, const std::string& name) {
  if (endsWith(name, ".jpg")) return encodeJpeg(surface);
  return encodePng(surface);
}

}  // namespace assetgen
