// What the sliding and the menu advert do with a new configuration section: the previous section
// is emptied and released, the new one kept, and every item gets a hidden placeholder tile
// (anchor (0.5, 1), at (visible width x 0.5, 0)) and starts its image.
#pragma once

class QFAppSection;

namespace canvas {
class CCNode;
}

namespace qf {

// held is the advert's retained section member. With a parent, each tile is added to it at z 100
// with the image tag; otherwise the tiles are held by their items only.
void loadAdvertSection(QFAppSection*& held, QFAppSection* newSection, const char* placeholder, float visibleWidth,
                       canvas::CCNode* parent);

}  // namespace qf
