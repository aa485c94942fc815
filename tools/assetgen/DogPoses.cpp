// Setup-pose drawing: bone world transforms from the document (parents first), then every slot
// in draw order with its region cut from the page, mapped through attachment and bone.
#include "assetgen/DogPoses.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <vector>

#include <cairo.h>
#include <nlohmann/json.hpp>

#include "assetgen/DogCatalogue.h"
#include "assetgen/ImageFile.h"
#include "assetgen/Painter.h"

namespace assetgen {
namespace {

using Json = nlohmann::json;
constexpr double kDegrees = 3.14159265358979323846 / 180;

struct World {
  double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  double a = 1, b = 0, c = 0, d = 1;  // x' = a x + b y, y' = c x + d y
};

struct Region {
  int x = 0, y = 0, w = 0, h = 0;
};

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Region rectangles of an atlas written by this generator (one page, fixed line order).
std::map<std::string, Region> readRegions(const std::string& text) {
  std::map<std::string, Region> regions;
  std::istringstream in(text);
  std::string line, name;
  for (int i = 0; i < 4; ++i) std::getline(in, line);  // the page header
  while (std::getline(in, name) && !name.empty()) {
    Region r;
    std::string rotate, xy, size, rest;
    std::getline(in, rotate);
    std::getline(in, xy);
    std::getline(in, size);
    for (int i = 0; i < 3; ++i) std::getline(in, rest);
    std::sscanf(xy.c_str(), " xy: %d, %d", &r.x, &r.y);
    std::sscanf(size.c_str(), " size: %d, %d", &r.w, &r.h);
    regions[name] = r;
  }
  return regions;
}

std::map<std::string, World> setupPose(const Json& doc) {
  std::map<std::string, World> bones;
  for (const Json& b : doc["bones"]) {
    World w;
    const double x = b.value("x", 0.0), y = b.value("y", 0.0);
    w.rotation = b.value("rotation", 0.0);
    w.scaleX = b.value("scaleX", 1.0);
    w.scaleY = b.value("scaleY", 1.0);
    if (b.contains("parent")) {
      const World& p = bones[b["parent"].get<std::string>()];
      w.x = p.a * x + p.b * y + p.x;
      w.y = p.c * x + p.d * y + p.y;
      w.rotation += p.rotation;
      w.scaleX *= p.scaleX;
      w.scaleY *= p.scaleY;
    } else {
      w.x = x;
      w.y = y;
    }
    const double r = w.rotation * kDegrees;
    w.a = std::cos(r) * w.scaleX;
    w.b = -std::sin(r) * w.scaleY;
    w.c = std::sin(r) * w.scaleX;
    w.d = std::cos(r) * w.scaleY;
    bones[b["name"].get<std::string>()] = w;
  }
  return bones;
}

// Draws the dog with its feet at (originX, originY) on the picture, `scale` pixels per unit.
void drawDog(cairo_t* cr, const Json& doc, const std::map<std::string, Region>& regions, cairo_surface_t* page,
             double originX, double originY, double scale, bool treated) {
  const auto bones = setupPose(doc);
  const Json& skins = doc["skins"];
  for (const Json& slot : doc["slots"]) {
    if (!slot.contains("attachment")) continue;
    const std::string slotName = slot["name"];
    std::string key = slot["attachment"];
    if (treated && key.find("/White area") != std::string::npos) key.replace(key.find("/White area"), 11, "/Sick white area");
    const Json* attachment = nullptr;
    for (const char* skin : {"paw", "neck", "default"}) {
      if (!treated && std::string(skin) != "default") continue;
      if (skins.contains(skin) && skins[skin].contains(slotName) && skins[skin][slotName].contains(key)) {
        attachment = &skins[skin][slotName][key];
        break;
      }
    }
    if (!attachment) continue;
    const auto found = regions.find(attachment->value("name", key));
    if (found == regions.end()) continue;
    const Region& r = found->second;
    const World& bone = bones.at(slot["bone"].get<std::string>());
    const double w = attachment->value("width", 32.0), h = attachment->value("height", 32.0);
    const double turn = attachment->value("rotation", 0.0) * kDegrees;

    // Region pixels -> attachment space (y up, centred) -> bone -> picture (y down).
    cairo_matrix_t toLocal, attach, toBone, toPicture, m;
    cairo_matrix_init(&toLocal, w / r.w, 0, 0, -h / r.h, -w / 2, h / 2);
    cairo_matrix_init(&attach, std::cos(turn), std::sin(turn), -std::sin(turn), std::cos(turn),
                      attachment->value("x", 0.0), attachment->value("y", 0.0));
    cairo_matrix_init(&toBone, bone.a, bone.c, bone.b, bone.d, bone.x, bone.y);
    cairo_matrix_init(&toPicture, scale, 0, 0, -scale, originX, originY);
    cairo_matrix_multiply(&m, &toLocal, &attach);
    cairo_matrix_multiply(&m, &m, &toBone);
    cairo_matrix_multiply(&m, &m, &toPicture);
    cairo_save(cr);
    cairo_set_matrix(cr, &m);
    cairo_set_source_surface(cr, page, -r.x, -r.y);
    cairo_rectangle(cr, 0, 0, r.w, r.h);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

}  // namespace

bool writeDogPoses(BundleOutput& previews, const std::string& bundleDir, const std::string& skeletonDir,
                   const LabelFont& font) {
  // One column per dog: the treatment room's lying dog, then the selection room's sitting dog as
  // it is and with the "paw" and "neck" skins and the sick eye whites.
  struct Row {
    bool treatment;
    bool treated;
    double scale;  // picture pixels per skeleton unit
    int height;    // the row's height, its label included
    int below;     // from the dog's floor to the row's bottom
  };
  const Row rows[] = {
      {true, false, 0.45, 430, 64}, {false, false, 0.6, 380, 48}, {false, true, 0.6, 380, 48}};
  const int cell = 240;
  const auto& dogs = dogCatalogue();
  int height = 0;
  for (const Row& r : rows) height += r.height;
  cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cell * int(dogs.size()), height);
  cairo_t* cr = cairo_create(picture);
  cairo_set_source_rgb(cr, 0.85, 0.93, 0.9);
  cairo_paint(cr);
  bool ok = true;
  for (size_t i = 0; i < dogs.size(); ++i) {
    int top = 0;
    for (const Row& row : rows) {
      const std::string name = row.treatment ? dogs[i].treatmentName : dogs[i].selectionName;
      const Json doc = Json::parse(readText(skeletonDir + "/" + name + ".json"), nullptr, false);
      const auto regions = readRegions(readText(bundleDir + "/ipad/" + name + ".atlas"));
      cairo_surface_t* page =
          cairo_image_surface_create_from_png((bundleDir + "/ipad/" + name + ".png").c_str());
      if (doc.is_discarded() || regions.empty() || cairo_surface_status(page) != CAIRO_STATUS_SUCCESS) {
        std::cerr << "assetgen: cannot assemble " << name << " for the dog picture\n";
        ok = false;
      } else {
        const double x = cell * (i + 0.5), floor = top + row.height - row.below;
        drawDog(cr, doc, regions, page, x, floor, row.scale, row.treated);
        letter(cr, font, name + (row.treated ? " (paw, neck, sick eyes)" : ""), x, floor + row.below - 18,
               cell - 10, 12);
      }
      cairo_surface_destroy(page);
      top += row.height;
    }
  }
  cairo_destroy(cr);
  const std::string png = encodeImage(picture, "dogs.png");
  cairo_surface_destroy(picture);
  return ok && !png.empty() && previews.write("dogs.png", png);
}

}  // namespace assetgen
