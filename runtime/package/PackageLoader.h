#pragma once

// Reads a scenes package: a zip container holding the symbol table "symbols.json" and the
// bitmaps it names (format described in docs/package-format.md). Everything read is checked; a
// broken or hostile package gives one PackageError naming the first fault and nothing else.
//
// References to classes outside the package (runtime and application classes) cannot be
// checked here: the class space checks them when the package is added to it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/package/PackageDefinition.h"

namespace rt {

class PackageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PackageLoader {
 public:
  static constexpr int kFormatVersion = 1;
  static constexpr std::string_view kFormatName = "scenes-package";
  static constexpr std::string_view kSymbolTableEntry = "symbols.json";

  // Limits that keep a hostile file from exhausting the machine.
  static constexpr std::size_t kMaxFileBytes = 512u << 20;
  static constexpr std::size_t kMaxTableBytes = 64u << 20;
  // Lists and objects of the table together, counted before it is parsed; the book's holds
  // about 24,000.
  static constexpr std::size_t kMaxTableContainers = 100000;
  static constexpr std::size_t kMaxBitmapBytes = 64u << 20;
  static constexpr std::size_t kMaxTotalBitmapBytes = 384u << 20;
  static constexpr int kMaxBitmapSide = 16384;
  // Decoded, all the bitmaps of one package (each is also held to ImageHeader::kMaxPixels).
  static constexpr std::size_t kMaxTotalDecodedBytes = 256u << 20;
  static constexpr int kMaxFrames = 100000;
  static constexpr int kMaxDepth = 1 << 20;
  static constexpr std::size_t kMaxNameBytes = 256;
  static constexpr std::size_t kMaxSymbols = 100000;
  static constexpr std::size_t kMaxItems = 1u << 20;  // per list: children, keys, ops, commands
  static constexpr double kMaxCoordinate = 1e6;
  // What one frame must be able to draw in time: the segments of all the parts of one shape
  // (the book's largest has about 3,500) and the characters of one text in one locale (its
  // longest has 113).
  static constexpr std::size_t kMaxShapeSegments = 20000;
  static constexpr std::size_t kMaxTextCharacters = 4000;

  // The whole file at `path`.
  static PackageDefinition loadFile(const std::string& path);
  // A container already in memory.
  static PackageDefinition loadBytes(std::span<const std::uint8_t> bytes);
  // The symbol table alone, with every check that does not need the container: bitmaps keep
  // the sizes the table gives and no bytes.
  static PackageDefinition parseSymbolTable(std::string_view json);
};

}  // namespace rt
