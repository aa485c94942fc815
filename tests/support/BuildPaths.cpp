// The build's own paths, given to this file alone by its compile command.
#include "BuildPaths.h"

namespace testsupport::build {

const char* const kSourceDir = PAWCLINIC_SOURCE_DIR;
const char* const kBundleDir = PAWCLINIC_BUNDLE_DIR;
const char* const kProgram = PAWCLINIC_PROGRAM;
const char* const kSkeletonDir = PAWCLINIC_SKELETON_DIR;
const char* const kPreviewDir = PAWCLINIC_PREVIEW_DIR;
const char* const kAssetgen = PAWCLINIC_ASSETGEN;
const char* const kCipher = PAWCLINIC_CIPHER;

}  // namespace testsupport::build
