// Where the build put what the tests run and read. The paths are compiled into BuildPaths.cpp
// alone: outside the test files' own compile commands, a test file compiles to the same object in
// every clone of the repository, so a clone in another folder takes it from the compiler cache.
#pragma once

namespace testsupport::build {

extern const char* const kSourceDir;      // the repository's folder
extern const char* const kBundleDir;      // the generated app bundle
extern const char* const kProgram;        // the program, in the bundle
extern const char* const kSkeletonDir;    // the plain skeleton documents the generator wrote
extern const char* const kPreviewDir;     // the generator's contact sheets
extern const char* const kAssetgen;       // the asset generator
extern const char* const kCipher;         // the asset cipher tool

}  // namespace testsupport::build
