/*
 * Turns a package definition into the bytes of a scenes package and puts bytes on disk. The
 * definition first becomes a JSON symbol table, which leaves out many values equal to their
 * defaults. That table and the bitmaps then go into a zip built in memory, which is read back as a
 * byte vector. Writing to disk is a separate step that takes finished bytes. The format's name,
 * version and table entry name come from rt::PackageLoader, so that writer and reader share one
 * definition.
 */
#include "tools/lib/package/PackageWriter.h"

#include <zip.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "runtime/package/PackageLoader.h"

namespace assets {
namespace {

using nlohmann::json;

// Gives the shortest decimal text that parses back to the same double, with a point whatever the
// locale: 0.1 gives "0.1" and 3.0 gives "3". to_chars writes no terminator, so the string's end
// comes from res.ptr.
std::string num(double d) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, d);
  return std::string(buf, res.ptr);
}

// Alpha comes first and is dropped when it is 0xFF: 0xFF3B2F5C gives "#3B2F5C", while 0x803B2F5C
// gives "#803B2F5C".
std::string colorText(rt::Argb c) {
  char buf[16];
  if ((c >> 24) == 0xFF) {
    std::snprintf(buf, sizeof buf, "#%06X", c & 0xFFFFFFu);
  } else {
    std::snprintf(buf, sizeof buf, "#%08X", c);
  }
  return buf;
}

// A move to 0,0, a line to 10,5 and a close give "M0,0 L10,5 Z".
std::string pathText(const std::vector<rt::PathCommand>& cmds) {
  std::string out;
  for (const auto& c : cmds) {
    using K = rt::PathCommand::Kind;
    // How many values of c.v the command uses; Close leaves it at 0 and writes its letter alone.
    int n = 0;
    char letter = 'M';
    switch (c.kind) {
      case K::MoveTo:
        letter = 'M';
        n = 2;
        break;
      case K::LineTo:
        letter = 'L';
        n = 2;
        break;
      case K::QuadTo:
        letter = 'Q';
        n = 4;
        break;
      case K::CubicTo:
        letter = 'C';
        n = 6;
        break;
      case K::Close:
        letter = 'Z';
        break;
    }
    if (!out.empty()) out += ' ';
    out += letter;
    for (int i = 0; i < n; ++i) out += (i == 0 ? "" : ",") + num(c.v[i]);
  }
  return out;
}

// Numbers go out through to_chars so that they read back to the same double.
json number(double d) { return json::parse(num(d)); }

// A part without a fill or stroke has no such key at all, which keeps "not painted" apart from a
// transparent colour.
json shapeJson(const rt::ShapeDefinition& s) {
  json parts = json::array();
  for (const auto& p : s.parts) {
    json j = {{"path", pathText(p.commands)}};
    if (p.fill) j["fill"] = colorText(*p.fill);
    if (p.stroke) j["stroke"] = colorText(*p.stroke);
    if (p.strokeWidth != 1.0) j["width"] = number(p.strokeWidth);
    parts.push_back(std::move(j));
  }
  return {{"parts", parts}};
}

json textJson(const rt::TextDefinition& t) {
  json j = {{"lang", t.byLocale}};
  // Supplies the defaults to compare with, so a change to them in rt::TextDefinition is followed
  // here. Left alignment and normal weight are expressed by a missing key.
  rt::TextDefinition d;
  if (t.size != d.size) j["size"] = number(t.size);
  if (t.color != d.color) j["color"] = colorText(t.color);
  if (t.width != d.width) j["width"] = number(t.width);
  if (t.align == rt::TextDefinition::Align::Center) j["align"] = "center";
  if (t.align == rt::TextDefinition::Align::Right) j["align"] = "right";
  if (t.bold) j["bold"] = true;
  return j;
}

