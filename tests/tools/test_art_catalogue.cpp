// The art over the whole image catalogue: every drawing registered names a picture that exists,
// the generator's start-up check stops on a picture without a drawing or a drawing registered
// twice, no picture letters a file name or its own name, and none shows a sign of poison or danger.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "assetgen/ImageCatalogue.h"
#include "assetgen/ImageGenerator.h"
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

// Paints the picture at that pixel size into a surface that is then dropped: the tests read what
// the drawing recorded (its texts, its icons), not its pixels.
void paintAndDrop(const ImageEntry& entry, int w, int h) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  paintImage(cr, entry, w, h);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

}  // namespace

TEST_F(ArtCatalogue, EveryDrawingNamesAPicture) {
  // The generator stops on a missing drawing but not on a stray one: a drawing left behind by a
  // renamed or removed picture would go unnoticed.
  const art::ArtRegistry& registry = art::artRegistry();
  std::set<std::string> pictures;
  for (const std::vector<ImageEntry>* list : {&imageCatalogue(), &frameworkImages()})
    for (const ImageEntry& entry : *list) pictures.insert(entry.name);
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

TEST(GeneratorStartCheck, NamesEachPictureWithoutADrawingAndEachDrawingRegisteredTwice) {
  // The bundle is built only when the real catalogue passes, so the check is tried on others.
  std::vector<ImageEntry> catalogue = imageCatalogue();
  EXPECT_EQ(drawingProblems(catalogue, art::artRegistry()), std::vector<std::string>{});

  ImageEntry undrawn = catalogue.front();
  undrawn.name = "pc_nothing_draws_this.png";
  catalogue.insert(catalogue.begin() + 1, undrawn);
  EXPECT_EQ(drawingProblems(catalogue, art::artRegistry()),
            std::vector<std::string>{"no drawing for pc_nothing_draws_this.png"});

  // A registry that draws one catalogue picture, twice, and a pattern twice: every other picture
  // and the framework's own are missing, then the two mistakes follow.
  art::ArtRegistry registry;
  const art::Drawing nothing = [](cairo_t*, const art::ArtPiece&) {};
  registry.add("pc_work_tiles.png", nothing);
  registry.add("pc_work_tiles.png", nothing);
  registry.addPattern("pc_intro_cloud_*.png", nothing);
  registry.addPattern("pc_intro_cloud_*.png", nothing);
  std::vector<ImageEntry> small;
  for (const ImageEntry& entry : imageCatalogue())
    if (entry.name == "pc_work_tiles.png" || entry.name == "pc_intro_cloud_1.png") small.push_back(entry);
  ASSERT_EQ(small.size(), 2u);
  small.push_back(undrawn);
  EXPECT_EQ(drawingProblems(small, registry),
            (std::vector<std::string>{"no drawing for pc_nothing_draws_this.png",
                                      "no drawing for lw_cornerad_placeholder.png",
                                      "the picture \"pc_work_tiles.png\" is drawn twice",
                                      "the pattern \"pc_intro_cloud_*.png\" is drawn twice"}));
}

TEST_F(ArtCatalogue, NoPictureLettersAFileNameOrItsOwnName) {
  std::vector<std::string> errors;
  art::takeDrawnTexts();
  for (const ImageEntry& entry : imageCatalogue()) {
    int w = 0, h = 0;
    pixelSize(entry, kPhone, w, h);
    paintAndDrop(entry, w, h);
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

TEST_F(ArtCatalogue, NoPictureShowsASignOfPoisonOrDanger) {
  // A vet's tools in a child's hands carry no skull. The set's own x-ray is a skull on film, so the
  // x-ray is drawn as a bone on film instead, wherever it stands.
  const std::set<std::string> danger = {"skull",       "skull-and-crossbones", "x-ray", "radioactive",
                                        "biohazard",   "coffin",               "headstone"};
  for (const std::string& name : danger) ASSERT_TRUE(icons->has(name)) << "the set has no " << name;
  std::vector<std::string> shown, errors;
  art::takeDrawnIcons();
  for (const std::vector<ImageEntry>* list : {&imageCatalogue(), &frameworkImages()})
    for (const ImageEntry& entry : *list) {
      int w = 0, h = 0;
      pixelSize(entry, kPhone, w, h);
      paintAndDrop(entry, w, h);
      for (const std::string& icon : art::takeDrawnIcons()) {
        shown.push_back(icon);
        if (danger.count(icon)) errors.push_back(entry.name + " shows \"" + icon + "\"");
      }
    }
  EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
  // The check is not vacuous: the tray's buttons do draw icons of the set.
  EXPECT_NE(std::find(shown.begin(), shown.end(), "stethoscope"), shown.end());
}

TEST_F(ArtCatalogue, LetteringIsChecked) {
  // The check above would pass vacuously if nothing were ever logged: the selection's bones do
  // letter the dogs' names.
  art::takeDrawnTexts();
  for (const ImageEntry& entry : imageCatalogue())
    if (entry.name == "pc_choose_dog_bone_molly.png") paintAndDrop(entry, entry.width, entry.height);
  EXPECT_EQ(art::takeDrawnTexts(), std::vector<std::string>{"Molly"});
}
