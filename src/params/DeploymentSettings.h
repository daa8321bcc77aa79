#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The values a deployment supplies: store and social addresses, application ids, the storage
// name and the expansion service's key and salt. None is built in; the program reads them from
// the file given with --settings.
//
// File format (UTF-8 text, one setting per line):
//   # a comment line            (also blank lines are ignored)
//   KEY = value                 (blanks around the key and the value are dropped)
// Keys, each at most once; every one is optional, a missing one stays empty:
//   REVIEW_URL_PREFIX, STORE_URL_PREFIX   http(s) addresses to which an application id is appended
//   TWITTER_URL, FACEBOOK_URL             http(s) addresses
//   APP_ID, SHOWCASE_APP_ID               letters, digits, '.', '_' and '-' only
//   SO_URI                                the local stores' name prefix, same characters as ids
//   EXPANSION_PUBLIC_KEY                  Base64 text
//   EXPANSION_SALT                        signed bytes (-128 .. 127) separated by commas
// An unknown key, a repeated key or a value of the wrong form makes the whole file invalid, so
// that a typing error cannot silently leave a link pointing elsewhere.
class DeploymentSettings {
 public:
  std::string reviewUrlPrefix;
  std::string appId;
  std::string storeUrlPrefix;
  std::string showcaseAppId;
  std::string twitterUrl;
  std::string facebookUrl;
  std::string soUri;
  std::string expansionPublicKey;
  std::vector<std::int8_t> expansionSalt;

  static constexpr std::size_t kMaxBytes = 1 << 20;

  // Null on an invalid text, with the reason ("line N: ...") in error when given.
  static std::optional<DeploymentSettings> parse(std::string_view text,
                                                 std::string* error = nullptr);
  // Reads and parses a file (a regular file of at most kMaxBytes; readTextFile); a file that
  // cannot be read is an error too. The reason does not name the path: the caller does.
  static std::optional<DeploymentSettings> load(const std::string& path,
                                                std::string* error = nullptr);

  // Writes the addresses, ids and storage name into GameModel and ExternalLinks and keeps the
  // whole set as applied() (the expansion start-up reads the key and salt there).
  void apply() const;
  static const DeploymentSettings& applied();
};
