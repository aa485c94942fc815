// pawclinic-fuzz-seeds: makes the fuzz targets' seed corpora from the generated app bundle.
// Files of the kinds the bundle holds are copied (the smallest first, a few of each); the other
// containers are made from them (TIFF and WebP from its PNGs, PVR from their pixels, CCZ, gzip
// and zip around those), and the small text formats the bundle lacks are written out.
//
//   pawclinic-fuzz-seeds --bundle Pawclinic.app --skeletons skeleton-sources
//                        --framework framework/resources --out corpora
#include <tiffio.h>
#include <webp/encode.h>
#include <zip.h>
#include <zlib.h>

#include <pawclinic/AssetKey.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "CczFile.h"
#include "Deflate.h"
#include "engine/support/ZipUtils.h"
#include "host/image/ImageCodec.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::string;

// A file that cannot be opened reads as an empty string.
Bytes readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const Bytes& bytes) {
  // Parent folders are made first, so any output path can be written straight away.
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The bundle's files that pass the test, smallest first, at most limit of them.
std::vector<fs::path> pick(const fs::path& root, const std::function<bool(const fs::path&)>& test,
                           size_t limit) {
  // A root that does not exist, such as the empty path of an unset --skeletons or --framework,
  // yields no files.
  std::vector<fs::path> found;
  if (fs::exists(root))
    for (const auto& entry : fs::recursive_directory_iterator(root))
      if (entry.is_regular_file() && test(entry.path())) found.push_back(entry.path());
  // Files of equal size are ordered by path, so the same bundle gives the same pick on every run.
  std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
    const auto sa = fs::file_size(a), sb = fs::file_size(b);
    return sa != sb ? sa < sb : a < b;
  });
  // For example, 30 PNGs with a limit of 12 keep the 12 smallest.
  if (found.size() > limit) found.resize(limit);
  return found;
}

std::function<bool(const fs::path&)> withExtension(const std::string& extension) {
  // Compares the last extension with its dot, so "a.pvr.ccz" has ".ccz", and the case must match.
  return [extension](const fs::path& p) { return p.extension() == extension; };
}

// Named with their folder too: the device folders hold files of the same names.
void copyAll(const std::vector<fs::path>& files, const fs::path& to) {
  // The parent folder's name is put in front of the file name: icons/a.png becomes icons-a.png
  // under the target folder.
  for (const fs::path& f : files)
    writeFile(to / (f.parent_path().filename().string() + "-" + f.filename().string()), readFile(f));
}

void put32(Bytes& b, uint32_t v) {
  // Appends v least significant byte first, so each field is little-endian: 0x11223344 becomes the
  // bytes 44 33 22 11.
  for (int i = 0; i < 4; ++i) b += static_cast<char>(v >> (8 * i));
}

// PVR version 3, RGBA8888, one level.
Bytes pvr3Of(const host::DecodedImage& image) {
  // The header is built field by field with put32, and the raw RGBA pixels follow it unchanged.
  Bytes b;
  put32(b, 0x03525650);
  put32(b, 0);
  put32(b, 0x61626772);
  put32(b, 0x08080808);
  // The height is written before the width.
  for (uint32_t v : {0u, 0u, uint32_t(image.height), uint32_t(image.width), 1u, 1u, 1u, 1u, 0u}) put32(b, v);
  return b + Bytes(image.rgba.begin(), image.rgba.end());
}

// PVR version 2, RGBA8888 (key 0x12), one level.
Bytes pvr2Of(const host::DecodedImage& image) {
  Bytes b;
  // The pixel byte count, width × height × 4: a 16 by 16 image gives 1024. It goes into the header
  // as well.
  const uint32_t length = static_cast<uint32_t>(image.rgba.size());
  for (uint32_t v : {52u, uint32_t(image.height), uint32_t(image.width), 0u, 0x12u, length, 32u, 0xFFu,
                     0xFF00u, 0xFF0000u, 0xFF000000u})
    put32(b, v);
  // The four-character tag comes after the eleven header numbers and before the final field of 1.
  b += "PVR!";
  put32(b, 1);
  return b + Bytes(image.rgba.begin(), image.rgba.end());
}

