/*
 * Parses small documents held in strings and checks how nodes are found by local name and
 * namespace URI, what text and attributes they give, and how errors read. Most tests walk from the
 * root of the same sample through child(), children() or descendants() to the node they examine.
 * Nodes are handles that depend on their document: a lookup that finds nothing gives a false
 * handle, and release() turns handles taken earlier into false ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/formats/XmlDocument.h"

namespace {

// The sample holds the awkward cases side by side: two fps elements that differ only in namespace,
// the prefix en bound to another URI on the second group, and a default namespace that covers
// screens and what lies below it. Several tests count or index into it, so a new element or
// attribute can break them.
constexpr const char* kConfig = R"(<?xml version="1.0" encoding="utf-8"?>
<data xmlns:slow="ns.slow.kestrum" xmlns:fast="ns.fast.kestrum"
      xmlns:en="http://lang.example/en" xmlns:ru="http://lang.example/ru">
  <config>
    <slow:fps min="30" max="45"/>
    <fast:fps min="45" max="60"/>
    <startScreen> 3 </startScreen>
  </config>
  <sounds>
    <group name="m00" url="m00/" en:url="m00_en/">
      <sound name="a" url="a.mp3, b.mp3" ru:url="ра.mp3"/>
      <sound name="b"/>
    </group>
    <group name="music" xmlns:en="http://other.example/en" en:url="shadowed/"/>
  </sounds>
  <screens xmlns="http://default.example/">
    <screen id="0"><cutscene handsID="1"><image lang="pl">p.jpg</image><image lang="en">e<![CDATA[&n]]>.jpg</image></cutscene></screen>
    <screen id="1"/>
  </screens>
</data>)";

constexpr const char* kEn = "http://lang.example/en";

TEST(Xml, SelectsElementsByLocalNameAndNamespaceUri) {
  auto doc = rt::XmlDocument::parse(kConfig);
  ASSERT_TRUE(doc.ok()) << doc.error();
  const auto config = doc.root().child("config");
  ASSERT_TRUE(config);
  EXPECT_EQ(config.child("fps", "ns.slow.kestrum").attributeOr("max", ""), "45");
  EXPECT_EQ(config.child("fps", "ns.fast.kestrum").attributeOr("max", ""), "60");
  EXPECT_FALSE(config.child("fps"));  // no unprefixed fps
  // kAnyNamespace drops the namespace from the comparison, so the slow and the fast element both
  // match.
  EXPECT_EQ(config.children("fps", rt::XmlNode::kAnyNamespace).size(), 2u);
  EXPECT_EQ(config.child("fps", "ns.slow.kestrum").prefix(), "slow");
  EXPECT_EQ(config.child("fps", "ns.slow.kestrum").namespaceURI(), "ns.slow.kestrum");
  EXPECT_EQ(config.child("startScreen").text(), " 3 ");
}

TEST(Xml, AttributesResolveThroughDeclarationsInScope) {
  auto doc = rt::XmlDocument::parse(kConfig);
  ASSERT_TRUE(doc.ok()) << doc.error();
  const auto groups = doc.root().child("sounds").children("group");
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].attribute("url"), "m00/");
  EXPECT_EQ(groups[0].attribute("url", kEn), "m00_en/");
  // An attribute that is absent gives nullopt, which keeps it apart from one that is present but
  // empty.
  EXPECT_EQ(groups[0].attribute("url", "ns.slow.kestrum"), std::nullopt);
  // A nearer declaration rebinds the prefix: en:url here is in another namespace.
  EXPECT_FALSE(groups[1].hasAttribute("url", kEn));
  EXPECT_EQ(groups[1].attribute("url", "http://other.example/en"), "shadowed/");
  const auto sound = groups[0].child("sound");
  EXPECT_EQ(sound.attribute("url", "http://lang.example/ru"), "ра.mp3");
  EXPECT_FALSE(groups[0].children("sound")[1].hasAttribute("url"));
  // Declarations are not attributes.
  for (const auto& a : doc.root().attributes()) ADD_FAILURE() << a.localName;
  // The three are name, url and en:url in the order written, so index 2 is the one with a
  // namespace.
  const auto attrs = groups[0].attributes();
  ASSERT_EQ(attrs.size(), 3u);
  EXPECT_EQ(attrs[2].localName, "url");
  EXPECT_EQ(attrs[2].namespaceURI, kEn);
}

TEST(Xml, DefaultNamespaceAppliesToElementsNotAttributes) {
  auto doc = rt::XmlDocument::parse(kConfig);
  ASSERT_TRUE(doc.ok()) << doc.error();
  // Without a namespace argument child() looks for elements in no namespace, and screens is in its
  // default one.
  EXPECT_FALSE(doc.root().child("screens"));
  const auto screens = doc.root().child("screens", "http://default.example/");
  ASSERT_TRUE(screens);
  const auto list = screens.children("screen", "http://default.example/");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].attribute("id"), "1");
  // An unprefixed attribute is in no namespace, even on an element that takes the default one.
  EXPECT_EQ(list[1].attribute("id", "http://default.example/"), std::nullopt);
  EXPECT_EQ(list[0].parent(), screens);

  // A prefix declared on its own element, and a default namespace undone by xmlns="".
  auto own = rt::XmlDocument::parse(R"(<x:r xmlns:x="u" xmlns="d"><c xmlns=""/><c/></x:r>)");
  ASSERT_TRUE(own.ok()) << own.error();
  EXPECT_EQ(own.root().namespaceURI(), "u");
  // The first c undoes the default and is in no namespace; the second inherits "d". Each lookup
  // therefore finds one of the two.
  EXPECT_EQ(own.root().children("c").size(), 1u);
  EXPECT_EQ(own.root().children("c", "d").size(), 1u);
}

TEST(Xml, FilterByAttributeTextAndDescendants) {
  auto doc = rt::XmlDocument::parse(kConfig);
  ASSERT_TRUE(doc.ok()) << doc.error();
  const auto images = doc.root().descendants("image", rt::XmlNode::kAnyNamespace);
  ASSERT_EQ(images.size(), 2u);
  const auto en = rt::XmlNode::filter(images, "lang", "en");
  ASSERT_EQ(en.size(), 1u);
  // text() joins plain text and CDATA in order: "e", "&n" and ".jpg". The ampersand needs no
  // escape inside CDATA.
  EXPECT_EQ(en[0].text(), "e&n.jpg");
  EXPECT_TRUE(rt::XmlNode::filter(images, "lang", "ru").empty());
  // children() without arguments counts the elements of any namespace, unlike children(name),
  // which wants those in none.
  EXPECT_EQ(doc.root().child("screens", rt::XmlNode::kAnyNamespace).children().size(), 2u);
}

TEST(Xml, ParseErrorsAreClear) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"<data><a></data>", "line 1, column"},
      {"<data>\n<a x='1' x='2'/></data>", "duplicate attribute x of <a>"},
      {"<data>\n<a x='1'\n y/></data>", "line 3"},
      {"<data xmlns:p='u' xmlns:q='u'><a p:x='1' q:x='2'/></data>", "duplicate attribute q:x"},
      {"", "no root element"},
      {"<a/><b/>", "exactly one root element"},
      {"<data><p:a/></data>", "undeclared namespace prefix in <p:a>"},
      {"<data><a q:x='1'/></data>", "undeclared namespace prefix in attribute q:x"},
  };
  for (const auto& c : cases) {
    auto doc = rt::XmlDocument::parse(c.text);
    EXPECT_FALSE(doc.ok()) << c.text;
    EXPECT_NE(doc.error().find(c.expected), std::string::npos) << c.text << " -> " << doc.error();
    EXPECT_FALSE(doc.root());
  }
  auto missing = rt::XmlDocument::parseFile("/nonexistent/config.xml");
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("/nonexistent/config.xml"), std::string::npos);
}

TEST(Xml, ReleaseInvalidatesEveryHandle) {
  auto doc = rt::XmlDocument::parse(kConfig);
  ASSERT_TRUE(doc.ok());
  // Taken before the release on purpose: afterwards this handle must answer like an empty node and
  // not reach into the freed tree.
  const auto group = doc.root().child("sounds").child("group");
  ASSERT_TRUE(group);
  doc.release();
  EXPECT_TRUE(doc.released());
  EXPECT_FALSE(doc.ok());
  EXPECT_FALSE(group);
  EXPECT_EQ(group.attribute("name"), std::nullopt);
  EXPECT_TRUE(group.children().empty());
  EXPECT_EQ(group.text(), "");
  doc.release();  // twice is harmless
}

}  // namespace
