#pragma once

// Writes scenes packages in the container format that rt::PackageLoader reads.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "runtime/package/PackageDefinition.h"

namespace assets {

using Entry = std::pair<std::string, std::vector<std::uint8_t>>;

// The symbol table of `pkg`, with only the fields that differ from their defaults.
nlohmann::json symbolTableJson(const rt::PackageDefinition& pkg);

// A zip container holding `entries` in the order given. Entries carry a fixed time stamp, so
// the same input always gives the same bytes (the build stays reproducible).
std::vector<std::uint8_t> containerBytes(const std::vector<Entry>& entries);

// The whole package: the symbol table and every bitmap's bytes under its file name.
std::vector<std::uint8_t> packageBytes(const rt::PackageDefinition& pkg);

// Writes `bytes` to `path` through a temporary file in the same folder, so that a reader never
// sees half a file; creates the folders on the way. Throws std::runtime_error.
void writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace assets
