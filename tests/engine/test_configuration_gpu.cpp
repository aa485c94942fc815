// The GPU probe against the answers of the Mesa context it runs on.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/canvas.h"
#include "host/gl/OffscreenSurface.h"

using namespace canvas;

// Makes an 8x8 offscreen surface current so that GL calls have a context. Before probeGPU the
// configuration must report no GPU data. After the probe each stored entry must equal what the
// same context answers to direct glGetString and glGetIntegerv calls. Extension flags are compared
// with a substring search of the context's extension list, so the expectations follow whatever
// driver runs the test. A second probe must leave the values intact, and purgeConfiguration at the
// end keeps the probed state from reaching other tests.
TEST(ConfigurationGPU, ProbeStoresWhatTheDriverReports) {
  auto surface = host::createOffscreenSurface(8, 8);
  ASSERT_TRUE(surface);
  ASSERT_TRUE(surface->makeCurrent());
  CCConfiguration* conf = CCConfiguration::sharedConfiguration();
  EXPECT_EQ(conf->getMaxTextureSize(), 0);
  // An unset key reads back its default, which shows that nothing from the driver is stored yet.
  EXPECT_EQ(conf->getText("gl.renderer", "none"), std::string("none"));

  conf->probeGPU();
  EXPECT_EQ(std::string(conf->getText("gl.vendor", "")),
            reinterpret_cast<const char*>(glGetString(GL_VENDOR)));
  EXPECT_EQ(std::string(conf->getText("gl.renderer", "")),
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  EXPECT_EQ(std::string(conf->getText("gl.version", "")),
            reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  GLint maxSize = 0, maxUnits = 0, maxSamples = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &maxUnits);
  glGetIntegerv(0x8D57, &maxSamples);  // the multisample limit; a driver without it leaves 0
  // Discards any error flag the test's own direct queries raised, so that the later error check is
  // not tripped by them.
  glGetError();
  EXPECT_EQ(conf->getMaxTextureSize(), maxSize);
  EXPECT_EQ(conf->getNumber("gl.max_texture_size", -1), maxSize);
  EXPECT_EQ(conf->getNumber("gl.max_texture_units", -1), maxUnits);
  EXPECT_EQ(conf->getNumber("gl.max_samples_allowed", -1), maxSamples);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));  // no query error is left behind
  EXPECT_TRUE(conf->supportsNPOT());
  EXPECT_TRUE(conf->getBool("gl.supports_NPOT", false));

  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  struct Case {
    const char* key;
    const char* extension;
  } cases[] = {{"gl.supports_PVRTC", "GL_IMG_texture_compression_pvrtc"},
               {"gl.supports_BGRA8888", "GL_IMG_texture_format_BGRA888"},
               {"gl.supports_discard_framebuffer", "GL_EXT_discard_framebuffer"},
               {"gl.supports_vertex_array_object", "vertex_array_object"}};
  // Each flag must match a plain substring search; "vertex_array_object" has no prefix, so any
  // extension name containing it counts.
  for (const Case& c : cases)
    EXPECT_EQ(conf->getBool(c.key, false), std::strstr(extensions, c.extension) != nullptr) << c.key;

  conf->probeGPU();  // probing again refreshes the entries in place
  EXPECT_EQ(conf->getMaxTextureSize(), maxSize);
  CCConfiguration::purgeConfiguration();
}

TEST(Accelerometer, SamplesAreRotatedToTheInterfaceOrientation) {
  // The delegate keeps the last sample it received and counts its deliveries.
  struct Recorder : CCAccelerometerDelegate {
    void didAccelerate(CCAcceleration* a) override {
      last = *a;
      ++count;
    }
    CCAcceleration last;
    int count = 0;
  } recorder;
  // The interval set on the bridge is read back from the shared dispatcher, which shows the bridge
  // forwards it there.
  CCAccelerometerBridge bridge;
  bridge.setDelegate(&recorder);
  bridge.setAccelerometerInterval(0.1f);
  AccelerometerDispatcher* dispatcher = AccelerometerDispatcher::sharedAccelerometerDispather();
  EXPECT_FLOAT_EQ(dispatcher->getAccelerometerInterval(), 0.1f);

  // From the sample (0.5, 0.25): portrait passes it unchanged, upside-down gives (-y, -x) =
  // (-0.25, -0.5), landscape right gives (-y, x) = (-0.25, 0.5), and landscape left gives (y, -x)
  // = (0.25, -0.5). z stays -1 in every orientation.
  struct Case {
    int orientation;
    double x, y;
  } cases[] = {{kAccelerometerOrientationPortrait, 0.5, 0.25},
               {kAccelerometerOrientationPortraitUpsideDown, -0.25, -0.5},
               {kAccelerometerOrientationLandscapeRight, -0.25, 0.5},
               {kAccelerometerOrientationLandscapeLeft, 0.25, -0.5}};
  CCAcceleration sample;
  sample.x = 0.5;
  sample.y = 0.25;
  sample.z = -1;
  for (const Case& c : cases) {
    dispatcher->accelerometerDidAccelerate(sample, c.orientation);
    EXPECT_EQ(recorder.last.x, c.x) << c.orientation;
    EXPECT_EQ(recorder.last.y, c.y) << c.orientation;
    EXPECT_EQ(recorder.last.z, -1);
  }
  // Once the delegate is cleared the extra sample is not delivered, so the count stays at the four
  // from the loop.
  bridge.setDelegate(nullptr);
  dispatcher->accelerometerDidAccelerate(sample, kAccelerometerOrientationPortrait);
  EXPECT_EQ(recorder.count, 4);
}
