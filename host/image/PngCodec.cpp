// PNG decoding and encoding through libpng's simplified interface.
#include <png.h>

#include "host/image/CodecBackends.h"

namespace host::codec {

bool decodePng(const std::uint8_t* data, std::size_t size, DecodedImage& out,
               const ImageCodec::Admit& admit) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) return false;
  // Transparency chunks count as alpha, as they do for the platform decoder.
  out.sourceHasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  // The file's own format was just recorded; replacing it asks png_image_finish_read to convert to
  // four bytes per pixel, with alpha 255 where the source has none.
  image.format = PNG_FORMAT_RGBA;
  if (!allocatePixels(out, image.width, image.height, admit)) {
    png_image_free(&image);
    return false;
  }
  // A row stride of 0 means tightly packed rows, matching the buffer allocatePixels sized at width
  // x height x 4.
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  // Only sources with alpha are premultiplied; opaque ones already equal their premultiplied form.
  if (out.sourceHasAlpha) {
    ImageCodec::premultiply(out.rgba.data(), out.rgba.size() / 4);
    out.premultiplied = true;
  }
  return true;
}

bool encodePng(const std::uint8_t* pixels, int width, int height, int channels, std::string& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  png_alloc_size_t bytes = 0;
  // libpng is asked for the encoded size first, so out is sized once and then trimmed to the bytes
  // actually written.
  if (!png_image_write_get_memory_size(image, bytes, 0, pixels, 0, nullptr)) return false;
  out.resize(bytes);
  if (!png_image_write_to_memory(&image, out.data(), &bytes, 0, pixels, 0, nullptr)) {
    out.clear();
    return false;
  }
  out.resize(bytes);
  return true;
}

}  // namespace host::codec