json opJson(const rt::ScriptOp& op) {
  using K = rt::ScriptOp::Kind;
  switch (op.kind) {
    case K::Stop:
      return {{"op", "stop"}};
    case K::Play:
      return {{"op", "play"}};
    case K::Repeat:
      return {{"op", "repeat"}};
    case K::Reset:
      return {{"op", "reset"}};
    case K::Goto: {
      json j = {{"op", "goto"}, {"then", op.play ? "play" : "stop"}};
      // A label takes precedence: the frame number is written when the label is empty.
      if (op.label.empty())
        j["frame"] = op.frame;
      else
        j["label"] = op.label;
      return j;
    }
    case K::Sound:
      return {{"op", "sound"}, {"name", op.name}, {"group", op.group}};
    case K::Halt:
      return {{"op", "halt"}, {"name", op.name}, {"group", op.group}};
    case K::Sounds:
      return {{"op", "sounds"}, {"list", op.list}, {"group", op.group}};
    case K::Steps:
      return {{"op", "steps"}, {"count", op.number}};
    case K::Call:
      return {{"op", "call"}, {"slot", op.name}};
    case K::PointerOff: {
      json j = {{"op", "pointerOff"}};
      if (op.children) j["children"] = true;
      return j;
    }
    case K::Show:
      return {{"op", "show"}, {"child", op.name}};
    case K::Hide:
      return {{"op", "hide"}, {"child", op.name}};
  }
  return {};
}

// Position, scale, rotation and alpha are written as changes from the key before, starting from a
// default key. With x at 0, 10, 10, 0 the four keys carry no x, 10, no x, 0, so a reader must
// carry values forward.
json keysJson(const std::vector<rt::KeyDefinition>& keys) {
  json out = json::array();
  rt::KeyDefinition prev;
  for (const auto& k : keys) {
    json j = {{"frame", k.frame}};
    if (k.x != prev.x) j["x"] = number(k.x);
    if (k.y != prev.y) j["y"] = number(k.y);
    if (k.scaleX != prev.scaleX) j["sx"] = number(k.scaleX);
    if (k.scaleY != prev.scaleY) j["sy"] = number(k.scaleY);
    if (k.rotation != prev.rotation) j["rot"] = number(k.rotation);
    if (k.alpha != prev.alpha) j["alpha"] = number(k.alpha);
    // Unlike the pose, tween and ease are not inherited: a missing key means no tween and an ease
    // of 0, whatever the previous key had.
    if (k.tween) j["tween"] = true;
    if (k.ease != 0) j["ease"] = number(k.ease);
    out.push_back(std::move(j));
    prev = k;
  }
  return out;
}

json childJson(const rt::ChildDefinition& c) {
  json j = json::object();
  if (!c.name.empty()) j["name"] = c.name;
  using K = rt::ChildDefinition::Kind;
  switch (c.kind) {
    case K::Symbol:
      j["symbol"] = c.className;
      break;
    case K::Shape:
      j["shape"] = shapeJson(c.shape);
      break;
    case K::Text:
      j["text"] = textJson(c.text);
      break;
    case K::Bitmap:
      j["bitmap"] = c.bitmap;
      break;
  }
  j["depth"] = c.depth;
  j["frames"] = {c.firstFrame, c.lastFrame};
  // A child that stands in the default pose from its first frame needs no keys; a reader can
  // rebuild that one key from "frames".
  bool plain = c.keys.size() == 1 && c.keys[0] == rt::KeyDefinition{.frame = c.firstFrame};
  if (!plain) j["keys"] = keysJson(c.keys);
  return j;
}

json symbolJson(const rt::SymbolDefinition& s) {
  json j = {{"name", s.name}, {"base", s.base}};
  const auto& tl = s.timeline;
  if (tl.frameCount != 1) j["frames"] = tl.frameCount;
  if (!tl.labels.empty()) {
    json labels = json::array();
    for (const auto& l : tl.labels) labels.push_back({{"name", l.name}, {"frame", l.frame}});
    j["labels"] = labels;
  }
  if (!tl.children.empty()) {
    json children = json::array();
    for (const auto& c : tl.children) children.push_back(childJson(c));
    j["children"] = children;
  }
  if (!tl.scripts.empty()) {
    json scripts = json::array();
    for (const auto& [frame, ops] : tl.scripts) {
      json list = json::array();
      for (const auto& op : ops) list.push_back(opJson(op));
      scripts.push_back({{"frame", frame}, {"ops", list}});
    }
    j["scripts"] = scripts;
  }
  return j;
}

}  // namespace

