/*
 * Checks that the configuration compiled into the book equals content/config.xml byte for byte and
 * that its root declares the namespace prefixes used by the language model and the performance
 * choice.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "model/EmbeddedConfig.h"
#include "model/LanguageModel.h"
#include "runtime/formats/XmlDocument.h"

namespace {

TEST(EmbeddedConfig, IsTheContentFileAndDeclaresTheLanguageNamespaces) {
  // Binary mode keeps line ends untranslated, so the bytes can be compared.
  std::ifstream in(std::string(BOOK_SOURCE_DIR) + "/content/config.xml", std::ios::binary);
  std::stringstream file;
  file << in.rdbuf();
  EXPECT_EQ(EmbeddedConfig::xml(), file.str());

  rt::XmlDocument doc = rt::XmlDocument::parse(EmbeddedConfig::xml());
  ASSERT_TRUE(doc.ok()) << doc.error();
  const rt::XmlNode root = doc.root();
  EXPECT_EQ(root.localName(), "data");
  const LanguageModel& model = LanguageModel::getInstance();
  for (const LanguageVO* vo : model.languages()) {
    // A language without a namespace has nothing to declare.
    if (vo->ns().empty()) continue;
    EXPECT_EQ(root.namespaceForPrefix(vo->ns().prefix), vo->ns().uri) << vo->locale();
  }
  EXPECT_EQ(root.namespaceForPrefix("slow"), "ns.slow.kestrum");
  EXPECT_EQ(root.namespaceForPrefix("fast"), "ns.fast.kestrum");
}

}  // namespace