Bytes tiffOf(const host::DecodedImage& image, const fs::path& scratch) {
  // TIFFOpen writes to a path, so the image goes through a scratch file that is read back. If the
  // open fails, empty bytes come back and an empty seed file is written.
  TIFF* tif = TIFFOpen(scratch.c_str(), "w");
  if (!tif) return {};
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, image.width);
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, image.height);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 4);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
  // Marks one extra sample, the fourth, as associated alpha, so four 8-bit samples per pixel carry
  // RGB plus alpha.
  uint16_t extra[1] = {EXTRASAMPLE_ASSOCALPHA};
  TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
  for (int y = 0; y < image.height; ++y)
    TIFFWriteScanline(tif, const_cast<uint8_t*>(image.rgba.data() + size_t(y) * image.width * 4), y, 0);
  TIFFClose(tif);
  // The file is read back after TIFFClose has finished it. The scratch file is removed so the next
  // image can reuse the name.
  Bytes bytes = readFile(scratch);
  fs::remove(scratch);
  return bytes;
}

Bytes webpOf(const host::DecodedImage& image, bool lossless) {
  uint8_t* out = nullptr;
  // The row stride is width × 4 bytes; the lossy encode uses quality 60.
  const size_t size =
      lossless ? WebPEncodeLosslessRGBA(image.rgba.data(), image.width, image.height, image.width * 4, &out)
               : WebPEncodeRGBA(image.rgba.data(), image.width, image.height, image.width * 4, 60, &out);
  Bytes bytes(reinterpret_cast<char*>(out), size);
  // The encoder allocated out; it is released only after its bytes have been copied into the
  // string.
  WebPFree(out);
  return bytes;
}

Bytes zipWith(const std::string& entry, const Bytes& body, const fs::path& scratch) {
  // The same scratch-file round trip as tiffOf, with one entry deflated at level 9.
  zipFile zf = zipOpen(scratch.c_str(), APPEND_STATUS_CREATE);
  if (!zf) return {};
  zipOpenNewFileInZip(zf, entry.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9);
  zipWriteInFileInZip(zf, body.data(), static_cast<unsigned>(body.size()));
  zipCloseFileInZip(zf);
  zipClose(zf, nullptr);
  Bytes bytes = readFile(scratch);
  fs::remove(scratch);
  return bytes;
}

// A bitmap-font description with three characters and one kerning pair. It has a line of each
// kind: info, common, page, chars, char, kernings and kerning.
const char* const kFont =
    "info face=\"Seed\" size=16 bold=0 italic=0 padding=1,2,3,4 spacing=1,1\n"
    "common lineHeight=18 base=14 scaleW=64 scaleH=32 pages=1 packed=0\n"
    "page id=0 file=\"seed.png\"\n"
    "chars count=3\n"
    "char id=65 x=1 y=2 width=8 height=10 xoffset=-1 yoffset=3 xadvance=9 page=0\n"
    "char id=66 x=10 y=2 width=7 height=10 xoffset=0 yoffset=3 xadvance=8 page=0\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=4 page=0\n"
    "kernings count=1\n"
    "kerning first=65 second=66 amount=-2\n";

// Typed values plus an empty element.
const char* const kLegacySettings =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<userDefaultRoot>"
    "<soundDisabled>true</soundDisabled><treatmentCount>7</treatmentCount>"
    "<lastDogName>Beagle</lastDogName><hasPlayedBefore>false</hasPlayedBefore><a></a></userDefaultRoot>\n";

// The keychain as the program writes it: a shared record of the family and an item of its own.
const char* const kKeychain =
    "[\n  {\n    \"accessGroup\": \"group.com.hollyvet.tuckbox\",\n    \"account\": \"kNumberOfAppsRegistered_Prod\",\n"
    "    \"data\": \"eyJhcmNoaXZlIjoibnVtYmVyIiwidmFsdWUiOjJ9\",\n"
    "    \"generic\": \"a051bWJlck9mQXBwc1JlZ2lzdGVyZWRfUHJvZA==\",\n    \"service\": \"tuckbox_prefs\"\n  },\n"
    "  {\"accessGroup\": \"g\", \"account\": \"a\", \"data\": \"ZGF0YQ==\", \"generic\": \"YQ==\", \"service\": \"s\"}\n]\n";

// One scheduled notification alongside the badge number.
const char* const kNotificationStore =
    "{\n  \"applicationIconBadgeNumber\": 1,\n  \"scheduledLocalNotifications\": [\n    {\n"
    "      \"alertBody\": \"Come back\",\n      \"applicationIconBadgeNumber\": 1,\n"
    "      \"fireDate\": 1700086400.0,\n      \"repeatInterval\": 0,\n      \"timeZone\": \"UTC\"\n    }\n  ]\n}\n";