// nlohmann::json sorts object keys, so the order of the assignments does not show in the output.
// The symbols list is written even when empty, unlike root and bitmaps.
json symbolTableJson(const rt::PackageDefinition& pkg) {
  json j = {{"format", std::string(rt::PackageLoader::kFormatName)},
            {"version", rt::PackageLoader::kFormatVersion}};
  if (!pkg.root.empty()) j["root"] = pkg.root;
  if (!pkg.bitmaps.empty()) {
    json list = json::array();
    for (const auto& b : pkg.bitmaps) {
      list.push_back(
          {{"name", b.name}, {"file", b.file}, {"width", b.width}, {"height", b.height}});
    }
    j["bitmaps"] = list;
  }
  json symbols = json::array();
  for (const auto& s : pkg.symbols) symbols.push_back(symbolJson(s));
  j["symbols"] = symbols;
  return j;
}

std::vector<std::uint8_t> containerBytes(const std::vector<Entry>& entries) {
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &err);
  if (!out) throw std::runtime_error("cannot make a zip buffer");
  // zip_close gives up the archive's reference to the source; this second one keeps the buffer
  // alive so that the finished bytes can be read from it.
  zip_source_keep(out);
  zip_t* z = zip_open_from_source(out, ZIP_TRUNCATE, &err);
  if (!z) {
    zip_source_free(out);
    throw std::runtime_error(std::string("cannot start a zip: ") + zip_error_strerror(&err));
  }
  for (const auto& [name, bytes] : entries) {
    // The 0 leaves ownership with `entries`: libzip does not copy the bytes here and reads them
    // during zip_close, so they must stay in place until then.
    zip_source_t* src = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
    zip_int64_t index =
        src ? zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
    // A source belongs to the archive once zip_file_add succeeds and must be freed by hand when it
    // fails. The error text is copied first because zip_discard destroys the archive that holds
    // it.
    if (index < 0) {
      if (src) zip_source_free(src);
      std::string why = zip_strerror(z);
      zip_discard(z);
      zip_source_free(out);
      throw std::runtime_error("cannot add " + name + " to a zip: " + why);
    }
    zip_file_set_mtime(z, static_cast<zip_uint64_t>(index), 315532800, 0);  // 1980-01-01
  }
  // The entries are compressed and written here. A failed close leaves the archive open, hence the
  // discard.
  if (zip_close(z) != 0) {
    std::string why = zip_strerror(z);
    zip_discard(z);
    zip_source_free(out);
    throw std::runtime_error("cannot write a zip: " + why);
  }
  std::vector<std::uint8_t> bytes;
  if (zip_source_open(out) == 0) {
    zip_source_seek(out, 0, SEEK_END);
    zip_int64_t size = zip_source_tell(out);
    zip_source_seek(out, 0, SEEK_SET);
    if (size > 0) {
      bytes.resize(static_cast<size_t>(size));
      zip_int64_t got = zip_source_read(out, bytes.data(), bytes.size());
      // A short read is treated like a failed open: the vector ends up empty and the check below
      // throws.
      if (got != size) bytes.clear();
    }
    zip_source_close(out);
  }
  zip_source_free(out);
  if (bytes.empty()) throw std::runtime_error("cannot read back a zip buffer");
  return bytes;
}

// The symbol table is the first entry. File names must differ from each other and from the
// table's, because containerBytes replaces an entry whose name comes again.
std::vector<std::uint8_t> packageBytes(const rt::PackageDefinition& pkg) {
  std::string table = symbolTableJson(pkg).dump(1);
  std::vector<Entry> entries;
  entries.emplace_back(std::string(rt::PackageLoader::kSymbolTableEntry),
                       std::vector<std::uint8_t>(table.begin(), table.end()));
  for (const auto& b : pkg.bitmaps) entries.emplace_back(b.file, b.bytes);
  return containerBytes(entries);
}

// Failures to make the folders or to rename surface as std::filesystem::filesystem_error, which is
// itself a std::runtime_error.
void writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  namespace fs = std::filesystem;
  fs::path target(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path());
  fs::path tmp = target;
  tmp += ".tmp";
  {
    // The inner block closes the stream before the rename, so that buffered bytes are flushed and
    // the file is no longer held open.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + tmp.string());
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + tmp.string());
  }
  // Source and target share a folder, so this is a rename within one file system and replaces an
  // existing target in one step.
  fs::rename(tmp, target);
}

}  // namespace assets
