/*
 * Builds the language record, moving its by-value arguments into the members.
 */
#include "vobjects/LanguageVO.h"

#include <utility>

LanguageVO::LanguageVO(std::string locale, XmlNamespace ns, int id)
    : _locale(std::move(locale)), _namespace(std::move(ns)), _id(id) {}
