// The sixteen dog skeletons decipher through the engine's skeleton-file reader, parse, share one
// template, carry every name the game asks for, and find every region they name in their atlas,
// whose pages exist in both device folders.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "BuildPaths.h"
#include "BundleFiles.h"
#include "engine/base/CCPoolStack.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/support/ZipUtils.h"
#include "extensions/rig/RigExtension.h"
#include "host/foundation/Bundle.h"
#include "pawclinic/AssetKey.h"

using namespace bundletest;
using Json = nlohmann::json;

namespace {

// One named rectangle of an atlas page, as the xy and size lines give it.
struct AtlasRegion {
  std::string name;
  Rect rect;
};

// A single-page atlas: the page's image file name and its regions in file order.
struct Atlas {
  std::string page;
  std::vector<AtlasRegion> regions;
  // Linear search that returns the first region with that name, or nullptr when none matches; it
  // points into `regions`, so it is only valid while the atlas is unchanged.
  const AtlasRegion* find(const std::string& name) const {
    for (const auto& r : regions)
      if (r.name == name) return &r;
    return nullptr;
  }
};

std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  const auto e = s.find_last_not_of(" \t\r");
  // A line of only spaces, tabs or carriage returns gives npos for both ends and becomes an empty
  // string, which the reader treats as the blank line that ends a page.
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Reads an atlas line by line by position, the way the runtime does: a page header of four lines,
// then regions of seven lines (name, rotate, xy, size, orig, offset, index) until an empty line.
bool readAtlas(const std::string& text, Atlas& out, std::string& error) {
  // Splits on '\n' and trims each line, so "\r\n" endings and indented key lines read the same as
  // plain ones.
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(trim(line));
      line.clear();
    } else {
      line += c;
    }
  }
  // A last line without a trailing newline is kept; a trailing newline adds no empty line.
  if (!line.empty()) lines.push_back(trim(line));
  size_t i = 0;
  // Reads "key: value" at the current line and advances only on a match; on a mismatch it sets
  // `error` and returns a marker that no comparison below accepts and that sscanf cannot parse, so
  // the caller fails without reading on.
  auto value = [&](const char* key) -> std::string {
    if (i >= lines.size() || lines[i].rfind(std::string(key) + ":", 0) != 0) {
      error = std::string("expected ") + key + " at line " + std::to_string(i + 1);
      return "\x01";
    }
    const std::string& l = lines[i++];
    return trim(l.substr(l.find(':') + 1));
  };
  if (lines.empty()) return error = "empty", false;
  // The page header's first line is the image name; the next three must be exactly these values,
  // so any other format, filter or repeat setting rejects the atlas.
  out.page = lines[i++];
  if (value("format") != "RGBA8888" || value("filter") != "Linear,Linear" || value("repeat") != "none") return false;
  // Each region is a name line followed by six keyed lines in fixed order; a key out of place
  // fails through `value`.
  while (i < lines.size() && !lines[i].empty()) {
    AtlasRegion r;
    r.name = lines[i++];
    if (value("rotate") != "false") return false;
    int ox = 0, oy = 0, ow = 0, oh = 0, index = 0;
    const std::string xy = value("xy"), size = value("size"), orig = value("orig"), offset = value("offset");
    // A failing key has already set `error`; a parse failure of a well-keyed value leaves it as it
    // was, so the region name is appended to whatever it holds.
    if (std::sscanf(xy.c_str(), "%d, %d", &r.rect.x, &r.rect.y) != 2 ||
        std::sscanf(size.c_str(), "%d, %d", &r.rect.w, &r.rect.h) != 2 ||
        std::sscanf(orig.c_str(), "%d, %d", &ow, &oh) != 2 || std::sscanf(offset.c_str(), "%d, %d", &ox, &oy) != 2 ||
        std::sscanf(value("index").c_str(), "%d", &index) != 1)
      return error += " (in region " + r.name + ")", false;
    // orig equal to size with a zero offset means the region was not trimmed; the check only needs
    // the pixel rectangle, which holds only for untrimmed regions.
    if (ow != r.rect.w || oh != r.rect.h || ox != 0 || oy != 0) return error = r.name + ": trimmed", false;
    out.regions.push_back(r);
  }
  // After the blank line only blank lines may follow; any further text would be another page,
  // which this reader rejects.
  for (; i < lines.size(); ++i)
    if (!lines[i].empty()) return error = "a second page", false;
  return true;
}

