#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Reads a text file that a person gives the program (a script, the settings): only a regular
// file, at most `maxBytes` long, so that a folder, a device such as /dev/zero or a huge file
// gives a clear error instead of an empty text or an exhausted memory. A UTF-8 byte-order mark
// at the start is dropped. Null with the reason in `error` when the file cannot be used; the
// reason does not repeat the path, which the caller names.
std::optional<std::string> readTextFile(const std::string& path, std::size_t maxBytes,
                                        std::string* error);
