/*
 * Paints a sound into a cairo image and writes it as a PNG. DrawSoundPicture works out the layout
 * from the channel count, then hands the same plot width to the wave, spectrum and scale painters,
 * so one x means the same moment in all three. Both plots map columns to frames by the same ratio
 * and read through Sample, which supplies silence outside the sound.
 */
#include "sound_picture.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>
#include <vector>

namespace listen {
namespace {

constexpr int kWidth = 1400;
constexpr int kWaveHeight = 140;  // per channel
constexpr int kSpectrumHeight = 300;
constexpr int kMargin = 30;
constexpr int kFftSize = 1024;
constexpr double kTopHz = 11025.0;
constexpr double kFloorDb = -90.0;

// Transforms in place without scaling the result. The size must be a power of two, because both
// the reordering and the doubling passes rely on halving it evenly.
void Fft(std::vector<std::complex<double>>& values) {
  const std::size_t n = values.size();
  // Puts the values in bit-reversed order, with j counting in reversed bits: for n = 8, i = 1, 2,
  // 3 gives j = 4, 2, 6. Swapping only when i < j moves each pair once; otherwise a second swap
  // would undo the first.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(values[i], values[j]);
  }
  // Joins neighbouring transforms into ones twice as long, from length 2 up to n, with w stepping
  // round the circle by one turn per k.
  for (std::size_t length = 2; length <= n; length <<= 1) {
    const std::complex<double> turn = std::polar(1.0, -2.0 * std::numbers::pi / length);
    for (std::size_t start = 0; start < n; start += length) {
      std::complex<double> w(1.0);
      for (std::size_t k = 0; k < length / 2; ++k) {
        const std::complex<double> even = values[start + k];
        const std::complex<double> odd = values[start + k + length / 2] * w;
        values[start + k] = even + odd;
        values[start + k + length / 2] = even - odd;
        w *= turn;
      }
    }
  }
}

double Sample(const synth::WavSound& sound, long frame, int channel) {
  // Spectrum windows reach past both ends of the sound, and there they read silence.
  if (frame < 0 || frame >= sound.Frames()) return 0.0;
  return sound.samples[frame * sound.channels + channel] / 32768.0;
}

void DrawWaves(cairo_t* cr, const synth::WavSound& sound, int plotWidth) {
  const double framesPerColumn = static_cast<double>(sound.Frames()) / plotWidth;
  for (int channel = 0; channel < sound.channels; ++channel) {
    const double middle = kMargin + kWaveHeight * (channel + 0.5);
    cairo_set_source_rgb(cr, 0.25, 0.25, 0.3);
    cairo_move_to(cr, kMargin, middle);
    cairo_line_to(cr, kMargin + plotWidth, middle);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.3, 0.85, 0.5);
    for (int x = 0; x < plotWidth; ++x) {
      const long first = static_cast<long>(x * framesPerColumn);
      // A sound with fewer frames than columns still gives each column one frame to read.
      const long last = std::max(first + 1, static_cast<long>((x + 1) * framesPerColumn));
      // Starting both at zero ties each bar to the middle line, even where the wave stays on one
      // side of it.
      double low = 0.0;
      double high = 0.0;
      for (long f = first; f < last; ++f) {
        low = std::min(low, Sample(sound, f, channel));
        high = std::max(high, Sample(sound, f, channel));
      }
      cairo_rectangle(cr, kMargin + x, middle - high * kWaveHeight / 2, 1,
                      std::max(1.0, (high - low) * kWaveHeight / 2));
    }
    // The channel's bars gather in one path and are filled together.
    cairo_fill(cr);
  }
}

