/*
 * Finds symbols and bitmaps by linear scan; the first match wins, and the pointer leads into the
 * package's own vectors.
 */
#include "runtime/package/PackageDefinition.h"

namespace rt {

const SymbolDefinition* PackageDefinition::findSymbol(const std::string& name) const {
  for (const auto& s : symbols) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

const BitmapDefinition* PackageDefinition::findBitmap(const std::string& name) const {
  for (const auto& b : bitmaps) {
    if (b.name == name) return &b;
  }
  return nullptr;
}

}  // namespace rt
