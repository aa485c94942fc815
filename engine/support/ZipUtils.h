// Decompression for the loaders (zlib): in-memory inflating of zlib or gzip data, whole ".gz"
// files, and the engine's compressed container "CCZ!" with its enciphered variant "CCZp".
// The cipher key is four 32-bit words set by the application at launch; deciphering is an XOR
// with a keystream, so applying ccDecipherCCZWords twice with one key restores the words (the
// asset tool enciphers with the same function). Every out buffer belongs to the caller, who
// frees it with free(). Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

namespace canvas {

// The most that one inflate, gzip file, CCZ file or zip entry may produce: 128 MB (a 4096 x 4096
// RGBA texture is 64 MB). Data that would be larger, or a header that claims more, fails with a
// log line before anything of that size is allocated.
constexpr unsigned int kCCMaxInflatedLength = 128u * 1024 * 1024;

// Inflates zlib or gzip data into a new buffer that starts at sizeHint bytes and doubles as
// needed, up to kCCMaxInflatedLength. Returns a zlib status (Z_OK on success, *out and
// *outLength set; Z_MEM_ERROR beyond the limit).
int ccInflateBuffer(const unsigned char* in, unsigned int inLength, unsigned char** out,
                    unsigned int* outLength, unsigned int sizeHint);
// The number of bytes produced, or 0 on any error (*out is then null).
int ccInflateMemoryWithHint(const unsigned char* in, unsigned int inLength, unsigned char** out,
                            unsigned int sizeHint);
// ccInflateMemoryWithHint with a hint of 256 KB.
int ccInflateMemory(const unsigned char* in, unsigned int inLength, unsigned char** out);
// A whole gzip file: the number of bytes, or -1 (*out null).
int ccInflateGZipFile(const char* path, unsigned char** out);
// A CCZ file: the uncompressed length, or -1 (*out null).
int ccInflateCCZFile(const char* path, unsigned char** out);
// Deciphers count little-endian words in place with the current key.
void ccDecipherCCZWords(uint32_t* words, size_t count);
// Stores one key word (index 0 to 3; other indexes are ignored).
void ccSetCCZKeyPart(int index, uint32_t value);
// One stored key word (index 0 to 3; 0 for other indexes): the skeleton-file reader deciphers
// ".qf9" files with the same four words.
uint32_t ccGetCCZKeyPart(int index);

}  // namespace canvas
