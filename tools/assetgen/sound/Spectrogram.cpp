// Spectrograms with FFTW (1024-point Hann windows) drawn into a Cairo image. Levels are absolute
// (0 to -90 dBFS), so the sheet also shows that the sounds are equally loud.
#include "assetgen/sound/Spectrogram.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>

#include <cairo.h>
#include <fftw3.h>

#include "assetgen/sound/Dsp.h"

namespace assetgen {
namespace {

// Each cell of the sheet is 300 by 172 pixels, six to a row; its plot is 284 by 128, which leaves
// 8 pixels on each side and room under the plot for the caption.
constexpr int kWindow = 1024, kColumns = 6, kCellW = 300, kCellH = 172, kPlotW = 284, kPlotH = 128;
// The frequency axis runs from 40 Hz to 20 kHz; anything 90 dB or more below full scale draws in
// the darkest colour.
constexpr double kLowHz = 40, kHighHz = 20000, kFloorDb = -90;

// Black through blue, magenta and orange to pale yellow.
void colourFor(double level, unsigned char* bgr) {
  static const double stops[][3] = {{0, 0, 0}, {0.1, 0.05, 0.45}, {0.6, 0.1, 0.6}, {0.95, 0.45, 0.1}, {1, 0.95, 0.6}};
  // The level 0..1 is stretched over the four segments between the five stops. The min caps the
  // segment at 3, so level 1 lands at the end of the last one (i = 3, f = 1) and the table is
  // never read past its end. For example, 0.6 gives x = 2.4, which is 40% of the way from magenta
  // to orange.
  const double x = std::clamp(level, 0.0, 1.0) * 4;
  const int i = std::min(3, int(x));
  const double f = x - i;
  for (int c = 0; c < 3; ++c) {
    const double v = stops[i][c] + (stops[i + 1][c] - stops[i][c]) * f;
    // Blue is written first because Cairo's 32-bit pixels are native-endian words, and on a
    // little-endian machine those lie in memory as blue, green, red, then the spare byte.
    bgr[2 - c] = (unsigned char)std::lround(255 * v);
  }
}

// The mono mix of a sound, for analysis.
std::vector<float> mixDown(const Sound& s) {
  std::vector<float> out(s.frames(), 0.0f);
  for (size_t i = 0; i < out.size(); ++i) {
    for (int c = 0; c < s.channels; ++c) out[i] += s.samples[i * size_t(s.channels) + size_t(c)];
    // Averaging rather than summing keeps the mix within -1..1, so mono and stereo sounds read at
    // the same level.
    out[i] /= float(s.channels);
  }
  return out;
}

void plot(cairo_surface_t* image, int x0, int y0, int width, int height, const Sound& sound) {
  // Cairo needs a flush before its pixel data is touched directly, and mark_dirty afterwards.
  // Because of this, captions drawn with cr between plots reach the buffer before the next plot
  // writes into it.
  cairo_surface_flush(image);
  const std::vector<float> mono = mixDown(sound);
  double* in = fftw_alloc_real(kWindow);
  fftw_complex* out = fftw_alloc_complex(kWindow / 2 + 1);
  fftw_plan plan;
  {
    // FFTW's planner may not run in two threads at once while executing a plan may, so only
    // creating and destroying the plan hold the shared lock.
    std::lock_guard<std::mutex> lock(dsp::fftwPlanner());
    plan = fftw_plan_dft_r2c_1d(kWindow, in, out, FFTW_ESTIMATE);
  }
  unsigned char* pixels = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  // The Hann window sums to about N/2, so dividing by it gives a full-scale sine about -6 dB, its
  // amplitude split between positive and negative frequencies.
  const double hannSum = kWindow / 2.0;
  for (int col = 0; col < width; ++col) {
    // Each column centres its window at the same fraction of the way through the sound. Samples
    // before the start or past the end count as zero, so the first column sees half a window of
    // silence.
    const long centre = long(double(col) / width * double(mono.size()));
    for (int i = 0; i < kWindow; ++i) {
      const long at = centre - kWindow / 2 + i;
      const double w = 0.5 - 0.5 * std::cos(kTwoPi * i / (kWindow - 1));
      in[i] = at >= 0 && at < long(mono.size()) ? w * mono[size_t(at)] : 0.0;
    }
    fftw_execute(plan);
    for (int row = 0; row < height; ++row) {
      // Each pixel row covers a band of the log axis; show the strongest bin in it.
      const double loHz = kLowHz * std::pow(kHighHz / kLowHz, double(row) / height);
      const double hiHz = kLowHz * std::pow(kHighHz / kLowHz, double(row + 1) / height);
      // Bins are kRate/1024, about 43 Hz wide, so the lowest rows all map to bin 0 or 1 and repeat
      // it. At 20 kHz the top bin is 464, under the 512 limit the loop still checks.
      int lo = int(loHz * kWindow / kRate), hi = std::max(lo, int(hiHz * kWindow / kRate));
      double best = 0;
      for (int k = lo; k <= hi && k <= kWindow / 2; ++k)
        best = std::max(best, std::hypot(out[k][0], out[k][1]) / hannSum);
      // The 1e-9 keeps log10 away from zero. Levels under -90 dB clamp to the floor colour, and 0
      // dB maps to the top colour.
      const double db = 20 * std::log10(std::max(best, 1e-9));
      // Row 0 is the lowest band, so it is drawn on the bottom pixel row of the plot.
      unsigned char* p = pixels + (y0 + height - 1 - row) * stride + (x0 + col) * 4;
      colourFor((db - kFloorDb) / -kFloorDb, p);
      p[3] = 255;
    }
  }
  {
    std::lock_guard<std::mutex> lock(dsp::fftwPlanner());
    fftw_destroy_plan(plan);
  }
  fftw_free(in);
  fftw_free(out);
  cairo_surface_mark_dirty(image);
}

cairo_status_t appendPng(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void caption(cairo_t* cr, const LabelFont& font, const std::string& text, double x, double y) {
  font.apply(cr, 12);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

std::string describe(const std::string& name, const Sound& s) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "  %.2f s", s.seconds());
  return name + seconds;
}

}  // namespace

bool writeSpectrogramSheet(BundleOutput& previews, const std::vector<std::pair<std::string, Sound>>& sounds,
                           const LabelFont& font) {
  if (sounds.empty()) return true;
  // Sound 0 gets a row to itself and the rest fill rows of six. With 45 sounds, the 44 effects
  // need 8 more rows, 9 in all, which makes a 1800 by 1548 image.
  const int effects = int(sounds.size()) - 1, rows = 1 + (effects + kColumns - 1) / kColumns;
  const int width = kColumns * kCellW, height = rows * kCellH;
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(image);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  // The flush puts the white background into memory before plot writes pixels directly.
  cairo_surface_flush(image);
  const int pad = (kCellW - kPlotW) / 2;
  // The music plot spans the full sheet width, less the pad on each side.
  plot(image, pad, 8, width - 2 * pad, kPlotH, sounds[0].second);
  caption(cr, font, describe(sounds[0].first, sounds[0].second), pad, 8 + kPlotH + 20);
  for (int i = 0; i < effects; ++i) {
    const int x = (i % kColumns) * kCellW + pad, y = (1 + i / kColumns) * kCellH + 8;
    const auto& [name, sound] = sounds[size_t(i + 1)];
    plot(image, x, y, kPlotW, kPlotH, sound);
    caption(cr, font, describe(name, sound), x, y + kPlotH + 20);
  }
  cairo_destroy(cr);
  std::string png;
  // The PNG is collected into a string through appendPng and then written under the fixed name.
  // The result is false if either encoding or writing fails.
  const bool encoded = cairo_surface_write_to_png_stream(image, appendPng, &png) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(image);
  return encoded && previews.write("sound-spectrograms.png", png);
}

}  // namespace assetgen