// "qf9/DoggyX.qf9" -> "DoggyX"
std::string stem(const std::string& skeleton) {
  const auto slash = skeleton.find('/');
  // For "qf9/DoggyX.qf9": slash is 3, the dot 10, so substr(4, 6) gives "DoggyX". With no slash,
  // npos + 1 wraps to 0 and the stem starts at the beginning.
  return skeleton.substr(slash + 1, skeleton.find('.') - slash - 1);
}

std::set<std::string> keysOf(const Json& object) {
  std::set<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.insert(it.key());
  return keys;
}

std::set<std::string> namesOf(const Json& array) {
  std::set<std::string> names;
  // Every element must have a "name"; `at` throws otherwise.
  for (const auto& e : array) names.insert(e.at("name").get<std::string>());
  return names;
}

// Animation names checked in every skeleton, each required to exist and to have a key after time
// zero.
const char* const kAnimations[] = {"Blinking", "Blinking_twice", "Barking", "Barking_twice", "Sad", "sleepy",
                                   "sleepy idle", "Tongue out", "Tickles", "present reaction", "Angry"};

// The largest key time of an animation.
double lastKey(const Json& animation) {
  // Walks group, then target, then timeline, then key; keys without "time" count as 0, so an
  // animation with no keyed time, or neither group, yields 0.
  double last = 0;
  for (const char* group : {"bones", "slots"}) {
    if (!animation.contains(group)) continue;
    for (const auto& target : animation[group])
      for (const auto& timeline : target)
        for (const auto& k : timeline) last = std::max(last, k.value("time", 0.0));
  }
  return last;
}

class BundleSkeletons : public ::testing::Test {
 protected:
  void SetUp() override {
    // A pool is pushed before anything the engine may put in it, and purged in TearDown.
    canvas::CCPoolStack::sharedPoolStack()->push();
    host::Bundle::setMainPath(kBundle);
    // The four key parts are set before any read so `rigReadFile` can decipher; TearDown sets each
    // back to 0 so this key does not stay set after the fixture.
    for (int i = 0; i < 4; ++i) canvas::ccSetCCZKeyPart(i, pawclinic::kAssetKey[i]);
  }
  void TearDown() override {
    canvas::CCFileUtils::purgeFileUtils();
    canvas::CCPoolStack::purgePoolStack();
    host::Bundle::setMainPath("");
    for (int i = 0; i < 4; ++i) canvas::ccSetCCZKeyPart(i, 0);
  }
  // A bundle skeleton as the game reads it: found in the bundle and deciphered.
  static std::string deciphered(const std::string& name) {
    int size = 0;
    // A null result becomes an empty string, which neither equals the plain document nor parses.
    char* data = rigReadFile(name.c_str(), &size);
    std::string text = data ? std::string(data, size_t(size)) : std::string();
    rigFree(data);
    return text;
  }
  // Parsing without exceptions returns a discarded value on bad input; every caller asserts
  // `is_discarded()` is false before use.
  static Json document(const std::string& name) { return Json::parse(deciphered(name), nullptr, false); }
};

}  // namespace

TEST_F(BundleSkeletons, EveryFileDeciphersToItsPlainDocument) {
  for (const auto& row : readManifest()) {
    if (row.kind != "skeleton") continue;
    SCOPED_TRACE(row.name);
    const std::string plain = readFile(std::string(testsupport::build::kSkeletonDir) + "/" + stem(row.name) + ".json");
    ASSERT_FALSE(plain.empty());
    // The stored bytes must differ from the plain JSON while deciphering them must give it back
    // exactly.
    EXPECT_NE(readFile(kBundle + "/" + row.name), plain) << "stored in the clear";
    EXPECT_EQ(deciphered(row.name), plain);
  }
}

