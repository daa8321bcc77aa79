/*
 * Turns scene text into a list of statements, each of which keeps its file and line for error
 * messages. parseSceneSource first cuts comments and joins continued lines into logical
 * statements, then splits each one into tokens and reads its kind, optional name and key=value
 * pairs. The first fault throws SceneError, so no partial result is returned. readSceneFile loads
 * a file and hands its text to the same parser.
 */
#include "tools/lib/scene/SceneSource.h"

#include <fstream>
#include <sstream>

namespace assets {

std::string SceneStatement::get(const std::string& key, const std::string& fallback) const {
  auto it = args.find(key);
  return it == args.end() ? fallback : it->second;
}

std::string SceneStatement::where() const { return file + ":" + std::to_string(line) + ": "; }

namespace {

// Splits one logical statement into tokens; a token is `word`, `key=word` or `key="text"`.
std::vector<std::string> tokens(const std::string& text, const std::string& where) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i >= text.size()) break;
    std::string tok;
    bool quoted = false;
    while (i < text.size() && (quoted || (text[i] != ' ' && text[i] != '\t'))) {
      char c = text[i++];
      if (c == '"') {
        // Quotes are dropped and only switch the mode, so pl="a b" becomes the single token pl=a
        // b.
        quoted = !quoted;
      } else if (quoted && c == '\\' && i < text.size()) {
        char e = text[i++];
        // Inside quotes \n becomes a newline and any other escaped character stands for itself, so
        // \" puts a quote into the text without closing it.
        tok += e == 'n' ? '\n' : e;
      } else {
        tok += c;
      }
    }
    if (quoted) throw SceneError(where + "a quoted text is not closed");
    out.push_back(std::move(tok));
  }
  return out;
}

std::string stripComment(const std::string& line) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\' && quoted) {
      // Skips the escaped character, so that \" does not end the quoted text and expose a later #
      // as a comment.
      ++i;
    } else if (line[i] == '"') {
      quoted = !quoted;
    } else if (line[i] == '#' && !quoted && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
      // A # within a word is kept: in color=#FF0000 it follows an equals sign, not a blank, so the
      // value survives.
      return line.substr(0, i);
    }
  }
  return line;
}

}  // namespace

SceneSource parseSceneSource(std::string_view text, const std::string& file) {
  SceneSource src;
  src.file = file;
  std::vector<std::pair<int, std::string>> logical;
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string body = stripComment(line);
    if (body.find_first_not_of(" \t") == std::string::npos) continue;
    bool continues = body[0] == ' ' || body[0] == '\t';
    if (continues) {
      if (logical.empty()) {
        throw SceneError(file + ":" + std::to_string(number) +
                         ": a continued line without a statement");
      }
      logical.back().second += " " + body;
    } else {
      logical.emplace_back(number, body);
    }
  }
  for (const auto& [at, body] : logical) {
    std::string where = file + ":" + std::to_string(at) + ": ";
    std::vector<std::string> toks = tokens(body, where);
    SceneStatement st;
    st.file = file;
    st.line = at;
    size_t k = 0;
    // toks has at least one entry, because blank bodies were skipped when the lines were joined.
    st.kind = toks[k++];
    if (st.kind.find('=') != std::string::npos)
      throw SceneError(where + "a statement starts with its kind");
    if (k < toks.size() && toks[k].find('=') == std::string::npos) st.name = toks[k++];
    for (; k < toks.size(); ++k) {
      size_t eq = toks[k].find('=');
      if (eq == std::string::npos || eq == 0) {
        throw SceneError(where + "expected key=value, not " + toks[k]);
      }
      std::string key = toks[k].substr(0, eq);
      if (st.args.count(key)) throw SceneError(where + "the key " + key + " is given twice");
      // The split is at the first equals sign, so pl="1=2" stores the value 1=2.
      st.args[key] = toks[k].substr(eq + 1);
    }
    src.statements.push_back(std::move(st));
  }
  return src;
}

SceneSource readSceneFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SceneError(path + ": cannot be read");
  std::stringstream ss;
  ss << in.rdbuf();
  std::string name = path;
  if (auto slash = name.find_last_of('/'); slash != std::string::npos)
    name = name.substr(slash + 1);
  return parseSceneSource(ss.str(), name);
}

}  // namespace assets
