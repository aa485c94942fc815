// JPEG decoding and encoding through libjpeg-turbo (errors leave through longjmp to a
// failure result, never through exit()).
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "host/image/CodecBackends.h"

namespace host::codec {

namespace {

// mgr must stay the first member: libjpeg is handed &mgr, and onError casts that pointer back to
// the whole JpegError to find the jump buffer.
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

void onError(j_common_ptr cinfo) {
  // Replaces libjpeg's default error_exit, which ends the process; jumping back to the setjmp in
  // the running call turns any library error into a false return.
  std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

void onMessage(j_common_ptr) {}  // warnings are not failures; keep them off the console

}  // namespace

bool decodeJpeg(const std::uint8_t* data, std::size_t size, DecodedImage& out,
                const ImageCodec::Admit& admit) {
  jpeg_decompress_struct cinfo{};
  JpegError err{};
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = onError;
  err.mgr.output_message = onMessage;
  // This branch is reached a second time after onError's longjmp; out is reset because the error
  // may come after allocatePixels filled it.
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    out = DecodedImage();
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  // Before jpeg_start_decompress, which allocates by the header's size.
  if (!checkSize(cinfo.image_width, cinfo.image_height)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  // CMYK/YCCK would need an inverted-colour conversion this library does not do to RGBA.
  if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  cinfo.out_color_space = JCS_EXT_RGBA;  // opaque: alpha filled with 255
  jpeg_start_decompress(&cinfo);
  // The output dimensions are only set by jpeg_start_decompress; allocatePixels checks them again
  // before any row is written.
  if (!allocatePixels(out, cinfo.output_width, cinfo.output_height, admit)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  const std::size_t stride = std::size_t(cinfo.output_width) * 4;
  // Each jpeg_read_scanlines call advances output_scanline, so each row lands in place; with a
  // width of 640 the stride is 2560 bytes.
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = out.rgba.data() + stride * cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  out.sourceHasAlpha = false;
  out.premultiplied = false;
  return true;
}

bool encodeJpeg(const std::uint8_t* rgb, int width, int height, int quality, std::string& out) {
  jpeg_compress_struct cinfo{};
  JpegError err{};
  unsigned char* buffer = nullptr;
  unsigned long bytes = 0;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = onError;
  err.mgr.output_message = onMessage;
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return false;
  }
  jpeg_create_compress(&cinfo);
  // libjpeg allocates and grows buffer with malloc as output is written, so both exit paths
  // release it with std::free.
  jpeg_mem_dest(&cinfo, &buffer, &bytes);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  // TRUE limits the quantisation tables to baseline values, which keeps the output a baseline
  // JPEG.
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  const std::size_t stride = std::size_t(width) * 3;
  while (cinfo.next_scanline < cinfo.image_height) {
    // JSAMPROW is non-const, but compression only reads the rows.
    JSAMPROW row = const_cast<JSAMPROW>(rgb + stride * cinfo.next_scanline);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  out.assign(reinterpret_cast<const char*>(buffer), bytes);
  std::free(buffer);
  return true;
}

}  // namespace host::codec
