// The art over the whole image catalogue: every drawing registered names a picture that exists,
// the registry has no duplicates, every picture has a drawing of its own, and no picture letters
// a file name or its own name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "assetgen/ImageCatalogue.h"
#include "assetgen/LabelFont.h"
#include "assetgen/Painter.h"
#include "assetgen/art/ArtKit.h"
#include "assetgen/art/ArtRegistry.h"
#include "assetgen/art/IconSet.h"

using namespace assetgen;

namespace {

class ArtCatalogue : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    font = new LabelFont;
    icons = new art::IconSet;
    ASSERT_TRUE(font->load(PAWCLINIC_LABEL_FONT));
    ASSERT_TRUE(icons->load(PAWCLINIC_ICON_DIR)) << icons->error();
    art::bindResources(icons, font);
  }
  static void TearDownTestSuite() {
    art::bindResources(nullptr, nullptr);
    delete icons;
    delete font;
  }
  static LabelFont* font;
  static art::IconSet* icons;
};

LabelFont* ArtCatalogue::font = nullptr;
art::IconSet* ArtCatalogue::icons = nullptr;

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

}  // namespace

TEST_F(ArtCatalogue, EveryDrawingNamesAPictureOnce) {
  const art::ArtRegistry& registry = art::artRegistry();
  EXPECT_EQ(registry.problems(), "");
  std::set<std::string> pictures = {"lw_cornerad_placeholder.png"};  // the framework's own picture
  for (const ImageEntry& entry : imageCatalogue()) pictures.insert(entry.name);
  for (const std::string& name : registry.names()) EXPECT_TRUE(pictures.count(name)) << "no picture " << name;
  for (const std::string& pattern : registry.patterns()) {
    const std::string head = pattern.substr(0, pattern.find('*')), tail = pattern.substr(pattern.find('*') + 1);
    const bool used = std::any_of(pictures.begin(), pictures.end(), [&](const std::string& p) {
      return p.size() > head.size() + tail.size() && p.compare(0, head.size(), head) == 0 &&
             p.compare(p.size() - tail.size(), tail.size(), tail) == 0;
    });
    EXPECT_TRUE(used) << "the pattern " << pattern << " matches no picture";
  }
}

TEST_F(ArtCatalogue, EveryPictureHasADrawing) {
  // Nothing is painted as a generic shape: each picture the bundle holds is drawn for itself.
  std::vector<std::string> undrawn;
  std::vector<std::string> names = {"lw_cornerad_placeholder.png"};  // the framework's own picture
  for (const ImageEntry& entry : imageCatalogue()) names.push_back(entry.name);
  for (const std::string& name : names)
    if (!hasDrawing(name)) undrawn.push_back(name);
  EXPECT_TRUE(undrawn.empty()) << "not drawn: " << ::testing::PrintToString(undrawn);
}

TEST_F(ArtCatalogue, NoPictureLettersAFileNameOrItsOwnName) {
  std::vector<std::string> errors;
  art::takeDrawnTexts();
  for (const ImageEntry& entry : imageCatalogue()) {
    int w = 0, h = 0;
    pixelSize(entry, kPhone, w, h);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    paintImage(cr, entry, w, h);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    const std::string own = lower(shortName(entry.name));
    for (const std::string& text : art::takeDrawnTexts()) {
      const std::string t = lower(text);
      if (t.find('_') != std::string::npos || t.find(".png") != std::string::npos || t.find(own) != std::string::npos)
        errors.push_back(entry.name + " letters \"" + text + "\"");
    }
  }
  EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
  EXPECT_FALSE(art::hadMissingIcon()) << "a drawing asked for an icon the set does not have";
}

TEST_F(ArtCatalogue, LetteringIsChecked) {
  // The check above would pass vacuously if nothing were ever logged: the selection's bones do
  // letter the dogs' names.
  art::takeDrawnTexts();
  for (const ImageEntry& entry : imageCatalogue())
    if (entry.name == "pc_choose_dog_bone_molly.png") {
      cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, entry.width, entry.height);
      cairo_t* cr = cairo_create(surface);
      paintImage(cr, entry, entry.width, entry.height);
      cairo_destroy(cr);
      cairo_surface_destroy(surface);
    }
  EXPECT_EQ(art::takeDrawnTexts(), std::vector<std::string>{"Molly"});
}
