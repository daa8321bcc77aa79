#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace tools {

// Writes a whole file so that readers see either the old content or the new one, never a
// half-written file: the bytes go to a temporary file next to the target, which is then
// renamed over it. Creates missing parent folders. On failure returns false, sets `error`
// and leaves the target as it was.
bool writeFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                         std::string* error);

}  // namespace tools
