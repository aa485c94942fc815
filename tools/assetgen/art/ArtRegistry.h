// Which drawing makes which picture: drawings registered by the entry's exact name, or by a
// pattern with one "*" for numbered or per-coat families ("pc_intro_cloud_*.png"). Every picture
// of the catalogue needs one: the generator refuses to run while any is missing.
//
// Each group of pictures registers its drawings in its own file (TitleArt.cpp, ToolArt.cpp, ...)
// through one function named in ArtGroups.h; ArtRegistry.cpp calls them all. A name registered
// twice, or a pattern that two registrations share, is an error too. The generator reports both
// at start, before it writes anything (drawingProblems in ImageGenerator.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <cairo.h>

#include "assetgen/ImageEntry.h"

namespace assetgen::art {

// What a drawing is asked to draw.
struct ArtPiece {
  const ImageEntry& entry;
  double w, h;        // the picture's size in points; draw inside (0, 0, w, h)
  std::string match;  // what the pattern's "*" stood for ("2", "dalmatian"); empty for exact names
  // The device folder the picture is drawn for (not owned); null for root pictures and previews.
  // Only a drawing that must fit what the game draws at different sizes per folder looks at it.
  const Device* device = nullptr;

  // The "*" of a numbered family as a number (0 when it is not one).
  int number() const;
};

using Drawing = std::function<void(cairo_t* cr, const ArtPiece& piece)>;

class ArtRegistry {
 public:
  // An exact name, folder and extension included ("9. Present/trashcan.png").
  void add(const std::string& name, Drawing drawing);
  // A pattern with exactly one "*", matching one or more characters.
  void addPattern(const std::string& pattern, Drawing drawing);

  // The drawing for a name, or null; an exact name beats a pattern, a longer pattern beats a
  // shorter one. match receives what the pattern's "*" stood for.
  const Drawing* find(const std::string& name, std::string& match) const;

  // Every exact name and every pattern registered (tests check that each names a picture).
  std::vector<std::string> names() const;
  std::vector<std::string> patterns() const;

  // Registration mistakes (duplicates, patterns without one "*"), one a line; empty when none.
  const std::string& problems() const { return problems_; }

 private:
  struct Rule {
    std::string key;  // the name, or the pattern
    bool pattern;
    Drawing drawing;
  };
  std::vector<Rule> rules_;
  std::string problems_;
};

// Every group's drawings, registered once.
const ArtRegistry& artRegistry();

}  // namespace assetgen::art
