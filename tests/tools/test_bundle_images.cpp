// The generated bundle holds every image of the asset list where the engine and the UI look for
// it: loose files in both device folders (twice the pixels in "ipad/"), sheet frames inside their
// textures, and the root images with their "@2x" twins. The generator's PNGs hold exactly the
// drawn pixels, in rows without filters.
#include <cairo.h>
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <set>

#include "BundleFiles.h"
#include "assetgen/DogCatalogue.h"
#include "assetgen/ImageCatalogue.h"
#include "assetgen/ImageFile.h"

namespace fs = std::filesystem;
using namespace bundletest;

namespace {

// Full-screen pictures match each folder's design screen instead of doubling; the scenes'
// backdrops in "ipad" are also as tall as a 2x phone (320x568 points), so neither shows bars.
bool isScreenPair(const ImageSize& phone, const ImageSize& tablet) {
  return phone.width == 320 && phone.height == 480 && tablet.width == 768 &&
         (tablet.height == 1024 || tablet.height == 1136);
}

struct Sheet {
  ImageSize texture;
  std::map<std::string, Rect> frames;
};

// Reads one sheet of a device folder and checks its own form; problems go to `errors`.
Sheet readSheet(const std::string& device, const std::string& sheet, std::vector<std::string>& errors) {
  Sheet out;
  const std::string base = kBundle + "/" + device + "/" + sheet;
  Plist plist;
  if (!readPlist(base + ".plist", plist) || plist.kind != Plist::Dict) {
    errors.push_back(base + ".plist does not parse as a property list");
    return out;
  }
  const Plist* meta = plist.find("metadata");
  const Plist* frames = plist.find("frames");
  if (!meta || meta->str("format") != "2" || meta->str("textureFileName") != sheet + ".png" || !frames) {
    errors.push_back(base + ".plist lacks format 2 metadata or frames");
    return out;
  }
  out.texture = imageFileSize(base + ".png");
  if (!out.texture.ok()) errors.push_back(base + ".png is not a readable PNG");
  for (const auto& [name, f] : frames->members) {
    Rect r, source;
    const bool geometry = parseRect(f.str("frame"), r) && f.str("offset") == "{0,0}" &&
                          f.str("rotated") == "0" &&
                          f.str("sourceSize") == "{" + std::to_string(r.w) + "," + std::to_string(r.h) + "}";
    const bool inside = r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= out.texture.width &&
                        r.y + r.h <= out.texture.height;
    if (!geometry || !inside) errors.push_back(base + ": frame " + name + " is malformed or outside the texture");
    out.frames[name] = r;
  }
  // Frames must not share pixels, or one would show part of another.
  for (auto a = out.frames.begin(); a != out.frames.end(); ++a)
    for (auto b = std::next(a); b != out.frames.end(); ++b) {
      const Rect &p = a->second, &q = b->second;
      if (p.x < q.x + q.w && q.x < p.x + p.w && p.y < q.y + q.h && q.y < p.y + p.h)
        errors.push_back(base + ": frames " + a->first + " and " + b->first + " overlap");
    }
  return out;
}

// The manifest's kind for where the generator puts a picture.
std::string manifestKind(assetgen::Place place) {
  switch (place) {
    case assetgen::Place::Sheet0:
    case assetgen::Place::Sheet1:
      return "frame";
    case assetgen::Place::Files:
      return "file";
    case assetgen::Place::FilesAndSheet1:
      return "file+frame";
    case assetgen::Place::Root:
      return "root";
  }
  return "?";
}

bool isImageKind(const std::string& kind) {
  return kind == "frame" || kind == "file" || kind == "file+frame" || kind == "root";
}

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

}  // namespace

TEST(BundleImages, ListNamesWhatTheGeneratorDraws) {
  // The list says what the game loads and the checks below walk it: a picture the generator draws
  // but the list lacks goes unchecked, one the list names but the generator lacks is missing.
  std::set<std::string> listed, names;
  for (const auto& row : readManifest()) {
    EXPECT_TRUE(names.insert(row.name).second) << "listed twice: " << row.name;
    if (isImageKind(row.kind)) listed.insert(row.kind + " " + row.name);
  }
  std::set<std::string> generated;
  for (const assetgen::ImageEntry& entry : assetgen::imageCatalogue())
    generated.insert(manifestKind(entry.place) + " " + entry.name);
  for (const assetgen::Dog& dog : assetgen::dogCatalogue())  // the skeletons' atlas pages
    for (const char* name : {dog.treatmentName, dog.selectionName})
      generated.insert("file " + std::string(name) + ".png");
  ASSERT_FALSE(listed.empty()) << "the list has no images";
  EXPECT_EQ(onlyIn(listed, generated), std::vector<std::string>{}) << "listed, not drawn (or not there)";
  EXPECT_EQ(onlyIn(generated, listed), std::vector<std::string>{}) << "drawn, not listed (or not there)";
}

