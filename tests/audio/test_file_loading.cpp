// Sound file loading: which reader a name goes to, what each accepts, the PCM it gives, bundle
// lookup of relative names and loading on a background thread.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "RefusedThreads.h"
#include "SoundFixtures.h"
#include "TempDir.h"
#include "audio/CDBufferLoadRequest.h"
#include "audio/CDConfig.h"
#include "audio/CDOpenALSupport.h"
#include "audio/CDSoundEngine.h"
#include "audio/CDUtilities.h"
#include "engine/base/CCArray.h"
#include "engine/base/CCPoolStack.h"
#include "host/foundation/Bundle.h"
#include "host/foundation/NotificationCenter.h"
#include "host/foundation/RunLoop.h"

using namespace Chime;
using namespace soundfixtures;

namespace {

struct Decoded {
  bool ok = false;
  ALsizei size = 0;
  ALenum format = 0;
  ALsizei rate = 0;
  std::string bytes;
};

Decoded decode(const std::string& path) {
  Decoded d;
  void* data = cdReadOpenAlPcmData(path, &d.size, &d.format, &d.rate);
  if (!data) return d;
  d.ok = true;
  d.bytes.assign(static_cast<char*>(data), static_cast<size_t>(d.size));
  std::free(data);
  return d;
}

}  // namespace

