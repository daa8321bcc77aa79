#pragma once

// Finds the mutable statics of a C++ source tree: static data members, variables at namespace
// scope (named or anonymous) and function-local statics, leaving out what is const or
// constexpr. It reads the code as a stream of declarations between braces, which is enough
// for clang-formatted sources: a new static is found wherever it is written.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace test_support {

namespace mutable_statics_detail {

// Comments, literals and preprocessor lines blanked, so that only code is read.
inline std::string codeOnly(const std::string& text) {
  std::string out = text;
  std::size_t i = 0;
  const std::size_t n = text.size();
  bool lineStart = true;
  while (i < n) {
    const char c = text[i];
    if (lineStart && c == '#') {
      // A directive runs to the end of its line, continued lines included.
      while (i < n && !(text[i] == '\n' && text[i - 1] != '\\')) out[i++] = ' ';
      continue;
    }
    if (c == '/' && i + 1 < n && text[i + 1] == '/') {
      while (i < n && text[i] != '\n') out[i++] = ' ';
      continue;
    }
    if (c == '/' && i + 1 < n && text[i + 1] == '*') {
      out[i] = out[i + 1] = ' ';
      i += 2;
      while (i + 1 < n && !(text[i] == '*' && text[i + 1] == '/')) {
        if (text[i] != '\n') out[i] = ' ';
        ++i;
      }
      if (i + 1 < n) out[i] = out[i + 1] = ' ';
      i += 2;
      continue;
    }
    if (c == 'R' && i + 1 < n && text[i + 1] == '"' &&
        (i == 0 ||
         !(std::isalnum(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '_'))) {
      const std::size_t open = text.find('(', i);
      const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
      const std::size_t end = text.find(close, open);
      const std::size_t stop = end == std::string::npos ? n : end + close.size();
      for (std::size_t k = i + 1; k < stop; ++k)
        if (text[k] != '\n') out[k] = ' ';
      out[i] = '0';
      i = stop;
      continue;
    }
    if (c == '"' ||
        (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(text[i - 1]))))) {
      ++i;
      while (i < n && text[i] != c) {
        if (text[i] == '\\') out[i++] = ' ';
        if (i < n) out[i++] = ' ';
      }
      ++i;
      lineStart = false;
      continue;
    }
    if (c == '\n') {
      lineStart = true;
    } else if (!std::isspace(static_cast<unsigned char>(c))) {
      lineStart = false;
    }
    ++i;
  }
  return out;
}

inline std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  std::string word;
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
      word += c;
    } else {
      if (!word.empty()) out.push_back(word);
      word.clear();
    }
  }
  if (!word.empty()) out.push_back(word);
  return out;
}

inline bool has(const std::vector<std::string>& list, const std::string& word) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

inline std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The access labels and attributes in front of a declaration taken off.
inline std::string declarationOnly(std::string text) {
  for (bool again = true; again;) {
    again = false;
    text = trimmed(text);
    for (const char* label : {"public", "private", "protected"}) {
      const std::string l = label;
      if (text.rfind(l, 0) == 0) {
        const std::string rest = trimmed(text.substr(l.size()));
        if (!rest.empty() && rest[0] == ':' && (rest.size() < 2 || rest[1] != ':')) {
          text = rest.substr(1);
          again = true;
        }
      }
    }
    if (text.rfind("[[", 0) == 0) {
      text = text.substr(text.find("]]") + 2);
      again = true;
    }
  }
  return text;
}

// The name a variable declaration declares: the last word before its initialiser.
inline std::string declaredName(const std::string& declaration) {
  std::size_t end = declaration.size();
  for (const char stop : {'=', '{', '['}) end = std::min(end, declaration.find(stop));
  const auto list = words(declaration.substr(0, end));
  return list.empty() ? std::string{} : list.back();
}

// The part of a declaration before its initialiser: a '(' there makes it a function.
inline std::string head(const std::string& declaration) {
  std::size_t end = declaration.size();
  for (const char stop : {'=', '{'}) end = std::min(end, declaration.find(stop));
  return declaration.substr(0, end);
}

// A '(' outside template arguments, before any initialiser, makes a declaration a function.
inline bool isFunction(const std::string& declaration) {
  if (has(words(declaration), "operator")) return true;
  int angles = 0;
  for (const char c : head(declaration)) {
    if (c == '<') ++angles;
    if (c == '>' && angles > 0) --angles;
    if (c == '(' && angles == 0) return true;
  }
  return false;
}

// constexpr, or const outside template arguments ("std::function<void(const T&)>" is mutable)
// and after the last '*' ("const char* name" points at constants but is itself mutable).
inline bool isConst(const std::string& declaration) {
  std::string outside;
  int angles = 0;
  for (const char c : head(declaration)) {
    if (c == '<') ++angles;
    if (c == '>' && angles > 0) --angles;
    outside += angles == 0 ? c : ' ';
  }
  if (has(words(outside), "constexpr")) return true;
  const auto star = outside.rfind('*');
  return has(words(star == std::string::npos ? outside : outside.substr(star + 1)), "const");
}

enum class Scope { Namespace, Class, Enum, Body };

