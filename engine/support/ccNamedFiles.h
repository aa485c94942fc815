// File names that data files give for other files (a bitmap font's page image, a skeleton
// atlas's page images, a particle list's texture) are resolved inside the folder of the file
// that names them: such a name must be relative and must not climb out with "..".
#pragma once

#include <string>

namespace canvas {

// True for a non-empty relative name (either slash separates folders) without a ".." component.
bool ccIsNameInsideFolder(const std::string& name);

}  // namespace canvas
