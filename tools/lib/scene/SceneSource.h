#pragma once

// The text form of the scenes package sources (scenes/*.scene): one statement per line,
//
//   kind name key=value key="quoted value" ...
//
// where a line that starts with a space or a tab continues the statement above, and `#` starts a
// comment (outside quotes). The kinds and their keys are read by SceneCompiler; this layer only
// splits the text. Errors name the file and the line.

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace assets {

class SceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SceneStatement {
  std::string kind;
  std::string name;
  std::map<std::string, std::string> args;
  std::string file;
  int line = 0;

  bool has(const std::string& key) const { return args.count(key) > 0; }
  std::string get(const std::string& key, const std::string& fallback = "") const;
  // "file:line: " for messages.
  std::string where() const;
};

struct SceneSource {
  std::string file;
  std::vector<SceneStatement> statements;
};

SceneSource parseSceneSource(std::string_view text, const std::string& file);
SceneSource readSceneFile(const std::string& path);

}  // namespace assets
