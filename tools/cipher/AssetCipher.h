// The asset cipher tool's work: wrapping files the way the engine reads them back. Skeleton
// documents become ".qf9" files (XXTEA over their whole 32-bit words), any data can go into an
// enciphered "CCZp" container (zlib, then the engine's keystream from offset 12), and a skeleton
// can be packed as the one entry of a zip archive.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pawclinic::cipher {

using Bytes = std::vector<unsigned char>;

// Enciphers the whole little-endian words of bytes in place with XXTEA under key; trailing
// bytes and data of fewer than two words stay as they are.
void encipherSkeleton(Bytes& bytes, const uint32_t key[4]);

// A "CCZp" container of data under key. False (out untouched) when compression fails or the
// data is too large for the header's 32-bit length.
bool packCCZp(const Bytes& data, const uint32_t key[4], Bytes& out);

// Writes a zip archive holding data as its only entry. False when the archive cannot be written.
bool packZip(const std::string& archivePath, const std::string& entryName, const Bytes& data);

}  // namespace pawclinic::cipher
