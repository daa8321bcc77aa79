#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt {

// "file://" addresses of local files. Unsafe characters are percent-encoded one byte at a time
// (UTF-8 names stay readable after decoding). A folder's address ends with "/". A relative
// path is taken from the working folder.
std::string fileUrlFromPath(std::string_view nativePath, bool isFolder = false);
// The native path of a "file://" address (also "file:/path" and "file://localhost/path"), or
// nothing for another scheme or a malformed escape.
std::optional<std::string> pathFromFileUrl(std::string_view url);
bool isFileUrl(std::string_view url);

}  // namespace rt
