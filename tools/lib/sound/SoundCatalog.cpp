/*
 * Reads the configuration XML into a flat list of sound files, one entry per sound, and warnings.
 * Loading reads the text and hands it to parse, which lets a Reader used once do the work. The
 * Reader first notes the music and narration that the screens name, then goes through the groups
 * and their sounds, and only then checks the noted names against them. A broken rule throws
 * Failure, which parse turns into false and a message, while an unknown name on a screen is only a
 * warning. The results are moved out of the Reader, so read must come before the two take methods.
 */
#include "tools/lib/sound/SoundCatalog.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <unordered_map>

namespace tools {

namespace {

// The position in kLocales is the language number used in the arrays below and in
// SoundFile::language. Number 0 is the language of attributes without a prefix, so "pl" must stay
// first.
constexpr int kLanguages = 5;
const char* const kLocales[kLanguages] = {"pl", "en", "es", "ru", "ch"};

using FileLists = std::array<std::optional<std::vector<std::string>>, kLanguages>;

// Thrown by Reader::fail and caught in SoundCatalog::parse. It has no standard base class, so a
// handler for std::exception would not catch it.
struct Failure {
  std::string message;
};

int lineOf(const std::string& xml, std::ptrdiff_t offset) {
  if (offset < 0) return 0;
  const auto end = xml.begin() + std::min<std::ptrdiff_t>(offset, std::ptrdiff_t(xml.size()));
  return 1 + int(std::count(xml.begin(), end, '\n'));
}

// The cast matters because bytes of UTF-8 text can be negative as char, and tolower is undefined
// for such values.
std::string lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The size is tested first because the subtraction would wrap around for a text shorter than the
// tail.
bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Holds references to the text and the language prefix, so both must outlive it. It serves one
// document, since read moves the collected files out.
class Reader {
 public:
  Reader(const std::string& xml, const std::string& languageUri)
      : _xml(xml), _languageUri(languageUri) {}

  std::vector<SoundFile> read() {
    pugi::xml_document doc;
    // load_buffer works on its own copy, so _xml stays as it was for lineOf to count lines in.
    const pugi::xml_parse_result parsed = doc.load_buffer(_xml.data(), _xml.size());
    if (!parsed) {
      fail("the configuration is not well-formed XML: " + std::string(parsed.description()) +
           " at line " + std::to_string(lineOf(_xml, parsed.offset)));
    }
    const pugi::xml_node root = doc.document_element();
    if (std::string(root.name()) != "data") fail("the root element is not <data>");
    collectScreenNames(root);
    std::vector<pugi::xml_node> soundsElements;
    for (pugi::xml_node n : root.children("sounds")) soundsElements.push_back(n);
    if (soundsElements.empty()) fail("the configuration has no <sounds> element");
    if (soundsElements.size() > 1) fail(at(soundsElements[1]) + "a second <sounds> element");

    std::set<std::string> groupNames;
    for (pugi::xml_node group : soundsElements[0].children()) {
      // Text between the elements is passed over, while an unknown element is an error.
      if (group.type() != pugi::node_element) continue;
      if (std::string(group.name()) != "group") {
        fail(at(group) + "unexpected <" + group.name() + "> in <sounds>");
      }
      const std::string name = group.attribute("name").value();
      if (name.empty()) fail(at(group) + "a <group> without a name");
      if (!groupNames.insert(name).second) fail(at(group) + "the group \"" + name + "\" again");
      readGroup(group, name);
    }
    // Checked only now because a name can be judged only when all the groups are known.
    for (const Reference& r : _references) {
      const auto group = _soundsByGroup.find(r.group);
      if (group == _soundsByGroup.end() || !group->second.count(r.name)) {
        _warnings.push_back(r.where + "the " + r.what + " \"" + r.name +
                            "\" is no sound of the group \"" + r.group + "\"");
      }
    }
    // A member is not moved by a plain return, so the move is spelled out to avoid copying the
    // list.
    return std::move(_files);
  }

  std::vector<std::string> takeWarnings() { return std::move(_warnings); }
  std::vector<SoundEntry> takeSounds() { return std::move(_sounds); }

 private:
  [[noreturn]] void fail(const std::string& message) { throw Failure{message}; }

  std::string at(pugi::xml_node node) const {
    return "line " + std::to_string(lineOf(_xml, node.offset_debug())) + ": ";
  }

  // The music and narration that pages and cut-scenes name: sounds of the groups "music" and
  // "lector", checked once the groups are read.
  void collectScreenNames(pugi::xml_node root) {
    for (pugi::xml_node screen : root.child("screens").children("screen")) {
      // A page and its cut-scene carry the same attributes. A screen without a cut-scene gives an
      // empty node, which is skipped.
      for (pugi::xml_node n : {screen, screen.child("cutscene")}) {
        if (!n) continue;
        // pugixml gives "" rather than null for a missing attribute, so one test covers both
        // missing and empty.
        if (const char* m = n.attribute("musicName").value(); *m) {
          _references.push_back({at(n), "music", "music", m});
        }
        if (const char* l = n.attribute("lectorName").value(); *l) {
          _references.push_back({at(n), "narration", "lector", l});
        }
      }
    }
  }

