// The per-format decoders and encoders behind ImageCodec (internal to host/image).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/image/ImageCodec.h"

namespace host::codec {

bool decodePng(const std::uint8_t* data, std::size_t size, DecodedImage& out, const ImageCodec::Admit& admit);
bool decodeJpeg(const std::uint8_t* data, std::size_t size, DecodedImage& out,
                const ImageCodec::Admit& admit);
bool decodeTiff(const std::uint8_t* data, std::size_t size, DecodedImage& out,
                const ImageCodec::Admit& admit);
bool decodeWebp(const std::uint8_t* data, std::size_t size, DecodedImage& out,
                const ImageCodec::Admit& admit);

bool encodePng(const std::uint8_t* pixels, int width, int height, int channels, std::string& out);
bool encodeJpeg(const std::uint8_t* rgb, int width, int height, int quality, std::string& out);

// True when ImageCodec::sizeAllowed accepts the size; otherwise logs the refusal.
bool checkSize(std::uint64_t width, std::uint64_t height);
// Allocates width x height x 4 bytes in out.rgba; false (with a log line) beyond the limits or
// when memory runs out, and (quietly) when admit, if set, refuses that many bytes.
bool allocatePixels(DecodedImage& out, std::uint32_t width, std::uint32_t height,
                    const ImageCodec::Admit& admit);

}  // namespace host::codec