// One value of each plist type: string, true, integer, real, date, data, and an array that holds a
// nested empty dict.
const char* const kDefaultsPlist =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
    "<key>APP_ID</key><string>123456</string><key>soundDisabled</key><true/>"
    "<key>treatmentCount</key><integer>7</integer><key>configTimeStamp</key><string>1700000000</string>"
    "<key>volume</key><real>0.5</real><key>since</key><date>2024-01-01T00:00:00Z</date>"
    "<key>blob</key><data>AAEC</data><key>list</key><array><integer>1</integer><dict/></array></dict></plist>\n";

// Two records that differ in everythingBundle and in widgetYLocation, which is a fraction in one
// and a whole number in the other.
const char* const kCatalogue =
    "[{\"bundleId\": \"com.example.one\", \"url\": \"https://example.org/one\", \"iconFilename\": "
    "\"one.png\", "
    "\"appId\": \"1\", \"name\": \"One\", \"urlScheme\": \"one\", \"everythingBundle\": \"no\", "
    "\"widgetYLocation\": 0.5, \"launchScreenTitle\": \"First\"}, "
    "{\"bundleId\": \"com.example.two\", \"url\": \"https://example.org/two\", \"iconFilename\": "
    "\"two.png\", "
    "\"appId\": \"2\", \"name\": \"Two\", \"urlScheme\": \"two\", \"everythingBundle\": \"yes\", "
    "\"widgetYLocation\": 12, \"launchScreenTitle\": \"Second\"}]";

// Two dict entries, the second without isSuggest, plus a bare string, so the seed has both a
// missing key and an element that is not a dict.
const char* const kMoreAppsList =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><array>"
    "<dict><key>image_url</key><string>https://example.org/icons/qfcs_icon_app01.png</string>"
    "<key>item_link</key><string>https://example.org/one</string><key>isSuggest</key><string>0</string>"
    "<key>app_identifier</key><string>qfcobbitapp01</string></dict>"
    "<dict><key>image_url</key><string>https://example.org/qfcs_icon_suggesttext.png</string>"
    "<key>item_link</key><string>https://example.org/s</string><key>app_identifier</key><string>review</string>"
    "</dict><string>not an entry</string></array></plist>\n";

// Starts with a "#!" options line, then timed events: a comment line, trailing comments,
// fractional coordinates, keys, text that holds a '#', and state changes.
const char* const kScript =
    "#! --device=phone --frame=320x480 --scale=1 --seed=7\n# a comment\n0.5 down 160 240\n0.55 move 161.5 "
    "241\n"
    "0.6 up 161.5 241 # lifted\n1 key return\n1 key backspace\n2 text C# minor\n3 state minimise\n"
    "4 state restore\n5 state quit\n";

Bytes remoteValues() {
  std::string apps = kCatalogue;
  // Each quote becomes "&quot;" so the JSON can sit inside a plist string. at then moves 6
  // characters past the replacement, so the inserted text is never searched again.
  for (size_t at = 0; (at = apps.find('"', at)) != std::string::npos; at += 6) apps.replace(at, 1, "&quot;");
  // The escaped catalogue goes in as one string value, beside values of other plist types.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
         "<key>tuckbox_apps</key><string>" +
         apps +
         "</string>\n"
         "<key>notifications_fixed_days</key><string>1,7,21,35</string>\n"
         "<key>qfwidget_vote_items</key><string>Dogs,Cats</string>\n"
         "<key>qfwidget_next_app_launch_timestamp</key><real>1700000000.5</real>\n"
         "<key>qfwidget_is_enabled</key><true/>\n"
         "<key>tuckbox_cross_promo_icon_url</key><string>https://example.org/icon.png</string>\n"
         "<key>qfslide_advert_mode</key><integer>2</integer>\n"
         "</dict></plist>\n";
}

}  // namespace