  // The namespace URI bound to `prefix` where `node` stands, or nothing when undeclared.
  static std::optional<std::string> namespaceOf(pugi::xml_node node, const std::string& prefix) {
    const std::string decl = "xmlns:" + prefix;
    // Goes from the node up to the root, so the nearest declaration wins, as XML namespaces
    // require.
    for (pugi::xml_node n = node; n; n = n.parent()) {
      if (pugi::xml_attribute a = n.attribute(decl.c_str())) return std::string(a.value());
    }
    return std::nullopt;
  }

  // The language of a namespace URI, or -1 for another namespace (such as a performance one).
  int languageOfUri(const std::string& uri) const {
    // Starts at 1 because language 0 has no namespace. With the prefix "lang/" only the exact
    // "lang/es" gives 2; with an empty prefix any URI ending in "es" does.
    for (int lang = 1; lang < kLanguages; ++lang) {
      if (_languageUri.empty() ? endsWith(uri, kLocales[lang])
                               : uri == _languageUri + kLocales[lang]) {
        return lang;
      }
    }
    return -1;
  }

  // The per-language values of the attribute `local` ("url") of an element.
  std::array<std::optional<std::string>, kLanguages> perLanguage(pugi::xml_node node,
                                                                 const std::string& local) {
    std::array<std::optional<std::string>, kLanguages> out;
    for (pugi::xml_attribute a : node.attributes()) {
      const std::string name = a.name();
      const std::size_t colon = name.find(':');
      if (colon == std::string::npos) {
        // The attribute without a prefix is the default language's value.
        if (name == local) out[0] = a.value();
        continue;
      }
      if (name.substr(colon + 1) != local) continue;
      const std::string prefix = name.substr(0, colon);
      // "xmlns:url" declares a prefix called "url" and is no value.
      if (prefix == "xmlns") continue;
      const std::optional<std::string> uri = namespaceOf(node, prefix);
      if (!uri) fail(at(node) + "the prefix \"" + prefix + "\" of " + name + " is not declared");
      const int lang = languageOfUri(*uri);
      // An attribute from a namespace that is no language is ignored without an error.
      if (lang > 0) out[std::size_t(lang)] = a.value();
    }
    return out;
  }

  // Drops all white space, then cuts at the commas: "a.mp3, b.mp3" gives two names. An empty
  // value, a doubled comma or one at the end is an error.
  std::vector<std::string> splitList(pugi::xml_node node, const std::string& value) {
    std::string compact;
    for (char c : value) {
      if (!std::isspace(static_cast<unsigned char>(c))) compact += c;
    }
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
      const std::size_t comma = compact.find(',', start);
      // Without a further comma the length is npos less `start`, which is still long enough for
      // substr to take the whole rest.
      const std::string item = compact.substr(start, comma - start);
      if (item.empty()) fail(at(node) + "an empty file name in \"" + value + "\"");
      out.push_back(item);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    return out;
  }

  // A file address must stay inside the sounds folder and name an MP3 file.
  void checkAddress(pugi::xml_node node, const std::string& path) {
    // Checks each part between slashes: "m00/a.mp3" passes, while "/a.mp3", "m00//a.mp3" and
    // "../a.mp3" do not.
    bool safe = !path.empty() && path.front() != '/';
    std::size_t start = 0;
    while (safe) {
      const std::size_t slash = path.find('/', start);
      const std::string part = path.substr(start, slash - start);
      if (part.empty() || part == "." || part == "..") safe = false;
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    for (char c : path) {
      // A backslash and a colon are a separator and a drive mark on Windows; control characters
      // are refused too.
      if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == ':') safe = false;
    }
    if (!safe) fail(at(node) + "the file address \"" + path + "\" leaves the sounds folder");
    // Compared in lower case, so "A.MP3" is accepted.
    if (!endsWith(lower(path), ".mp3")) {
      fail(at(node) + "the file address \"" + path + "\" is not an .mp3 file");
    }
  }

