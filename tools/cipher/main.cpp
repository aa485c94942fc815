// pawclinic-cipher: wraps asset files the way the game reads them, with the asset key of the
// build setting. Usage:
//   pawclinic-cipher qf9 IN OUT          encipher a skeleton document into a ".qf9" file
//   pawclinic-cipher ccz IN OUT          compress and encipher any file into a "CCZp" container
//   pawclinic-cipher zip IN OUT [ENTRY]  pack a skeleton document as the one entry of a zip archive
//                                        (ENTRY defaults to IN's file name)
// OUT's folder is created when missing. Exits 0 on success, 1 with a message on standard error
// otherwise. The key is never printed.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "AssetCipher.h"
#include "pawclinic/AssetKey.h"

namespace {

using pawclinic::cipher::Bytes;

bool readAll(const std::string& path, Bytes& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Written beside the target first and renamed, so a failed run never leaves half a file.
bool writeAll(const std::string& path, const Bytes& bytes) {
  std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  return !error;
}

int usage() {
  std::fprintf(stderr, "usage: pawclinic-cipher qf9|ccz IN OUT\n       pawclinic-cipher zip IN OUT [ENTRY]\n");
  return 1;
}

int fail(const char* what, const std::string& path) {
  std::fprintf(stderr, "pawclinic-cipher: %s: %s\n", what, path.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return usage();
  std::string mode = argv[1];
  std::string in = argv[2];
  std::string out = argv[3];
  if ((mode == "zip" && argc > 5) || (mode != "zip" && argc != 4)) return usage();

  Bytes bytes;
  if (!readAll(in, bytes)) return fail("cannot read", in);
  std::error_code ignored;
  std::filesystem::path folder = std::filesystem::path(out).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ignored);

  if (mode == "qf9") {
    pawclinic::cipher::encipherSkeleton(bytes, pawclinic::kAssetKey);
    return writeAll(out, bytes) ? 0 : fail("cannot write", out);
  }
  if (mode == "ccz") {
    Bytes packed;
    if (!pawclinic::cipher::packCCZp(bytes, pawclinic::kAssetKey, packed)) return fail("cannot compress", in);
    return writeAll(out, packed) ? 0 : fail("cannot write", out);
  }
  if (mode == "zip") {
    std::string entry = argc == 5 ? argv[4] : std::filesystem::path(in).filename().string();
    std::string temporary = out + ".part";
    std::filesystem::remove(temporary);
    if (!pawclinic::cipher::packZip(temporary, entry, bytes)) return fail("cannot write", out);
    std::error_code error;
    std::filesystem::rename(temporary, out, error);
    return error ? fail("cannot write", out) : 0;
  }
  return usage();
}
