// Vault rules that need no keyring: names, trimming and reading the vault's text.
#include "host/stores/secrets_vault.h"

#include <gtest/gtest.h>

using namespace orvane;

TEST(SecretKeys, AreTheFixedListInOrderAndCheckedExactly) {
  EXPECT_EQ(SUPPORTED_SECRET_KEYS.front(), "GROQ_API_KEY");
  // Index 10 pins the middle of the list as well as its ends.
  EXPECT_EQ(SUPPORTED_SECRET_KEYS[10], "WS_RELAY_URL");
  EXPECT_EQ(SUPPORTED_SECRET_KEYS.back(), "ICAO_API_KEY");
  for (auto name : SUPPORTED_SECRET_KEYS) EXPECT_TRUE(check_secret_key(name)) << name;
  // The names are wrong in case, by a trailing space or newline, by being empty, or by being
  // unknown.
  for (std::string_view bad : {"groq_api_key", "GROQ_API_KEY ", "", "PATH", "GROQ_API_KEY\n"}) {
    auto checked = check_secret_key(bad);
    ASSERT_FALSE(checked);
    EXPECT_EQ(checked.error(), "Unsupported secret key: " + std::string(bad));
  }
}

TEST(SecretValues, TrimUnicodeWhiteSpaceOnly) {
  struct Case {
    std::string in, out;
  };
  // "\xff" is a byte decode_at rejects, and "a\xc2" ends with a two-byte lead that has no
  // continuation byte. Both are kept as they are, so trimming never cuts through invalid UTF-8.
  const Case cases[] = {
      {"  key  ", "key"},
      {"\t\r\n key \v\f", "key"},
      {"\u00a0\u3000k e y\u2003\u205f", "k e y"},  // no-break, ideographic, em and math spaces
      {"\u200bkey\u200b", "\u200bkey\u200b"},      // zero-width space is not White_Space
      {"cl\u00e9-\u043a\u043b\u044e\u0447-\U0001F511", "cl\u00e9-\u043a\u043b\u044e\u0447-\U0001F511"},
      {" \u00e9 ", "\u00e9"},
      {"   ", ""},
      {"\u2028", ""},
      {"", ""},
      {" \xff ", "\xff"},  // invalid UTF-8 is kept as it is, never split
      {"a\xc2", "a\xc2"},
  };
  for (const auto& c : cases) EXPECT_EQ(trim_secret_value(c.in), c.out) << c.in;
}

TEST(VaultText, KeepsTrimmedSupportedStringsAndSkipsTheRest) {
  // GROQ loses its ideographic space and FRED trims to empty, while the number, the null, the
  // nested object, the unknown name and the lowercase name are all skipped.
  auto parsed = parse_vault_text(
      R"({"GROQ_API_KEY":"  g \u3000","UNKNOWN":"x","FRED_API_KEY":"   ","EIA_API_KEY":5,)"
      R"("OTX_API_KEY":"o","WTO_API_KEY":null,"ICAO_API_KEY":{"nested":"x"},"groq_api_key":"lower"})");
  ASSERT_TRUE(parsed) << parsed.error();
  EXPECT_EQ(*parsed, (SecretMap{{"GROQ_API_KEY", "g"}, {"OTX_API_KEY", "o"}}));
  // An empty object gives an empty map, not an error.
  EXPECT_EQ(parse_vault_text("{}").value(), SecretMap{});
}

TEST(VaultText, RejectsNonObjectsWithoutQuotingTheText) {
  // SECRET_VALUE marks text that must never appear in an error. The 10000 opening brackets
  // exercise the nesting check before parsing.
  for (std::string text : {std::string("not json {SECRET_VALUE"), std::string("[\"SECRET_VALUE\"]"), std::string("\"SECRET_VALUE\""), std::string(),
                           std::string(10000, '[')}) {
    auto parsed = parse_vault_text(text);
    ASSERT_FALSE(parsed) << text.substr(0, 20);
    EXPECT_EQ(parsed.error().find("SECRET_VALUE"), std::string::npos) << parsed.error();
  }
}
