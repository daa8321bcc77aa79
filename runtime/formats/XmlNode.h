#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct XmlTree;

// One attribute of an element, with its prefix resolved.
struct XmlAttribute {
  std::string localName;
  std::string namespaceURI;  // empty for an unprefixed attribute
  std::string value;
};

// A handle to an element of a parsed XmlDocument. Cheap to copy. A default handle, a missing
// child and every handle of a released document are invalid: they answer empty to everything.
//
// Names are matched by local name and namespace URI, never by prefix: the prefixes are resolved
// through the xmlns declarations in scope. An unprefixed element takes the default namespace in
// scope (xmlns="..."); an unprefixed attribute has no namespace. The empty URI means "no
// namespace"; kAnyNamespace matches every namespace.
class XmlNode {
 public:
  static constexpr std::string_view kAnyNamespace = "*";
  static constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";

  XmlNode() = default;

  bool valid() const;
  explicit operator bool() const { return valid(); }

  std::string localName() const;
  std::string prefix() const;
  std::string qualifiedName() const;
  std::string namespaceURI() const;
  // The URI the prefix stands for here ("" for the default namespace), or nothing when undeclared.
  std::optional<std::string> namespaceForPrefix(std::string_view prefix) const;

  // All text inside the element, nested elements included, in document order.
  std::string text() const;

  XmlNode parent() const;
  // Child elements in document order (text and comments are skipped).
  std::vector<XmlNode> children() const;
  std::vector<XmlNode> children(std::string_view localName,
                                std::string_view namespaceURI = {}) const;
  // The first matching child element, or an invalid node.
  XmlNode child(std::string_view localName, std::string_view namespaceURI = {}) const;
  // Matching elements anywhere below this one, in document order.
  std::vector<XmlNode> descendants(std::string_view localName,
                                   std::string_view namespaceURI = {}) const;

  bool hasAttribute(std::string_view localName, std::string_view namespaceURI = {}) const;
  std::optional<std::string> attribute(std::string_view localName,
                                       std::string_view namespaceURI = {}) const;
  std::string attributeOr(std::string_view localName, std::string_view fallback,
                          std::string_view namespaceURI = {}) const;
  // Every attribute but the namespace declarations.
  std::vector<XmlAttribute> attributes() const;

  // The nodes of the list whose attribute (by local name and namespace) equals value.
  static std::vector<XmlNode> filter(const std::vector<XmlNode>& nodes,
                                     std::string_view attributeName, std::string_view value,
                                     std::string_view namespaceURI = {});

  bool operator==(const XmlNode& other) const;

 private:
  friend class XmlDocument;
  XmlNode(std::shared_ptr<XmlTree> tree, void* node);

  std::shared_ptr<XmlTree> _tree;
  void* _node = nullptr;  // the parser's element; meaningful only while _tree is not released
};

}  // namespace rt
