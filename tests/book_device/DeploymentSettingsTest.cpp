// The deployment settings file: the committed example, what it sets, and the lines it refuses.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/GameModel.h"
#include "params/DeploymentSettings.h"
#include "params/ExternalLinks.h"

namespace {

// Applied settings live in static members that outlast a test, so whatever one test applies would
// reach the next in the same process unless TearDown put the unset values back, which it does even
// after a failed ASSERT.
class DeploymentSettingsTest : public ::testing::Test {
 protected:
  void TearDown() override { DeploymentSettings().apply(); }
};

TEST_F(DeploymentSettingsTest, TheExampleFileReadsAndSetsEveryAddressAndId) {
  std::string error;
  auto s =
      DeploymentSettings::load(std::string(BOOK_SOURCE_DIR) + "/content/settings.example", &error);
  ASSERT_TRUE(s) << error;
  EXPECT_FALSE(s->expansionPublicKey.empty());
  EXPECT_EQ(s->expansionSalt.size(), 20u);
  EXPECT_EQ(s->expansionSalt[1], -2);
  s->apply();
  // A full address is the prefix and the id joined with nothing between them, so the prefix in the
  // settings has to end in its own slash.
  EXPECT_EQ(GameModel::REVIEW_URL_PREFIX + GameModel::APP_ID,
            "https://store.example.com/app/com.example.picturebook");
  EXPECT_EQ(GameModel::STORE_URL_PREFIX + GameModel::SHOWCASE_APP_ID,
            "https://store.example.com/app/com.example.otherbook");
  EXPECT_EQ(ExternalLinks::TWITTER_URL, "https://social.example.com/maker");
  EXPECT_EQ(ExternalLinks::FACEBOOK_URL, "https://friends.example.com/maker");
  EXPECT_EQ(ExternalLinks::SO_URI, "com.example.picturebook");
  EXPECT_EQ(DeploymentSettings::applied().expansionSalt, s->expansionSalt);
}

TEST_F(DeploymentSettingsTest, BlanksCommentsAndMissingKeysAreFine) {
  // One text holds a blank line, a comment, a line of spaces ending in CRLF, tabs around a key and
  // a value with spaces on both sides. Trimming leaves a.b-c_1 as the APP_ID.
  auto s = DeploymentSettings::parse(
      "\n# comment\n   \r\n\tAPP_ID\t=  a.b-c_1  \r\nEXPANSION_SALT = 127,-128, 0\n");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->appId, "a.b-c_1");
  EXPECT_EQ(s->expansionSalt, (std::vector<std::int8_t>{127, -128, 0}));
  EXPECT_TRUE(s->reviewUrlPrefix.empty());
  EXPECT_TRUE(DeploymentSettings::parse(""));
}

// The same file saved with the line ends of another system reads the
// same, and a wrong line is still named by its number.
TEST_F(DeploymentSettingsTest, AnyLineEndReadsTheSame) {
  const std::string example = std::string(BOOK_SOURCE_DIR) + "/content/settings.example";
  std::string error;
  const auto lf = DeploymentSettings::load(example, &error);
  ASSERT_TRUE(lf) << error;
  // Binary mode keeps the library from translating line ends, so the loop below replaces exactly
  // the bytes that are stored.
  std::ifstream in(example, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const std::string eol : {"\r\n", "\r"}) {
    SCOPED_TRACE(eol == "\r" ? "CR" : "CRLF");
    std::string other;
    for (char c : text) other += c == '\n' ? eol : std::string(1, c);
    const auto s = DeploymentSettings::parse(other, &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->soUri, lf->soUri);
    EXPECT_EQ(s->reviewUrlPrefix, lf->reviewUrlPrefix);
    EXPECT_EQ(s->facebookUrl, lf->facebookUrl);
    EXPECT_EQ(s->expansionSalt, lf->expansionSalt);
    EXPECT_FALSE(DeploymentSettings::parse("APP_ID = x" + eol + eol + "APPID = y" + eol, &error));
    EXPECT_EQ(error, "line 3: unknown key APPID");
  }
}

TEST_F(DeploymentSettingsTest, AWrongLineRefusesTheWholeFile) {
  struct Case {
    const char* text;
    // Matched as a part of the message, so an entry may leave out the line number or the tail.
    const char* error;
  };
  // SO_URI with nothing after the equals sign is refused, although leaving the key out is
  // accepted. In the salt, 128 is one past the largest signed byte.
  const Case cases[] = {
      {"APP_ID = x\nAPPID = y\n", "line 2: unknown key APPID"},
      {"APP_ID = x\n\nAPP_ID = y\n", "line 3: repeated key APP_ID"},
      {"TWITTER_URL https://a.example\n", "line 1: expected KEY = value"},
      {"TWITTER_URL = javascript:alert(1)\n",
       "line 1: TWITTER_URL must be an http or https address"},
      {"FACEBOOK_URL = file:///etc/passwd\n", "line 1: FACEBOOK_URL must be an http or https"},
      {"REVIEW_URL_PREFIX = https://a.example/x y\n", "REVIEW_URL_PREFIX must be an http"},
      {"STORE_URL_PREFIX = https://\n", "STORE_URL_PREFIX must be an http"},
      {"APP_ID = ../../elsewhere\n", "line 1: APP_ID may hold only"},
      {"SHOWCASE_APP_ID = id?x=1\n", "SHOWCASE_APP_ID may hold only"},
      {"SO_URI =\n", "SO_URI may hold only"},
      {"EXPANSION_PUBLIC_KEY = abc$\n", "EXPANSION_PUBLIC_KEY is not Base64"},
      {"EXPANSION_PUBLIC_KEY = ab=c\n", "EXPANSION_PUBLIC_KEY is not Base64"},
      {"EXPANSION_SALT = 1, 128\n", "EXPANSION_SALT must be bytes"},
      {"EXPANSION_SALT = 1,,2\n", "EXPANSION_SALT must be bytes"},
      {"EXPANSION_SALT = 1 2\n", "EXPANSION_SALT must be bytes"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(DeploymentSettings::parse(c.text, &error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave " << error;
  }
  // A binary or overlong key is named readably and briefly.
  std::string error;
  // The explicit length of 8 carries the text past its embedded zero byte, where a plain const
  // char* would stop after A. It also leaves out the final newline, so the last line is read
  // without an end.
  EXPECT_FALSE(DeploymentSettings::parse(std::string("A\0\xff\x1b = 1\n", 8), &error));
  EXPECT_EQ(error, "line 1: unknown key A\\x00\\xff\\x1b");
  // 1 << 20 makes a key of 1,048,576 letters; the message keeps the first 40 and adds three dots.
  EXPECT_FALSE(DeploymentSettings::parse(std::string(1 << 20, 'K') + " = 1\n", &error));
  EXPECT_EQ(error, "line 1: unknown key " + std::string(40, 'K') + "...");
}

TEST_F(DeploymentSettingsTest, AMissingFileIsAnError) {
  std::string error;
  EXPECT_FALSE(DeploymentSettings::load("/nonexistent/settings", &error));
  EXPECT_EQ(error, "no such file");
}

}  // namespace