void DrawSpectrum(cairo_t* cr, const synth::WavSound& sound, int plotWidth, int top) {
  // At 44100 Hz this is 11025 / 44100 * 1024 = 256 bins.
  const int bins = static_cast<int>(kTopHz / sound.sampleRate * kFftSize);
  const double framesPerColumn = static_cast<double>(sound.Frames()) / plotWidth;
  std::vector<std::complex<double>> values(kFftSize);
  for (int x = 0; x < plotWidth; ++x) {
    const long centre = static_cast<long>((x + 0.5) * framesPerColumn);
    for (int i = 0; i < kFftSize; ++i) {
      // A Hann window fades the slice out at its ends, so the cut edges do not smear over the
      // spectrum.
      const double window = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / kFftSize);
      double mono = 0.0;
      for (int c = 0; c < sound.channels; ++c) mono += Sample(sound, centre - kFftSize / 2 + i, c);
      values[i] = window * mono / sound.channels;
    }
    Fft(values);
    for (int y = 0; y < kSpectrumHeight; ++y) {
      // Row 0 is the top and shows the highest bin. With 256 bins the bottom row gives bin 1 and
      // the top row 255; bin 0, the constant offset, is left out.
      const int bin = 1 + (kSpectrumHeight - 1 - y) * (bins - 1) / kSpectrumHeight;
      // A full-scale sine under this window peaks near kFftSize / 4, so that reads as 0 dB. The
      // tiny addend keeps silence from taking the logarithm of zero.
      const double db = 20.0 * std::log10(std::abs(values[bin]) / (kFftSize / 4) + 1e-9);
      // -90 dB gives 0, -45 dB gives 0.5 and 0 dB gives 1; the colour then runs from dark blue
      // through red to white.
      const double level = std::clamp((db - kFloorDb) / -kFloorDb, 0.0, 1.0);
      cairo_set_source_rgb(cr, level, level * level, 0.3 * (1.0 - level) + level * level * level);
      cairo_rectangle(cr, kMargin + x, top + y, 1, 1);
      cairo_fill(cr);
    }
  }
}

// Needs seconds above zero, since each mark's place is divided by it. A sound of 30 seconds gets a
// tick each second and a label at 0, 5, 10 and so on.
void DrawScale(cairo_t* cr, double seconds, int plotWidth, int bottom) {
  const double step = seconds > 60 ? 10.0 : seconds > 10 ? 1.0 : seconds > 1 ? 0.1 : 0.01;
  cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
  cairo_set_font_size(cr, 11);
  int mark = 0;
  for (double t = 0.0; t <= seconds; t += step, ++mark) {
    const double x = kMargin + t / seconds * plotWidth;
    // Counted in whole marks, so rounding that builds up in t cannot shift the labels.
    const bool labelled = mark % 5 == 0;
    cairo_move_to(cr, x, bottom);
    cairo_line_to(cr, x, bottom + (labelled ? 8 : 4));
    cairo_stroke(cr);
    if (labelled) {
      char text[32];
      std::snprintf(text, sizeof text, step < 0.1 ? "%.2f" : "%.1f", t);
      cairo_move_to(cr, x + 2, bottom + 18);
      cairo_show_text(cr, text);
    }
  }
}

}  // namespace

bool DrawSoundPicture(const synth::WavSound& sound, const std::string& title,
                      const std::string& pngPath) {
  const int plotWidth = kWidth - 2 * kMargin;
  // Two channels put the spectrum at 30 + 280 + 10 = 320 and make the image 680 high.
  const int spectrumTop = kMargin + kWaveHeight * sound.channels + 10;
  const int height = spectrumTop + kSpectrumHeight + 2 * kMargin;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.08, 0.08, 0.1);
  cairo_paint(cr);
  cairo_set_line_width(cr, 1.0);
  cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
  cairo_set_font_size(cr, 14);
  cairo_move_to(cr, kMargin, 20);
  cairo_show_text(cr, title.c_str());
  // An empty sound still gives a picture with its title, but no plots, which would divide by its
  // length.
  if (sound.Frames() > 0) {
    DrawWaves(cr, sound, plotWidth);
    DrawSpectrum(cr, sound, plotWidth, spectrumTop);
    DrawScale(cr, static_cast<double>(sound.Frames()) / sound.sampleRate, plotWidth,
              spectrumTop + kSpectrumHeight);
  }
  const bool written = cairo_surface_write_to_png(surface, pngPath.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return written;
}

}  // namespace listen