TEST(BundleImages, LooseFilesAreInBothDeviceFoldersAtTheirScale) {
  std::vector<std::string> errors;
  for (const auto& row : readManifest()) {
    if (row.kind != "file" && row.kind != "file+frame") continue;
    const ImageSize phone = imageFileSize(kBundle + "/iphone/" + row.name);
    const ImageSize tablet = imageFileSize(kBundle + "/ipad/" + row.name);
    if (!phone.ok() || !tablet.ok()) {
      errors.push_back(row.name + ": missing or unreadable in a device folder");
      continue;
    }
    if (!(tablet.width == 2 * phone.width && tablet.height == 2 * phone.height) && !isScreenPair(phone, tablet))
      errors.push_back(row.name + ": the \"ipad\" copy is not twice the \"iphone\" one");
    // A copy at the root would hide both device copies.
    if (fs::exists(kBundle + "/" + row.name)) errors.push_back(row.name + ": also at the bundle root");
  }
  EXPECT_TRUE(errors.empty()) << joined(errors);
}

TEST(BundleImages, FramesAreInExactlyOneSheetInsideItsTexture) {
  for (const char* device : kDevices) {
    SCOPED_TRACE(device);
    std::vector<std::string> errors;
    const Sheet first = readSheet(device, "pc_work0", errors);
    const Sheet second = readSheet(device, "pc_work1", errors);
    size_t listedFrames = 0;
    for (const auto& row : readManifest()) {
      if (row.kind == "frame" || row.kind == "file+frame") ++listedFrames;
      const bool in0 = first.frames.count(row.name) > 0, in1 = second.frames.count(row.name) > 0;
      if (row.kind == "frame" && in0 == in1) errors.push_back(row.name + ": not in exactly one sheet");
      if (row.kind == "file+frame" && !(in1 && !in0)) errors.push_back(row.name + ": not a frame of pc_work1");
      if (row.kind != "frame" && row.kind != "file+frame" && (in0 || in1))
        errors.push_back(row.name + ": a frame although it is listed as " + row.kind);
    }
    EXPECT_TRUE(errors.empty()) << joined(errors);
    // No frame the list does not name.
    EXPECT_EQ(first.frames.size() + second.frames.size(), listedFrames);
  }
}

TEST(BundleImages, FramesDoubleFromPhoneToTablet) {
  std::vector<std::string> errors;
  for (const char* sheet : {"pc_work0", "pc_work1"}) {
    const Sheet phone = readSheet("iphone", sheet, errors);
    const Sheet tablet = readSheet("ipad", sheet, errors);
    for (const auto& [name, p] : phone.frames) {
      const auto t = tablet.frames.find(name);
      if (t == tablet.frames.end()) {
        errors.push_back(name + ": only in the \"iphone\" sheet");
        continue;
      }
      const ImageSize ps{p.w, p.h}, ts{t->second.w, t->second.h};
      if (!(ts.width == 2 * ps.width && ts.height == 2 * ps.height) && !isScreenPair(ps, ts))
        errors.push_back(name + ": the \"ipad\" frame is not twice the \"iphone\" one");
    }
  }
  EXPECT_TRUE(errors.empty()) << joined(errors);
}

TEST(BundleImages, RootImagesExistWithTwiceTheirPixelsAt2x) {
  std::vector<std::string> errors;
  for (const auto& row : readManifest()) {
    if (row.kind != "root") continue;
    const ImageSize size = imageFileSize(kBundle + "/" + row.name);
    if (!size.ok()) {
      errors.push_back(row.name + ": missing or unreadable at the root");
      continue;
    }
    const auto at = row.name.find("@2x.png");
    if (at == std::string::npos) continue;
    const ImageSize base = imageFileSize(kBundle + "/" + row.name.substr(0, at) + ".png");
    if (base.ok() && !(size.width == 2 * base.width && size.height == 2 * base.height))
      errors.push_back(row.name + ": not twice its 1x twin");
  }
  EXPECT_TRUE(errors.empty()) << joined(errors);
}