TEST_F(BundleSkeletons, EverySkeletonFindsItsRegionsInBothAtlases) {
  int skeletons = 0;
  for (const auto& row : readManifest()) {
    if (row.kind != "skeleton") continue;
    ++skeletons;
    const std::string name = stem(row.name);
    SCOPED_TRACE(name);
    const Json doc = document(row.name);
    ASSERT_FALSE(doc.is_discarded()) << "the skeleton document does not parse";
    for (const char* device : kDevices) {
      SCOPED_TRACE(device);
      Atlas atlas;
      std::string error;
      const std::string folder = kBundle + "/" + device + "/";
      // An ASSERT here ends the whole test at the first unreadable atlas, not just this device.
      ASSERT_TRUE(readAtlas(readFile(folder + name + ".atlas"), atlas, error)) << error;
      EXPECT_EQ(atlas.page, name + ".png");
      const ImageSize page = imageFileSize(folder + atlas.page);
      ASSERT_TRUE(page.ok());
      for (const auto& r : atlas.regions)
        EXPECT_TRUE(r.rect.x >= 0 && r.rect.y >= 0 && r.rect.x + r.rect.w <= page.width &&
                    r.rect.y + r.rect.h <= page.height)
            << r.name << " lies outside the page";
      // Regions must not share pixels, or one part would show a piece of another.
      for (size_t i = 0; i < atlas.regions.size(); ++i)
        for (size_t j = i + 1; j < atlas.regions.size(); ++j) {
          const auto &p = atlas.regions[i].rect, &q = atlas.regions[j].rect;
          // Rectangles are half-open: x 0 with width 10 and x 10 touch but do not overlap, since
          // 10 < 10 is false.
          EXPECT_FALSE(p.x < q.x + q.w && q.x < p.x + p.w && p.y < q.y + q.h && q.y < p.y + p.h)
              << atlas.regions[i].name << " and " << atlas.regions[j].name << " overlap";
        }
      // A missing region fails the whole skeleton read, so check every attachment of every skin.
      for (const auto& [skin, slots] : doc.at("skins").items())
        for (const auto& [slot, attachments] : slots.items())
          for (const auto& [key, a] : attachments.items()) {
            // An attachment without "type" counts as a region; one without "name" is looked up
            // under its key.
            EXPECT_EQ(a.value("type", "region"), "region");
            EXPECT_NE(atlas.find(a.value("name", key)), nullptr) << skin << "/" << slot << "/" << key;
          }
    }
  }
  // Exactly sixteen skeleton rows must be in the manifest.
  EXPECT_EQ(skeletons, 16);
}

TEST_F(BundleSkeletons, TheGameFindsEveryNameItAsksFor) {
  for (const auto& row : readManifest()) {
    if (row.kind != "skeleton") continue;
    SCOPED_TRACE(row.name);
    const Json doc = document(row.name);
    ASSERT_FALSE(doc.is_discarded());
    const std::set<std::string> bones = namesOf(doc["bones"]), slots = namesOf(doc["slots"]);
    for (const char* b : {"Left pupil", "Right pupil"}) EXPECT_TRUE(bones.count(b)) << b;
    for (const char* s : {"L white area", "R white area", "neck bit"}) EXPECT_TRUE(slots.count(s)) << s;
    EXPECT_TRUE(doc["skins"]["default"]["L white area"].contains("Left eye/Sick white area"));
    EXPECT_TRUE(doc["skins"]["default"]["R white area"].contains("Right eye/Sick white area"));
    for (const char* a : kAnimations) {
      ASSERT_TRUE(doc["animations"].contains(a)) << a;
      // A one-shot ends, and sends the end event the game waits for, only after time has passed.
      EXPECT_GT(lastKey(doc["animations"][a]), 0.0) << a;
    }
    // A skin only changes a slot under the name of the slot's setup attachment.
    std::map<std::string, std::string> setup;
    // A slot without a setup attachment maps to "", which no skin entry is expected to carry.
    for (const auto& s : doc["slots"]) setup[s["name"]] = s.value("attachment", "");
    for (const char* skin : {"paw", "neck"}) {
      ASSERT_TRUE(doc["skins"].contains(skin)) << skin;
      int changes = 0;
      // `setup[slot]` inserts "" for a slot the setup list lacks, which then counts only if the
      // skin has an attachment named "".
      for (const auto& [slot, attachments] : doc["skins"][skin].items()) changes += attachments.contains(setup[slot]);
      EXPECT_GT(changes, 0) << "skin " << skin << " changes nothing";
    }
  }
}

