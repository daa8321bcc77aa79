/*
 * Answers queries on one element of a shared pugixml tree. Each query first tests that the handle
 * is valid, then reads names, text, children or attributes straight from the tree; nothing is
 * cached. Lookups split a qualified name at its colon, compare the local part, and resolve the
 * prefix by walking outward through the xmlns declarations. Elements and attributes differ in one
 * point: the default namespace applies to elements only.
 */
#include "runtime/formats/XmlNode.h"

#include <utility>

#include "runtime/formats/XmlTree.h"

namespace rt {

namespace {

constexpr std::string_view kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";

// Splits at the first colon: "a:b" gives "a" and "b", "b" gives an empty prefix. The views point
// into qname and live no longer than it does.
std::pair<std::string_view, std::string_view> splitName(std::string_view qname) {
  const auto colon = qname.find(':');
  if (colon == std::string_view::npos) return {{}, qname};
  return {qname.substr(0, colon), qname.substr(colon + 1)};
}

bool isDeclaration(std::string_view qname) {
  return qname == "xmlns" || qname.starts_with("xmlns:");
}

// The nearest declaration wins: in <a xmlns="u"><b xmlns=""/></a>, b resolves to the empty URI. An
// empty result means no namespace, nullopt an undeclared prefix; callers rely on the difference.
std::optional<std::string> resolve(pugi::xml_node node, std::string_view prefix) {
  if (prefix == "xml") return std::string(XmlNode::kXmlNamespace);
  if (prefix == "xmlns") return std::string(kXmlnsNamespace);
  const std::string wanted = prefix.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefix);
  // The document node above the root is not an element, which ends the walk.
  for (auto n = node; n && n.type() == pugi::node_element; n = n.parent()) {
    if (auto a = n.attribute(wanted.c_str())) return std::string(a.value());
  }
  if (prefix.empty()) return std::string();  // no default namespace declared: none
  return std::nullopt;
}

// An undeclared prefix matches kAnyNamespace only, not the empty URI.
bool matches(std::string_view wantedNs, const std::optional<std::string>& actualNs) {
  if (wantedNs == XmlNode::kAnyNamespace) return true;
  return actualNs && *actualNs == wantedNs;
}

// Recurses in document order: <p>a<b>c</b>d</p> gives "acd". Comments and processing instructions
// add nothing.
void collectText(pugi::xml_node node, std::string& out) {
  for (auto c = node.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
      out += c.value();
    } else if (c.type() == pugi::node_element) {
      collectText(c, out);
    }
  }
}

}  // namespace

// The node travels as void* so that the header needs no pugixml type.
XmlNode::XmlNode(std::shared_ptr<XmlTree> tree, void* node) : _tree(std::move(tree)), _node(node) {}

// Must come before every use of _node: after release() the pointer leads to freed memory, and only
// the flag tells.
bool XmlNode::valid() const { return _tree && !_tree->released && _node; }

// Opens a query: an invalid handle returns the empty value of the method's return type, otherwise
// self is the pugixml element.
#define RT_XML_NODE        \
  if (!valid()) return {}; \
  const pugi::xml_node self(static_cast<pugi::xml_node_struct*>(_node))

std::string XmlNode::localName() const {
  RT_XML_NODE;
  return std::string(splitName(self.name()).second);
}

std::string XmlNode::prefix() const {
  RT_XML_NODE;
  return std::string(splitName(self.name()).first);
}

std::string XmlNode::qualifiedName() const {
  RT_XML_NODE;
  return self.name();
}

std::string XmlNode::namespaceURI() const {
  RT_XML_NODE;
  return resolve(self, splitName(self.name()).first).value_or(std::string());
}

std::optional<std::string> XmlNode::namespaceForPrefix(std::string_view prefix) const {
  if (!valid()) return std::nullopt;
  return resolve(pugi::xml_node(static_cast<pugi::xml_node_struct*>(_node)), prefix);
}

std::string XmlNode::text() const {
  RT_XML_NODE;
  std::string out;
  collectText(self, out);
  return out;
}

XmlNode XmlNode::parent() const {
  RT_XML_NODE;
  const auto p = self.parent();
  // The root's parent is the document node, which is no element, so the root answers with an
  // invalid node.
  if (!p || p.type() != pugi::node_element) return {};
  return XmlNode(_tree, p.internal_object());
}

