// Memory held while an image file becomes a texture: at most one full-size copy of its pixels
// on the CPU side while it is decoded and uploaded, and none once the texture exists. This
// executable counts every operator new allocation to see it.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "TempDir.h"
#include "TextureGL.h"
#include "engine/platform/CCImage.h"
#include "host/foundation/Bundle.h"
#include "host/image/ImageCodec.h"

namespace {

// Bytes currently held through every operator new in the process, and the highest value since the
// last reset; both are atomic because allocations can come from several threads.
std::atomic<size_t> liveBytes{0};
std::atomic<size_t> peakBytes{0};
// Each block stores its size in a header in front of the returned pointer so delete can subtract
// it; 16 bytes keep the returned pointer as aligned as malloc's result.
constexpr size_t kHeader = 16;  // keeps malloc's alignment

void* countedNew(size_t size) {
  void* block = std::malloc(size + kHeader);
  if (!block) return nullptr;
  *static_cast<size_t*>(block) = size;
  const size_t now = liveBytes += size;
  size_t peak = peakBytes.load();
  // A lock-free maximum: compare_exchange_weak reloads peak on failure, so the loop ends once the
  // stored peak is at least now.
  while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
  }
  return static_cast<char*>(block) + kHeader;
}

void countedDelete(void* p) noexcept {
  if (!p) return;
  char* block = static_cast<char*>(p) - kHeader;
  liveBytes -= *reinterpret_cast<size_t*>(block);
  std::free(block);
}

void* countedNewOrThrow(size_t size) {
  void* p = countedNew(size);
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

// Replacing the global forms routes scalar, array, sized and nothrow new and delete through the
// counter; sized deletes ignore the size argument and read the header instead.
void* operator new(size_t size) { return countedNewOrThrow(size); }
void* operator new[](size_t size) { return countedNewOrThrow(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return countedNew(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return countedNew(size); }
void operator delete(void* p) noexcept { countedDelete(p); }
void operator delete[](void* p) noexcept { countedDelete(p); }
void operator delete(void* p, size_t) noexcept { countedDelete(p); }
void operator delete[](void* p, size_t) noexcept { countedDelete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { countedDelete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { countedDelete(p); }

using namespace canvas;

namespace {

constexpr int kWide = 1024, kHigh = 512;
// 1024 * 512 * 4 = 2,097,152 bytes, one full RGBA copy of the test picture.
constexpr size_t kPixelBytes = size_t(kWide) * kHigh * 4;

class ImageMemoryTest : public texturetest::GLTest {
 protected:
  void SetUp() override {
    GLTest::SetUp();
    host::Bundle::setMainPath(dir.path().string());
    std::vector<unsigned char> rgba(kPixelBytes);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<unsigned char>(i * 7 % 251);
    std::string png;
    host::ImageCodec::encodePng(rgba.data(), kWide, kHigh, 4, png);
    dir.write("big.png", png);
  }
  void TearDown() override {
    GLTest::TearDown();
    host::Bundle::setMainPath("");
  }
  // Starts a window in which the peak of live bytes is measured from what is live now.
  size_t startWindow() {
    const size_t now = liveBytes.load();
    // Resetting peak to the current live total makes peak minus the returned value the growth
    // inside the window.
    peakBytes = now;
    return now;
  }
  testsupport::TempDir dir;
};

}  // namespace

TEST_F(ImageMemoryTest, DecodingHoldsThePixelsOnce) {
  const size_t before = startWindow();
  auto* image = new CCImage();
  ASSERT_TRUE(image->initWithImageFile("big.png"));
  EXPECT_EQ(image->getWidth(), kWide);
  // Peak growth under 1.5 copies (3,145,728 bytes) leaves room for one full pixel buffer plus
  // decoder workspace but not a second copy; live growth of at least one copy shows that the image
  // holds its pixels.
  EXPECT_LT(peakBytes.load() - before, kPixelBytes * 3 / 2);
  EXPECT_GE(liveBytes.load() - before, kPixelBytes);
  image->release();
}

TEST_F(ImageMemoryTest, ATextureKeepsNoCopyOfItsPixels) {
  const size_t before = startWindow();
  CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage("big.png");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->getPixelsWide(), unsigned(kWide));
  EXPECT_LT(peakBytes.load() - before, kPixelBytes * 3 / 2);
  // Once the texture exists, remaining growth must stay below 1/16 of a copy (131,072 bytes), so
  // neither the texture nor the cache keeps the pixels on the CPU side.
  EXPECT_LT(liveBytes.load() - before, kPixelBytes / 16);
}
