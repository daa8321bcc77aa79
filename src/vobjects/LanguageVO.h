#pragma once

#include <string>

#include "utils/XmlNamespace.h"

// One language of the book: its locale code, the XML namespace of its configuration values
// and its id (the index into every per-language table).
class LanguageVO {
 public:
  LanguageVO(std::string locale, XmlNamespace ns, int id);

  const std::string& locale() const { return _locale; }
  const XmlNamespace& ns() const { return _namespace; }
  int id() const { return _id; }

 private:
  std::string _locale;
  XmlNamespace _namespace;
  int _id;
};
