// Feeds arbitrary bytes to the scenes package loader. Input that starts like a zip archive goes
// through the container reader, anything else straight to the symbol table reader, so that the
// fuzzer also reaches the table checks without having to forge zip checksums.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "runtime/package/PackageLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    if (size >= 2 && data[0] == 'P' && data[1] == 'K') {
      rt::PackageLoader::loadBytes(std::span<const std::uint8_t>(data, size));
    } else {
      rt::PackageLoader::parseSymbolTable(
          std::string_view(reinterpret_cast<const char*>(data), size));
    }
  } catch (const rt::PackageError&) {
    // The one expected outcome for a broken package; anything else is a fault.
  }
  return 0;
}