struct Level {
  Scope scope;
  std::string name;  // the class's name, for a class
};

// One file's mutable statics, each as "Class::member" for a static data member and as
// "path:name" for a namespace-scope variable or a function-local static.
inline void scanFile(const std::string& path, const std::string& text,
                     std::set<std::string>& found) {
  const std::string code = codeOnly(text);
  std::vector<Level> levels{{Scope::Namespace, {}}};
  std::string statement;
  bool constructorBody = false;  // a braced member initialiser was just followed by '{'
  auto className = [&] {
    std::string name;
    for (const auto& level : levels)
      if (level.scope == Scope::Class) name += (name.empty() ? "" : "::") + level.name;
    return name;
  };
  auto inCode = [&] {
    return std::any_of(levels.begin(), levels.end(),
                       [](const Level& l) { return l.scope == Scope::Body; });
  };
  auto finish = [&] {
    const std::string declaration = declarationOnly(statement);
    statement.clear();
    if (declaration.empty()) return;
    const auto list = words(declaration);
    if (list.empty()) return;
    const Scope scope = levels.back().scope;
    const std::string& first = list.front();
    if (inCode()) {
      if (first == "static" && !isConst(declaration) && !isFunction(declaration))
        found.insert(path + ":" + declaredName(declaration));
      return;
    }
    for (const char* skip : {"using", "typedef", "template", "friend", "namespace", "class",
                             "struct", "union", "enum", "static_assert", "extern", "return"})
      if (first == skip) return;
    if (isConst(declaration) || isFunction(declaration)) return;
    if (scope == Scope::Class) {
      if (first == "static") found.insert(className() + "::" + declaredName(declaration));
    } else if (scope == Scope::Namespace) {
      // A definition of a class's member ("int Class::count = 0;") is the member, found in its
      // class; what is left is a variable of its own.
      const std::string h = trimmed(head(declaration).substr(0, head(declaration).find('[')));
      const std::string name = declaredName(declaration);
      if (h.size() >= name.size() + 2 && h.compare(h.size() - name.size() - 2, 2, "::") == 0)
        return;
      found.insert(path + ":" + declaredName(declaration));
    }
  };
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == ';') {
      if (levels.back().scope == Scope::Enum) {
        statement.clear();
        continue;
      }
      finish();
    } else if (c == '{') {
      const std::string declaration = declarationOnly(statement);
      const auto list = words(declaration);
      const Scope scope = levels.back().scope;
      if (constructorBody) {
        constructorBody = false;
        levels.push_back({Scope::Body, {}});
        statement.clear();
      } else if (has(list, "namespace") || (!list.empty() && list.front() == "extern")) {
        levels.push_back({Scope::Namespace, {}});
        statement.clear();
      } else if (!list.empty() && list.front() == "enum") {
        levels.push_back({Scope::Enum, {}});
        statement.clear();
      } else if (!list.empty() &&
                 (list.front() == "class" || list.front() == "struct" || list.front() == "union" ||
                  list.front() == "template") &&
                 declaration.find('(') == std::string::npos &&
                 declaration.find('=') == std::string::npos) {
        std::string name;
        for (const auto& w : words(declaration.substr(0, declaration.find(':'))))
          if (w != "class" && w != "struct" && w != "union" && w != "final" && w != "template" &&
              w != "typename")
            name = w;
        levels.push_back({Scope::Class, name});
        statement.clear();
      } else if ((scope == Scope::Namespace || scope == Scope::Class) && isFunction(declaration) &&
                 declaration.find('=') == std::string::npos) {
        levels.push_back({Scope::Body, {}});
        statement.clear();
      } else if ((scope == Scope::Namespace || scope == Scope::Class) && isFunction(declaration)) {
        // "Type f() = ..." is no declaration; "operator==(...)" and friends are functions.
        levels.push_back({Scope::Body, {}});
        statement.clear();
      } else if (scope == Scope::Namespace || scope == Scope::Class ||
                 (!list.empty() && list.front() == "static")) {
        // A braced initialiser is passed over whole; the declaration goes on after it.
        int depth = 0;
        for (; i < code.size(); ++i) {
          if (code[i] == '{') ++depth;
          if (code[i] == '}' && --depth == 0) break;
        }
        statement += ' ';
        // "start{0, 0} {" ends a constructor's member initialisers and opens its body.
        const auto next = code.find_first_not_of(" \t\r\n", i + 1);
        if (next != std::string::npos && code[next] == '{') {
          constructorBody = true;
          statement.clear();
        }
      } else {
        levels.push_back({Scope::Body, {}});
        statement.clear();
      }
    } else if (c == '}') {
      if (levels.size() > 1) levels.pop_back();
      statement.clear();
    } else {
      statement += c;
    }
  }
}

}  // namespace mutable_statics_detail

// Every mutable static under root, with paths relative to root.
inline std::set<std::string> mutableStatics(const std::filesystem::path& root) {
  std::set<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const auto extension = entry.path().extension();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    mutable_statics_detail::scanFile(entry.path().lexically_relative(root).generic_string(),
                                     text.str(), found);
  }
  return found;
}

}  // namespace test_support
