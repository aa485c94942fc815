// Enciphering and packing for the asset cipher tool. The CCZp keystream is the engine's own
// (it is its own inverse), so the tool and the reader cannot drift apart.
#include "AssetCipher.h"

#include <zip.h>
#include <zlib.h>

#include <cstring>

#include "engine/support/ZipUtils.h"

namespace pawclinic::cipher {

namespace {

constexpr uint32_t kDelta = 0x9E3779B9u;

// This is XXTEA's mixing step: the low two bits of p, with e taken from sum, choose which of the
// four key words enters each update.
uint32_t mix(uint32_t y, uint32_t z, uint32_t sum, const uint32_t key[4], size_t p, uint32_t e) {
  return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
}

// Writes the low `bytes` bytes of value, most significant first: 0x01020304 over four bytes gives
// 01 02 03 04.
void putBigEndian(unsigned char* at, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) {
    at[i] = static_cast<unsigned char>(value & 0xFF);
    value >>= 8;
  }
}

}  // namespace

void encipherSkeleton(Bytes& bytes, const uint32_t key[4]) {
  size_t n = bytes.size() / 4;
  if (n < 2) return;
  std::vector<uint32_t> v(n);
  std::memcpy(v.data(), bytes.data(), n * 4);
  // Short data gets more rounds: 2 words get 32 rounds, and 52 or more words get 6.
  uint32_t rounds = 6 + 52 / static_cast<uint32_t>(n);
  uint32_t sum = 0;
  uint32_t z = v[n - 1];
  uint32_t y;
  do {
    sum += kDelta;
    uint32_t e = (sum >> 2) & 3;
    size_t p;
    // Each word is updated from its left neighbour as already updated in this round (z) and its
    // right neighbour not yet updated (y). The last word wraps round to v[0], and p equals n - 1
    // there.
    for (p = 0; p < n - 1; ++p) {
      y = v[p + 1];
      z = v[p] += mix(y, z, sum, key, p, e);
    }
    y = v[0];
    z = v[n - 1] += mix(y, z, sum, key, p, e);
  } while (--rounds);
  std::memcpy(bytes.data(), v.data(), n * 4);
}

bool packCCZp(const Bytes& data, const uint32_t key[4], Bytes& out) {
  if (data.size() > 0xFFFFFFFFu) return false;
  // bound first gives compress2 its capacity, then receives the compressed length.
  uLongf bound = compressBound(static_cast<uLong>(data.size()));
  Bytes packed(16 + bound);
  if (compress2(packed.data() + 16, &bound, data.data(), static_cast<uLong>(data.size()), Z_BEST_COMPRESSION) != Z_OK)
    return false;
  packed.resize(16 + bound);
  std::memcpy(packed.data(), "CCZp", 4);
  putBigEndian(packed.data() + 4, 0, 2);  // compression: zlib
  putBigEndian(packed.data() + 6, 0, 2);  // version
  putBigEndian(packed.data() + 8, 0, 4);  // reserved
  putBigEndian(packed.data() + 12, static_cast<uint32_t>(data.size()), 4);

  // Everything from the length field on is enciphered as whole words.
  size_t words = (packed.size() - 12) / 4;
  std::vector<uint32_t> body(words);
  std::memcpy(body.data(), packed.data() + 12, words * 4);
  // The key goes into the engine's shared keystream state before each use; applying the keystream
  // enciphers just as it deciphers.
  for (int i = 0; i < 4; ++i) canvas::ccSetCCZKeyPart(i, key[i]);
  canvas::ccDecipherCCZWords(body.data(), words);
  std::memcpy(packed.data() + 12, body.data(), words * 4);
  // Swapping means out changes only on success.
  out.swap(packed);
  return true;
}

bool packZip(const std::string& archivePath, const std::string& entryName, const Bytes& data) {
  zipFile archive = zipOpen(archivePath.c_str(), APPEND_STATUS_CREATE);
  if (!archive) return false;
  zip_fileinfo info{};
  bool ok = zipOpenNewFileInZip(archive, entryName.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION) == ZIP_OK;
  if (ok) ok = zipWriteInFileInZip(archive, data.data(), static_cast<unsigned>(data.size())) == ZIP_OK;
  if (ok) ok = zipCloseFileInZip(archive) == ZIP_OK;
  // zipClose runs even after an earlier failure, so the archive is always closed, and the result
  // needs every step to have succeeded.
  ok = zipClose(archive, nullptr) == ZIP_OK && ok;
  return ok;
}

}  // namespace pawclinic::cipher
