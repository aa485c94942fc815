// Thumbnails on a checkerboard (so transparency shows), with the name and where the image lives:
// "S0"/"S1" sheet frames, "F" device-folder files, "F+S1" both, "R" bundle root.
#include "assetgen/ContactSheet.h"

#include <algorithm>
#include <string>
#include <vector>

#include "assetgen/ImageCatalogue.h"
#include "assetgen/ImageFile.h"
#include "assetgen/Painter.h"

namespace assetgen {
namespace {

// Each cell is 150 px square with a 120 px thumbnail box. Ten columns by eight rows gives 80
// images a page, and a full page is 1500 by 1200 pixels.
constexpr int kCell = 150, kThumb = 120, kColumns = 10, kRows = 8;

const char* placeTag(Place p) {
  switch (p) {
    case Place::Sheet0: return "S0";
    case Place::Sheet1: return "S1";
    case Place::Files: return "F";
    case Place::FilesAndSheet1: return "F+S1";
    case Place::Root: return "R";
  }
  // Reached only for a value outside the five places; the caption then starts with an empty tag.
  return "";
}

void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  // Squares are 8 px, alternating by the parity of column plus row. The clip trims the last
  // partial square at the right and bottom edges.
  for (int j = 0; j * 8 < h; ++j)
    for (int i = 0; i * 8 < w; ++i) {
      const double shade = (i + j) % 2 ? 0.82 : 0.92;
      cairo_set_source_rgb(cr, shade, shade, shade);
      cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
      cairo_fill(cr);
    }
  cairo_restore(cr);
}

// A root image drawn like a device-folder file, so "@2x" twins show at the size of their base.
ImageEntry asPhoneImage(const ImageEntry& s) {
  ImageEntry copy = s;
  copy.place = Place::Files;
  return copy;
}

}  // namespace

bool writeContactSheets(BundleOutput& previews, const ImageGenerator& images, const LabelFont& font) {
  const std::vector<ImageEntry>& list = imageCatalogue();
  const int perPage = kColumns * kRows;
  bool ok = true;
  // The catalogue is paged in runs of 80. For example, 170 images give pages of 80, 80 and 10,
  // named contact-sheet-1 to contact-sheet-3.
  for (size_t first = 0, page = 1; first < list.size(); first += perPage, ++page) {
    const size_t count = std::min<size_t>(perPage, list.size() - first);
    // Rounds up, so a last page of 10 thumbnails is one row, 150 px tall, instead of a full 1200
    // px.
    const int rows = int((count + kColumns - 1) / kColumns);
    // RGB24 has no alpha, so the page is painted white first. Transparency shows only through the
    // checkerboard.
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kColumns * kCell, rows * kCell);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    for (size_t i = 0; i < count; ++i) {
      const ImageEntry& entry = list[first + i];
      const double x = double(i % kColumns) * kCell, y = double(i / kColumns) * kCell;
      const double boxX = x + (kCell - kThumb) / 2.0, boxY = y + 4;
      checkerboard(cr, boxX, boxY, kThumb, kThumb);
      // Drawn at the tablet's 2x, so that small pictures show their detail.
      cairo_surface_t* thumb = images.render(asPhoneImage(entry), kTablet);
      const int w = cairo_image_surface_get_width(thumb), h = cairo_image_surface_get_height(thumb);
      // The scale never enlarges, because it is capped at 1. For example, a 240 by 60 render gives
      // k = 0.5, a 120 by 30 thumbnail centred 45 px down in its box.
      const double k = std::min({1.0, double(kThumb) / w, double(kThumb) / h});
      cairo_save(cr);
      cairo_translate(cr, boxX + (kThumb - w * k) / 2, boxY + (kThumb - h * k) / 2);
      cairo_scale(cr, k, k);
      cairo_set_source_surface(cr, thumb, 0, 0);
      cairo_paint(cr);
      cairo_restore(cr);
      cairo_surface_destroy(thumb);
      const std::string caption = std::string(placeTag(entry.place)) + "  " + shortName(entry.name);
      // The caption is centred under the thumbnail, at most the cell width less 6 px, at size 9.
      letter(cr, font, caption, x + kCell / 2.0, y + kThumb + 14, kCell - 6, 9);
    }
    cairo_destroy(cr);
    const std::string png = encodeImage(sheet, "sheet.png");
    cairo_surface_destroy(sheet);
    // The write runs before ok is combined, so a failed page does not stop later pages from being
    // written. An empty encoding counts as a failure and skips the write.
    ok = !png.empty() && previews.write("contact-sheet-" + std::to_string(page) + ".png", png) && ok;
  }
  return ok;
}

}  // namespace assetgen