  // Gives each sound one entry in _sounds and then, for every language, the files it plays there.
  // With url="m00/" and en:url="en/m00/" on the group and url="a.mp3" on the sound, "pl" gets
  // m00/a.mp3 and "en" gets en/m00/a.mp3. The other three languages fall back to m00/a.mp3, which
  // add drops as already seen.
  void readGroup(pugi::xml_node group, const std::string& groupName) {
    const auto folders = perLanguage(group, "url");
    const bool groupRepeats = std::string(group.attribute("repeat").value()) == "true";
    std::set<std::string> soundNames;
    for (pugi::xml_node sound : group.children()) {
      if (sound.type() != pugi::node_element) continue;
      if (std::string(sound.name()) != "sound") {
        fail(at(sound) + "unexpected <" + sound.name() + "> in the group \"" + groupName + "\"");
      }
      const std::string name = sound.attribute("name").value();
      if (name.empty())
        fail(at(sound) + "a <sound> without a name in the group \"" + groupName + "\"");
      _soundsByGroup[groupName].insert(name);
      // A sound can switch repeating on for itself but cannot switch off its group's.
      const bool repeats = groupRepeats || std::string(sound.attribute("repeat").value()) == "true";
      FileLists lists;
      const auto values = perLanguage(sound, "url");
      for (int lang = 0; lang < kLanguages; ++lang) {
        if (values[std::size_t(lang)])
          lists[std::size_t(lang)] = splitList(sound, *values[std::size_t(lang)]);
      }
      const SoundKind kind = kindOf(groupName, name, repeats);
      // The entry shows one file name: the first of the first language that has a list, or the
      // sound's own name with ".mp3".
      std::string first = name + ".mp3";
      for (const auto& l : lists) {
        if (l) {
          first = l->front();
          break;
        }
      }
      const std::size_t slash = first.rfind('/');
      _sounds.push_back(
          {groupName, name, slash == std::string::npos ? first : first.substr(slash + 1), kind});
      for (int lang = 0; lang < kLanguages; ++lang) {
        std::string folder = folders[std::size_t(lang)].value_or("");
        // An empty folder counts as none, so the default language's folder is used.
        if (folder.empty()) folder = folders[0].value_or("");
        std::vector<std::string> names;
        if (lists[std::size_t(lang)]) {
          names = *lists[std::size_t(lang)];
        } else {
          // A language without its own list borrows the first one there is, in the order of
          // kLocales.
          for (const auto& l : lists) {
            if (l) {
              names = *l;
              break;
            }
          }
          if (names.empty()) names.push_back(name + ".mp3");
        }
        for (const std::string& file : names) add(sound, folder, file, groupName, name, kind, lang);
      }
    }
  }

  // The first match wins: the group, then a jingle word, then repetition. A repeated sound called
  // "intro" is therefore still a jingle.
  SoundKind kindOf(const std::string& group, const std::string& name, bool repeats) const {
    if (group == "lector") return SoundKind::Narration;
    if (group == "music") return SoundKind::Music;
    // The added underscores let "_loop_" match at either end of the name as well: "Rain_Loop"
    // becomes "_rain_loop_" and matches, while "loophole" does not.
    const std::string n = "_" + lower(name) + "_";
    if (n.find("intro") != std::string::npos || n.find("jingle") != std::string::npos) {
      return SoundKind::Jingle;
    }
    // A name that says "loop" is played as one even where the group does not repeat it.
    const bool loop = repeats || n.find("_loop_") != std::string::npos;
    const bool tune = n.find("music") != std::string::npos ||
                      n.find("muzyk") != std::string::npos || n.find("melod") != std::string::npos;
    // A tune word counts only with repetition: "melody" played once is an effect.
    if (loop && tune) return SoundKind::Music;
    return loop ? SoundKind::Loop : SoundKind::Effect;
  }

  void add(pugi::xml_node node, const std::string& folder, const std::string& file,
           const std::string& group, const std::string& sound, SoundKind kind, int lang) {
    // Joined as they stand, so a folder must bring its own slash at the end: "m00" and "a.mp3"
    // would give "m00a.mp3".
    const std::string path = folder + file;
    checkAddress(node, path);
    // The first sound and language to name a path own it. This keeps paths unique in _files, which
    // the build needs so that no two jobs write the same target.
    if (_seen.count(path)) return;
    _seen.emplace(path, _files.size());
    SoundFile f;
    f.path = path;
    f.fileName = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    f.group = group;
    f.sound = sound;
    f.kind = kind;
    f.language = lang;
    _files.push_back(std::move(f));
  }

  const std::string& _xml;
  const std::string& _languageUri;
  struct Reference {
    // `where` is the finished "line N: " text, `what` the word for the warning, and `group` the
    // one that must hold `name`.
    std::string where, what, group, name;
  };
  std::vector<Reference> _references;
  std::map<std::string, std::set<std::string>> _soundsByGroup;
  std::vector<std::string> _warnings;
  std::vector<SoundEntry> _sounds;
  std::unordered_map<std::string, std::size_t> _seen;
  std::vector<SoundFile> _files;
};

}  // namespace

bool SoundCatalog::load(const std::filesystem::path& configPath, std::string* error) {
  std::ifstream in(configPath, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read the configuration " + configPath.string();
    // An unreadable file also empties the catalog, as parse does before it reads anything.
    _files.clear();
    _sounds.clear();
    return false;
  }
  const std::string xml((std::istreambuf_iterator<char>(in)), {});
  if (!parse(xml, error)) {
    // Puts the file's path before the message that parse has left in `error`.
    if (error) *error = configPath.string() + ": " + *error;
    return false;
  }
  return true;
}

bool SoundCatalog::parse(const std::string& xml, std::string* error) {
  // Cleared before reading, so a failed parse leaves an empty catalog rather than the sounds of an
  // earlier configuration.
  _files.clear();
  _sounds.clear();
  _warnings.clear();
  try {
    Reader reader(xml, _languageUri);
    _files = reader.read();
    _warnings = reader.takeWarnings();
    _sounds = reader.takeSounds();
    return true;
  } catch (const Failure& f) {
    if (error) *error = f.message;
    return false;
  }
}

}  // namespace tools
