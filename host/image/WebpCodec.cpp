// WebP decoding through libwebp, straight into premultiplied RGBA.
#include <webp/decode.h>

#include "host/image/CodecBackends.h"

namespace host::codec {

bool decodeWebp(const std::uint8_t* data, std::size_t size, DecodedImage& out,
                const ImageCodec::Admit& admit) {
  WebPBitstreamFeatures features;
  // Only the header is read here, for width, height and alpha; a stream it rejects fails before
  // any pixel memory is allocated.
  if (WebPGetFeatures(data, size, &features) != VP8_STATUS_OK) return false;
  if (!allocatePixels(out, static_cast<std::uint32_t>(features.width),
                      static_cast<std::uint32_t>(features.height), admit))
    return false;
  out.sourceHasAlpha = features.has_alpha != 0;
  // Rows are packed with no padding: four bytes per pixel, so a 100-pixel-wide picture has a
  // 400-byte stride.
  const int stride = out.width * 4;
  // Opaque streams decode with alpha 255.
  if (!WebPDecodeRGBAInto(data, size, out.rgba.data(), out.rgba.size(), stride)) return false;
  // Opaque pixels are left as they are, since premultiplying by alpha 255 changes nothing.
  if (out.sourceHasAlpha) {
    ImageCodec::premultiply(out.rgba.data(), out.rgba.size() / 4);
    out.premultiplied = true;
  }
  return true;
}

}  // namespace host::codec
