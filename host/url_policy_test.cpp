/*
 * Checks check_open_url against a table in which each address expects either its normalised form
 * on success or the exact error text on failure.
 */
#include "host/url_policy.h"

#include <gtest/gtest.h>

using namespace orvane;

TEST(UrlPolicy, OpenUrlRules) {
  const std::string only_https = "Only https:// URLs are allowed (http:// only for localhost)";
  struct Case { const char* url; std::string result; bool ok; };
  const Case cases[] = {
      {"https://example.com/a?b=1#c", "https://example.com/a?b=1#c", true},
      {"HTTPS://example.com/", "https://example.com/", true},
      {"http://127.0.0.1:8080/x", "http://127.0.0.1:8080/x", true},
      {"http://localhost/", "http://localhost/", true},
      {"http://[::1]:8080/", only_https, false},
      {"http://example.com/", only_https, false},
      {"http://localhost.evil.com/", only_https, false},
      {"mailto:someone@example.com", only_https, false},
      {"file:///etc/passwd", only_https, false},
      {"javascript:alert(1)", only_https, false},
      {"https:///nohost", only_https, false},
      {"not a url", "Invalid URL", false},
      {"", "Invalid URL", false},
      {"/relative/path", "Invalid URL", false},
      {"https://example.com/a b", "Invalid URL", false},
      {"https://example.com/\n--flag", "Invalid URL", false},
  };
  for (const auto& c : cases) {
    auto got = check_open_url(c.url);
    if (c.ok) {
      // ASSERT stops the test at the first wrong outcome, so error() is read only from a failed
      // result.
      ASSERT_TRUE(got) << c.url << ": " << got.error();
      EXPECT_EQ(*got, c.result) << c.url;
    } else {
      ASSERT_FALSE(got) << c.url;
      EXPECT_EQ(got.error(), c.result) << c.url;
    }
  }
}
