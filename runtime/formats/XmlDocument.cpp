/*
 * Builds a pugixml tree from text and hands out handles into it. The text passes three checks in
 * turn: pugixml's own parse, a count of root elements, and a walk over the elements for undeclared
 * prefixes and repeated attributes. The first to fail leaves an error text and no tree. Document
 * and nodes share the tree, so release() marks it with a flag that the nodes test before they
 * touch it.
 */
#include "runtime/formats/XmlDocument.h"

#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

#include "runtime/formats/XmlTree.h"

namespace rt {

namespace {

std::string position(std::string_view text, std::ptrdiff_t offset) {
  int line = 1;
  int column = 1;
  for (std::ptrdiff_t i = 0; i < offset && i < static_cast<std::ptrdiff_t>(text.size()); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// An element or attribute prefix that no xmlns declaration in scope defines, or "".
std::string undeclaredPrefix(const XmlNode& element) {
  const std::string p = element.prefix();
  if (!p.empty() && !element.namespaceForPrefix(p)) return "<" + element.qualifiedName() + ">";
  return {};
}

}  // namespace

XmlDocument::XmlDocument() = default;
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

XmlDocument XmlDocument::parse(std::string_view text) {
  XmlDocument doc;
  auto tree = std::make_shared<XmlTree>();
  const auto result = tree->document.load_buffer(text.data(), text.size(), pugi::parse_default,
                                                 pugi::encoding_utf8);
  // Tested before the general failure, which would catch this status too and add a position.
  if (result.status == pugi::status_no_document_element) {
    doc._error = "XML parse error: the document has no root element";
    return doc;
  }
  if (!result) {
    doc._error = std::string("XML parse error at ") + position(text, result.offset) + ": " +
                 result.description();
    return doc;
  }
  int elements = 0;
  for (auto c = tree->document.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element) ++elements;
  }
  // pugixml accepts several top-level elements, so "<a/><b/>" gets this far and is refused with a
  // count of 2.
  if (elements != 1) {
    doc._error = "XML parse error: the document must have exactly one root element";
    return doc;
  }
  doc._tree = std::move(tree);

  // Every prefix in use must be declared, or names could not be matched by namespace.
  std::vector<XmlNode> pending{doc.root()};
  // An explicit stack, so deep nesting does not use up the call stack. The last child is taken
  // first, so with several faults the one reported need not be the first in the text.
  while (!pending.empty()) {
    const XmlNode node = pending.back();
    pending.pop_back();
    std::string bad = undeclaredPrefix(node);
    std::string what = "undeclared namespace prefix in ";
    if (bad.empty()) {
      const pugi::xml_node self(static_cast<pugi::xml_node_struct*>(node._node));
      // Keyed by namespace and local name: a:x and b:x are duplicates when both prefixes stand for
      // the same URI.
      std::set<std::pair<std::string, std::string>> seen;
      for (auto a = self.first_attribute(); a && bad.empty(); a = a.next_attribute()) {
        const std::string_view q = a.name();
        const auto colon = q.find(':');
        std::optional<std::string> ns = std::string();
        if (colon != std::string_view::npos && q.substr(0, colon) != "xmlns") {
          ns = node.namespaceForPrefix(q.substr(0, colon));
        }
        // A declaration keeps its whole name here, so xmlns:x does not clash with a plain
        // attribute x.
        const std::string local(colon == std::string_view::npos || q.substr(0, colon) == "xmlns"
                                    ? q
                                    : q.substr(colon + 1));
        if (!ns) {
          bad = "attribute " + std::string(q) + " of <" + node.qualifiedName() + ">";
        } else if (!seen.emplace(*ns, local).second) {
          what = "duplicate attribute ";
          bad = std::string(q) + " of <" + node.qualifiedName() + ">";
        }
      }
    }
    if (!bad.empty()) {
      // Without a tree ok() is false and root() is invalid.
      doc._tree.reset();
      doc._error = "XML parse error: " + what + bad;
      return doc;
    }
    for (auto& c : node.children()) pending.push_back(std::move(c));
  }
  return doc;
}

XmlDocument XmlDocument::parseFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    XmlDocument doc;
    doc._error = "XML file cannot be read: " + path;
    return doc;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  // An empty file reaches parse as empty text and fails there for want of a root element.
  return parse(buffer.str());
}

bool XmlDocument::ok() const { return _tree && !_tree->released; }

XmlNode XmlDocument::root() const {
  if (!ok()) return {};
  return XmlNode(_tree, _tree->document.document_element().internal_object());
}

void XmlDocument::release() {
  if (!_tree || _tree->released) return;
  // Handles may still share the XmlTree, so it stays allocated with the flag set; only the parsed
  // content is freed.
  _tree->released = true;
  _tree->document.reset();
}

bool XmlDocument::released() const { return _tree && _tree->released; }

}  // namespace rt