std::vector<XmlNode> XmlNode::children() const {
  RT_XML_NODE;
  std::vector<XmlNode> out;
  for (auto c = self.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element) out.push_back(XmlNode(_tree, c.internal_object()));
  }
  return out;
}

std::vector<XmlNode> XmlNode::children(std::string_view localName,
                                       std::string_view namespaceURI) const {
  RT_XML_NODE;
  std::vector<XmlNode> out;
  for (auto c = self.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    const auto [p, local] = splitName(c.name());
    // Resolved from the child, not from self, because the child may carry its own xmlns
    // declaration. The cheap name comparison goes first, as resolving climbs the ancestors.
    if (local == localName && matches(namespaceURI, resolve(c, p))) {
      out.push_back(XmlNode(_tree, c.internal_object()));
    }
  }
  return out;
}

XmlNode XmlNode::child(std::string_view localName, std::string_view namespaceURI) const {
  RT_XML_NODE;
  for (auto c = self.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    const auto [p, local] = splitName(c.name());
    if (local == localName && matches(namespaceURI, resolve(c, p))) {
      return XmlNode(_tree, c.internal_object());
    }
  }
  return {};
}

// Each match comes before the matches inside it, which gives document order; the element itself is
// not tested. An invalid handle has no children, so the result is empty without a test here.
std::vector<XmlNode> XmlNode::descendants(std::string_view localName,
                                          std::string_view namespaceURI) const {
  std::vector<XmlNode> out;
  for (const auto& c : children()) {
    if (c.localName() == localName && matches(namespaceURI, c.namespaceURI())) out.push_back(c);
    auto below = c.descendants(localName, namespaceURI);
    out.insert(out.end(), below.begin(), below.end());
  }
  return out;
}

bool XmlNode::hasAttribute(std::string_view localName, std::string_view namespaceURI) const {
  return attribute(localName, namespaceURI).has_value();
}

// With the default empty URI, attribute("id") finds id but not x:id bound to a URI; that one needs
// its URI or kAnyNamespace. With kAnyNamespace the first in the element's order wins.
std::optional<std::string> XmlNode::attribute(std::string_view localName,
                                              std::string_view namespaceURI) const {
  if (!valid()) return std::nullopt;
  const pugi::xml_node self(static_cast<pugi::xml_node_struct*>(_node));
  for (auto a = self.first_attribute(); a; a = a.next_attribute()) {
    const std::string_view qname = a.name();
    if (isDeclaration(qname)) continue;
    const auto [p, local] = splitName(qname);
    if (local != localName) continue;
    // Unprefixed attributes are in no namespace, whatever the default namespace is.
    const std::optional<std::string> ns = p.empty() ? std::string() : resolve(self, p);
    if (matches(namespaceURI, ns)) return std::string(a.value());
  }
  return std::nullopt;
}

// The fallback stands in only for a missing attribute; one that is present but empty gives "".
std::string XmlNode::attributeOr(std::string_view localName, std::string_view fallback,
                                 std::string_view namespaceURI) const {
  auto value = attribute(localName, namespaceURI);
  return value ? std::move(*value) : std::string(fallback);
}

std::vector<XmlAttribute> XmlNode::attributes() const {
  RT_XML_NODE;
  std::vector<XmlAttribute> out;
  for (auto a = self.first_attribute(); a; a = a.next_attribute()) {
    const std::string_view qname = a.name();
    if (isDeclaration(qname)) continue;
    const auto [p, local] = splitName(qname);
    out.push_back(
        {std::string(local), p.empty() ? std::string() : resolve(self, p).value_or(""), a.value()});
  }
  return out;
}

#undef RT_XML_NODE

std::vector<XmlNode> XmlNode::filter(const std::vector<XmlNode>& nodes,
                                     std::string_view attributeName, std::string_view value,
                                     std::string_view namespaceURI) {
  std::vector<XmlNode> out;
  for (const auto& n : nodes) {
    const auto v = n.attribute(attributeName, namespaceURI);
    // A node without the attribute is dropped even when value is empty.
    if (v && *v == value) out.push_back(n);
  }
  return out;
}

// Compares identity, not content: two elements with the same name and text differ. Two invalid
// handles are equal, whatever documents they came from.
bool XmlNode::operator==(const XmlNode& other) const {
  if (!valid() || !other.valid()) return valid() == other.valid();
  return _node == other._node;
}

}  // namespace rt