int main(int argc, char** argv) {
  fs::path bundle, skeletons, framework, out;
  // Options are read in pairs. An unknown option is skipped together with its value, and a last
  // option without a value is ignored.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--bundle")
      bundle = argv[i + 1];
    else if (option == "--skeletons")
      skeletons = argv[i + 1];
    else if (option == "--framework")
      framework = argv[i + 1];
    else if (option == "--out")
      out = argv[i + 1];
  }
  // Only bundle and out are required; without skeletons or framework, those seeds are simply not
  // made.
  if (bundle.empty() || out.empty()) {
    std::fprintf(stderr,
                 "usage: pawclinic-fuzz-seeds --bundle DIR [--skeletons DIR] [--framework DIR] --out DIR\n");
    return 2;
  }
  // The asset key is set before the containers below are made, since the enciphered one needs it.
  for (int i = 0; i < 4; ++i) canvas::ccSetCCZKeyPart(i, pawclinic::kAssetKey[i]);
  // The scratch folder sits under out and is removed again at the end.
  const fs::path scratch = out / ".scratch";
  fs::create_directories(scratch);

  copyAll(pick(bundle, withExtension(".plist"), 24), out / "plist");
  // Particle plists are picked by content: a .plist whose text contains "maxParticles". Each
  // candidate is read whole during the test.
  copyAll(pick(
              bundle,
              [](const fs::path& p) {
                return p.extension() == ".plist" && readFile(p).find("maxParticles") != std::string::npos;
              },
              8),
          out / "particle");
  copyAll(pick(bundle, withExtension(".jpg"), 8), out / "image_jpeg");
  copyAll(pick(bundle, withExtension(".xml"), 4), out / "qfcollect_xml");
  copyAll(pick(bundle, withExtension(".atlas"), 8), out / "atlas");
  copyAll(pick(bundle, withExtension(".qf9"), 4), out / "qf9");
  copyAll(pick(skeletons, withExtension(".json"), 6), out / "skeleton_json");
  // Kept in a variable because the same smallest PNGs feed the containers made below.
  const std::vector<fs::path> pngs = pick(bundle, withExtension(".png"), 12);
  copyAll(pngs, out / "image_png");

  // Containers made from the smallest images' pixels.
  int made = 0;
  // Uses up to three PNGs that decode. Those that fail are skipped without counting: if the first
  // two of 12 fail, the 3rd to 5th are used.
  for (const fs::path& png : pngs) {
    if (made == 3) break;
    const Bytes bytes = readFile(png);
    host::DecodedImage image;
    if (!host::ImageCodec::decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image))
      continue;
    const std::string stem = png.stem().string();
    writeFile(out / "image_tiff" / (stem + ".tiff"), tiffOf(image, scratch / "t.tiff"));
    writeFile(out / "image_webp" / (stem + "-lossless.webp"), webpOf(image, true));
    writeFile(out / "image_webp" / (stem + ".webp"), webpOf(image, false));
    // Both PVR versions are used: v3 goes into the plain CCZ and the gzip file, v2 into the
    // enciphered CCZ and the zlib stream.
    const Bytes v3 = pvr3Of(image), v2 = pvr2Of(image);
    writeFile(out / "pvr" / (stem + "-v3.pvr"), v3);
    writeFile(out / "pvr" / (stem + "-v2.pvr"), v2);
    writeFile(out / "ccz" / (stem + ".pvr.ccz"), testsupport::cczFile(v3));
    writeFile(out / "ccz" / (stem + "-enciphered.pvr.ccz"), testsupport::cczFile(v2, 'p', 0, 0, true));
    // The second argument follows zlib's window-bits convention: 31 for the gzip wrapper, 15 for
    // the zlib one.
    writeFile(out / "gzip" / (stem + ".pvr.gz"), testsupport::deflated(v3, 31));
    writeFile(out / "gzip" / (stem + ".zlib"), testsupport::deflated(v2, 15));
    ++made;
  }
  // The two smallest skeleton JSON files, each zipped alone under the fixed entry name
  // skeleton.json.
  for (const fs::path& json : pick(skeletons, withExtension(".json"), 2))
    writeFile(out / "zip" / (json.stem().string() + ".zip"),
              zipWith("skeleton.json", readFile(json), scratch / "z.zip"));

  writeFile(out / "fnt" / "seed.fnt", kFont);
  writeFile(out / "settings_xml" / "UserDefault.xml", kLegacySettings);
  writeFile(out / "catalogue" / "apps.json", kCatalogue);
  writeFile(out / "keychain_store" / "keychain.json", kKeychain);
  writeFile(out / "notification_store" / "LocalNotifications.json", kNotificationStore);
  writeFile(out / "defaults_plist" / "defaults.plist", kDefaultsPlist);
  writeFile(out / "more_apps_list" / "items.plist", kMoreAppsList);
  writeFile(out / "script" / "events.script", kScript);
  writeFile(out / "remote_values" / "values.plist", remoteValues());
  // The framework's plists go into the same corpus as the remote values written above.
  copyAll(pick(framework, withExtension(".plist"), 4), out / "remote_values");

  // Removes the scratch folder and anything left in it.
  fs::remove_all(scratch);
  // Success needs at least one PNG turned into containers; copied and written seeds alone give
  // exit code 1.
  return made > 0 ? 0 : 1;
}