TEST(FileLoading, DecodesEachKindOfFileOrRefusesIt) {
  testsupport::TempDir dir;
  struct Case {
    const char* name;
    int format;
    int channels;
    int rate;
    bool ok;
    ALenum alFormat;
  } cases[] = {
      {"mono8.wav", kWav8, 1, 22050, true, AL_FORMAT_MONO8},
      {"stereo8.wav", kWav8, 2, 22050, true, AL_FORMAT_STEREO8},
      {"mono16.wav", kWav16, 1, 44100, true, AL_FORMAT_MONO16},
      {"stereo16.wav", kWav16, 2, 48000, true, AL_FORMAT_STEREO16},
      {"UPPER.WAV", kWav16, 1, 11025, true, AL_FORMAT_MONO16},
      // WAV names go to the plain reader, which takes only 8/16-bit little-endian PCM.
      {"deep.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1, 44100, false, 0},
      {"DEEP.WAV", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1, 44100, false, 0},
      {"bigendian.wav", kWav16 | SF_ENDIAN_BIG, 1, 44100, false, 0},
      {"three.wav", kWav16, 3, 44100, false, 0},
      // Other names go to the converting reader: always 16-bit at the file's own rate.
      {"deep.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_24, 1, 32000, true, AL_FORMAT_MONO16},
      {"three.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 3, 44100, false, 0},
      {"tone.caf", SF_FORMAT_CAF | SF_FORMAT_PCM_16, 2, 44100, true, AL_FORMAT_STEREO16},
      {"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 44100, true, AL_FORMAT_MONO16},
      {"mono.mp3", kMp3, 1, 44100, true, AL_FORMAT_MONO16},
      {"stereo.mp3", kMp3, 2, 22050, true, AL_FORMAT_STEREO16},
      // No extension: the plain reader, which takes a WAV and refuses an mp3.
      {"plainwav", kWav16, 1, 8000, true, AL_FORMAT_MONO16},
      {"plainmp3", kMp3, 1, 44100, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(writeTone(dir.file(c.name), c.format, c.channels, c.rate, 0.25));
    const Decoded d = decode(dir.file(c.name));
    ASSERT_EQ(d.ok, c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(d.format, c.alFormat);
    EXPECT_EQ(d.rate, c.rate);
    const int bytesPerFrame = c.channels * ((c.alFormat == AL_FORMAT_MONO8 || c.alFormat == AL_FORMAT_STEREO8) ? 1 : 2);
    const double seconds = static_cast<double>(d.size) / bytesPerFrame / c.rate;
    EXPECT_NEAR(seconds, 0.25, 0.08);  // compressed formats carry encoder padding
  }
}

TEST(FileLoading, PlainReaderHandsOverTheStoredBytes) {
  testsupport::TempDir dir;
  const std::string path = dir.file("a.wav");
  SF_INFO info{};
  info.samplerate = 8000;
  info.channels = 1;
  info.format = kWav16;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(f, nullptr);
  const short samples[] = {0, 1000, -1000, 32767, -32768};
  sf_writef_short(f, samples, 5);
  sf_close(f);

  const Decoded d = decode(path);
  ASSERT_TRUE(d.ok);
  ASSERT_EQ(d.size, static_cast<ALsizei>(sizeof samples));
  EXPECT_EQ(std::memcmp(d.bytes.data(), samples, sizeof samples), 0);
}

TEST(FileLoading, MissingOrBrokenFilesGiveNothing) {
  testsupport::TempDir dir;
  EXPECT_FALSE(decode(dir.file("missing.wav")).ok);
  EXPECT_FALSE(decode(dir.file("missing.mp3")).ok);
  EXPECT_FALSE(decode(dir.write("junk.wav", "not a sound file at all")).ok);
  EXPECT_FALSE(decode(dir.write("junk.mp3", std::string(100, '\0'))).ok);
}

TEST(FileLoading, RelativeNamesAreLookedUpInTheBundle) {
  testsupport::TempDir bundle;
  host::Bundle::setMainPath(bundle.path().string());
  const std::string inBundle = bundle.write("sounds/a.wav", "x");
  bundle.write("b.wav", "x");
  EXPECT_EQ(CDUtilities::fullPathFromRelativePath("sounds/a.wav"), inBundle);
  EXPECT_EQ(CDUtilities::fullPathFromRelativePath("b.wav"), bundle.file("b.wav"));
  EXPECT_EQ(CDUtilities::fullPathFromRelativePath("/abs/olute.wav"), "/abs/olute.wav");
  EXPECT_EQ(CDUtilities::fullPathFromRelativePath("sounds/none.wav"), "sounds/none.wav");
  EXPECT_EQ(CDUtilities::fullPathFromRelativePath(""), "");
  host::Bundle::setMainPath("");
}

namespace {

// Runs the main loop until the asynchronous load's notification arrives; answers whether it
// arrived on the main thread.
bool runUntilLoadComplete() {
  bool onMainThread = false;
  int key = 0;
  host::NotificationCenter::defaultCenter().addObserver(&key, kCDN_AsynchLoadComplete, [&](const host::Notification&) {
    onMainThread = host::RunLoop::isMainThread();
    host::RunLoop::main().stop();
  });
  host::RunLoop::main().run();
  host::NotificationCenter::defaultCenter().removeObserver(&key);
  return onMainThread;
}

canvas::CCArray* loadRequests(const std::vector<std::pair<int, std::string>>& files) {
  canvas::CCArray* requests = canvas::CCArray::create();
  for (const auto& [id, path] : files) {
    auto* r = new CDBufferLoadRequest();
    r->init(id, path);
    requests->addObject(r);
    r->release();
  }
  return requests;
}

}  // namespace

TEST(FileLoading, AsynchronousLoadEndsWithProgressOneAndItsNotification) {
  testsupport::TempDir dir;
  for (const char* name : {"a.wav", "b.wav", "c.mp3"}) ASSERT_TRUE(writeTone(dir.file(name), std::string(name).find("mp3") != std::string::npos ? kMp3 : kWav16, 1, 22050, 0.1));

  auto* engine = new CDSoundEngine();
  engine->init();
  ASSERT_TRUE(engine->functioning());

  // 70 lies beyond the first table.
  engine->loadBuffersAsynchronously(loadRequests(
      {{0, dir.file("a.wav")}, {1, dir.file("b.wav")}, {2, dir.file("missing.wav")}, {70, dir.file("c.mp3")}}));
  EXPECT_TRUE(runUntilLoadComplete());
  host::RunLoop::main().runOnce();  // the loader's release

  EXPECT_FLOAT_EQ(engine->asynchLoadProgress(), 1.0f);
  EXPECT_TRUE(engine->validateBufferId(0));
  EXPECT_TRUE(engine->validateBufferId(1));
  EXPECT_FALSE(engine->validateBufferId(2));
  EXPECT_TRUE(engine->validateBufferId(70));
  EXPECT_EQ(engine->bufferTotalCount(), 80);
  canvas::CCPoolStack::sharedPoolStack()->pop();
  engine->release();
}

// With no room for the loader's thread the files are decoded on the calling thread; each buffer
// still arrives through the main loop, and the load ends as it does on a thread.
TEST(FileLoading, AsynchronousLoadWithoutAThreadStillEndsWithEveryBuffer) {
  testsupport::TempDir dir;
  ASSERT_TRUE(writeTone(dir.file("a.wav"), kWav16, 1, 22050, 0.1));
  auto* engine = new CDSoundEngine();
  engine->init();
  ASSERT_TRUE(engine->functioning());
  {
    testsupport::RefusedThreads refused;
    engine->loadBuffersAsynchronously(loadRequests({{0, dir.file("a.wav")}, {1, dir.file("missing.wav")}}));
  }
  EXPECT_TRUE(runUntilLoadComplete());
  host::RunLoop::main().runOnce();  // the loader's release
  EXPECT_FLOAT_EQ(engine->asynchLoadProgress(), 1.0f);
  EXPECT_TRUE(engine->validateBufferId(0));
  EXPECT_FALSE(engine->validateBufferId(1));
  canvas::CCPoolStack::sharedPoolStack()->pop();
  engine->release();
}

TEST(FileLoading, AsynchronousLoadGrowsTheTableOnlyOnTheMainThreadWhileSoundsPlay) {
  testsupport::TempDir dir;
  ASSERT_TRUE(writeTone(dir.file("a.wav"), kWav16, 1, 22050, 0.1));
  ASSERT_TRUE(writeTone(dir.file("b.wav"), kWav16, 2, 22050, 0.2));
  auto* engine = new CDSoundEngine();
  engine->init();
  ASSERT_TRUE(engine->functioning());
  ASSERT_TRUE(engine->loadBuffer(0, dir.file("a.wav")));

  engine->loadBuffersAsynchronously(loadRequests({{100, dir.file("b.wav")}}));
  // The main thread goes on playing and reading the table while the loader decodes; the table
  // is not changed until the main loop takes the decoded file.
  for (int i = 0; i < 200; ++i) {
    EXPECT_NE(engine->playSound(0, 0, 1.0f, 0.0f, 1.0f, false), CD_SOUND_NOT_PLAYED);
    EXPECT_EQ(engine->bufferTotalCount(), 64);
    EXPECT_FALSE(engine->validateBufferId(100));
    EXPECT_EQ(engine->lastErrorCode(), AL_NO_ERROR);
  }
  EXPECT_TRUE(runUntilLoadComplete());
  host::RunLoop::main().runOnce();  // the loader's release
  EXPECT_EQ(engine->bufferTotalCount(), 112);
  EXPECT_TRUE(engine->validateBufferId(100));
  EXPECT_EQ(engine->bufferSizeInBytes(100), 22050 * 2 * 2 / 5);
  EXPECT_NE(engine->playSound(100, 0, 1.0f, 0.0f, 1.0f, false), CD_SOUND_NOT_PLAYED);
  EXPECT_TRUE(engine->unloadBuffer(100));
  canvas::CCPoolStack::sharedPoolStack()->pop();
  engine->release();
}