TEST(BundleImages, LayoutSizesHold) {
  // Sizes that placement code depends on, in "iphone/" points.
  struct Case {
    const char* name;
    int width, height;  // 0: only "at most" checks below apply
  };
  const Case cases[] = {
      {"pc_work_tiles.png", 320, 480},       {"pc_intro_bg.png", 320, 480},
      {"pc_choose_bg.png", 320, 480},        {"pc_work_xray_bg_merged.png", 320, 480},
      {"ear_inner_back.png", 320, 480},
  };
  for (const Case& c : cases) {
    const ImageSize s = imageFileSize(kBundle + "/iphone/" + c.name);
    EXPECT_EQ(s.width, c.width) << c.name;
    EXPECT_EQ(s.height, c.height) << c.name;
  }
  // The scenes' backdrops in "ipad" serve the tablet (384x512 points) and the 2x phones (320x568 at
  // their tallest): centred, they must cover both, or a screen shows black bands beside them.
  for (const char* name : {"pc_work_tiles.png", "pc_intro_bg.png", "pc_choose_bg.png", "pc_work_xray_bg_merged.png",
                           "ear_inner_back.png", "ear_inner_top.png"}) {
    const ImageSize s = imageFileSize(kBundle + "/ipad/" + name);
    EXPECT_EQ(s.width, 768) << name;
    EXPECT_EQ(s.height, 1136) << name;
  }
  // The photo's frame: copies of the white block, stretched to 0.9 of its size across on a phone
  // (1.8 on a tablet), hang from 4.5 points (18 on a tablet) inside the photo's right and bottom
  // edges; they must reach those edges, or a strip of the picture shows outside the frame.
  const ImageSize block = imageFileSize(kBundle + "/iphone/9. Present/white_block.png");
  EXPECT_EQ(block.width, block.height);
  EXPECT_GE(0.9 * block.width, 4.5);
  EXPECT_GE(1.8 * block.width, 18.0);

  // The magnifier keeps its rectangle when its texture changes: all close-ups share one size.
  std::set<std::pair<int, int>> magnifier;
  for (const auto& row : readManifest())
    for (const char* prefix : {"pc_work_mag_mouth_", "pc_work_mag_paws_", "pc_work_mag_spot_"})
      if (row.kind == "file" && row.name.rfind(prefix, 0) == 0 && row.name.find("clippers") == std::string::npos &&
          row.name.find("tuft") == std::string::npos) {
        const ImageSize s = imageFileSize(kBundle + "/iphone/" + row.name);
        magnifier.insert({s.width, s.height});
      }
  EXPECT_EQ(magnifier.size(), 1u);
  EXPECT_EQ(imageFileSize(kBundle + "/iphone/pc_work_mag_paws_clippers_open_right.png").width,
            imageFileSize(kBundle + "/iphone/pc_work_mag_paws_clippers_closed_right.png").width);
}

namespace {

cairo_status_t appendPng(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The filter byte that starts each row of a non-interlaced 8-bit PNG.
std::vector<int> rowFilters(const std::string& png, int bytesPerPixel) {
  std::string idat;
  std::uint32_t width = 0, height = 0;
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const auto* p = reinterpret_cast<const unsigned char*>(png.data() + at);
    const std::uint32_t length = (p[0] << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
    const std::string type = png.substr(at + 4, 4);
    if (type == "IHDR") {
      width = (p[8] << 24) | (p[9] << 16) | (p[10] << 8) | p[11];
      height = (p[12] << 24) | (p[13] << 16) | (p[14] << 8) | p[15];
    }
    if (type == "IDAT") idat += png.substr(at + 8, length);
    at += 12 + length;
  }
  const std::size_t stride = std::size_t(width) * bytesPerPixel + 1;
  std::vector<unsigned char> raw(stride * height);
  uLongf rawSize = raw.size();
  if (uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(idat.data()), idat.size()) != Z_OK ||
      rawSize != raw.size())
    return {};
  std::vector<int> filters;
  for (std::uint32_t y = 0; y < height; ++y) filters.push_back(raw[y * stride]);
  return filters;
}

}  // namespace

TEST(GeneratorPng, HoldsTheDrawnPixelsInUnfilteredRows) {
  const struct {
    cairo_format_t format;
    int bytesPerPixel;
  } cases[] = {{CAIRO_FORMAT_ARGB32, 4}, {CAIRO_FORMAT_RGB24, 3}};
  for (const auto& c : cases) {
    // Soft edges and a gradient: half-transparent pixels whose straight colours must survive.
    cairo_surface_t* surface = cairo_image_surface_create(c.format, 61, 40);
    cairo_t* cr = cairo_create(surface);
    cairo_pattern_t* ramp = cairo_pattern_create_linear(0, 0, 61, 40);
    cairo_pattern_add_color_stop_rgba(ramp, 0, 0.9, 0.2, 0.1, 1);
    cairo_pattern_add_color_stop_rgba(ramp, 1, 0.1, 0.4, 0.8, 0.3);
    cairo_set_source(cr, ramp);
    cairo_arc(cr, 30, 20, 17.5, 0, 6.3);
    cairo_fill(cr);
    cairo_pattern_destroy(ramp);
    cairo_destroy(cr);
    std::string drawn;
    ASSERT_EQ(cairo_surface_write_to_png_stream(surface, appendPng, &drawn), CAIRO_STATUS_SUCCESS);
    const std::string written = assetgen::encodeImage(surface, "picture.png");
    cairo_surface_destroy(surface);

    const std::vector<unsigned char> expected = decodeRgba(drawn), pixels = decodeRgba(written);
    ASSERT_FALSE(pixels.empty()) << c.bytesPerPixel;
    EXPECT_TRUE(pixels == expected) << c.bytesPerPixel << " bytes a pixel: not the pixels cairo drew";
    EXPECT_EQ(rowFilters(written, c.bytesPerPixel), std::vector<int>(40, 0)) << c.bytesPerPixel;
  }
}
