#pragma once

// Files the tests make for the book to read: pictures, sound files and archives.

#include <cairo.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace test_support {

// A w x h PNG of one opaque colour.
inline void writePng(const std::filesystem::path& file, int w, int h, double r, double g,
                     double b) {
  std::filesystem::create_directories(file.parent_path());
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgba(cr, r, g, b, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
  ASSERT_EQ(cairo_surface_write_to_png(s, file.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(s);
}

// A mono 16-bit 44.1 kHz 440 Hz sine tone as WAV. The mixer tells formats by their content, so
// it can also stand in for a sound file under the ".mp3" name the configuration gives.
inline void writeTone(const std::filesystem::path& path, double ms, int amplitude) {
  auto put16 = [](std::ofstream& out, std::uint16_t v) {
    out.put(char(v & 0xff)).put(char(v >> 8));
  };
  auto put32 = [&put16](std::ofstream& out, std::uint32_t v) {
    put16(out, std::uint16_t(v & 0xffff));
    put16(out, std::uint16_t(v >> 16));
  };
  const int rate = 44100;
  const auto frames = std::uint32_t(ms * rate / 1000);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  put32(out, 36 + frames * 2);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, rate);
  put32(out, rate * 2);
  put16(out, 2);
  put16(out, 16);
  out.write("data", 4);
  put32(out, frames * 2);
  for (std::uint32_t i = 0; i < frames; ++i) {
    put16(out, std::uint16_t(std::int16_t(amplitude * std::sin(2 * M_PI * 440.0 * i / rate))));
  }
}

// A zip archive with one entry.
inline void writeZip(const std::filesystem::path& path, const char* entry,
                     const std::string& data) {
  int err = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  ASSERT_NE(z, nullptr);
  // The archive copies the bytes when it is closed.
  zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
  ASSERT_GE(zip_file_add(z, entry, src, ZIP_FL_OVERWRITE), 0);
  ASSERT_EQ(zip_close(z), 0);
}

}  // namespace test_support