TEST_F(BundleSkeletons, BonesSlotsAndAnimationsAreConsistent) {
  std::set<std::string> firstBones, firstSlots, firstSkins, firstAnimations;
  for (const auto& row : readManifest()) {
    if (row.kind != "skeleton") continue;
    SCOPED_TRACE(row.name);
    const Json doc = document(row.name);
    ASSERT_FALSE(doc.is_discarded());
    std::map<std::string, const Json*> bones;
    for (const auto& b : doc["bones"]) {
      if (b.contains("parent")) {
        // Bones are added in array order, so a parent must come earlier than its child to be
        // found.
        EXPECT_TRUE(bones.count(b["parent"])) << "parent after child: " << b["name"];
      }
      // Pointers into `doc` stay valid for this iteration, since `doc` outlives the map.
      bones[b["name"]] = &b;
    }
    std::set<std::string> slotNames;
    for (const auto& s : doc["slots"]) {
      EXPECT_TRUE(bones.count(s["bone"])) << s["name"];
      // Only the length of the colour string is checked, eight characters; an absent colour passes
      // through the default.
      EXPECT_EQ(s.value("color", "ffffffff").size(), 8u);
      slotNames.insert(s["name"]);
    }
    for (const auto& [name, a] : doc["animations"].items()) {
      if (a.contains("bones"))
        for (const auto& [bone, timelines] : a["bones"].items()) {
          EXPECT_TRUE(bones.count(bone)) << name << ": " << bone;
          for (const auto& [kind, keys] : timelines.items()) {
            // Bone timelines may only rotate, translate or scale; slot timelines only recolour or
            // switch attachments.
            EXPECT_TRUE(kind == "rotate" || kind == "translate" || kind == "scale") << kind;
          }
        }
      if (a.contains("slots"))
        for (const auto& [slot, timelines] : a["slots"].items()) {
          EXPECT_TRUE(slotNames.count(slot)) << name << ": " << slot;
          for (const auto& [kind, keys] : timelines.items()) {
            EXPECT_TRUE(kind == "color" || kind == "attachment") << kind;
          }
        }
    }
    // The pupils' parents are turned a quarter turn, and the eye whites leave them room to move.
    for (const char* pupil : {"Left pupil", "Right pupil"}) {
      double turn = 0;
      // Sums rotations from the pupil up through every ancestor; a missing pupil inserts nullptr
      // and leaves the turn at 0, which fails.
      for (const Json* b = bones[pupil]; b; b = b->contains("parent") ? bones[(*b)["parent"]] : nullptr)
        turn += b->value("rotation", 0.0);
      // A total of 450 gives 90 and passes; -270 gives -270 from fmod and fails.
      EXPECT_EQ(std::fmod(turn, 360.0), 90.0) << pupil;
    }
    const Json& skin = doc["skins"]["default"];
    const double white = skin["L white area"]["Left eye/White area"]["width"];
    const double pupil = skin["L pupil"]["pupil"]["width"];
    // White width 60 and pupil width 30 give 30 - 15 = 15, over the required 10.
    EXPECT_GE(white / 2 - pupil / 2, 10.0);
    // One template for all sixteen.
    const std::set<std::string> b = namesOf(doc["bones"]), s = slotNames, k = keysOf(doc["skins"]),
                                a = keysOf(doc["animations"]);
    // The first skeleton read sets the reference sets; each later one must match all four exactly.
    if (firstBones.empty()) {
      firstBones = b, firstSlots = s, firstSkins = k, firstAnimations = a;
    } else {
      EXPECT_EQ(b, firstBones);
      EXPECT_EQ(s, firstSlots);
      EXPECT_EQ(k, firstSkins);
      EXPECT_EQ(a, firstAnimations);
    }
  }
}
