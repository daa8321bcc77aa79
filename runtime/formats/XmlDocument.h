#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "runtime/formats/XmlNode.h"

namespace rt {

struct XmlTree;

// A parsed XML document. Parsing checks well-formedness and that every prefix in use is
// declared; a failure leaves ok() false and a readable error() with line and column.
// release() frees the tree at once: every XmlNode taken from it turns invalid (safe to keep).
class XmlDocument {
 public:
  XmlDocument();
  ~XmlDocument();
  XmlDocument(XmlDocument&&) noexcept;
  XmlDocument& operator=(XmlDocument&&) noexcept;
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;

  static XmlDocument parse(std::string_view text);
  static XmlDocument parseFile(const std::string& path);

  bool ok() const;
  const std::string& error() const { return _error; }

  // The document element, or an invalid node when parsing failed or after release().
  XmlNode root() const;

  void release();
  bool released() const;

 private:
  std::shared_ptr<XmlTree> _tree;
  std::string _error;
};

}  // namespace rt
