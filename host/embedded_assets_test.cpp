/*
 * Tests the embedded asset catalog: request-path normalization, lookup with a fallback to
 * index.html, the custom scheme's answers, MIME types by extension, table validation, and a round
 * trip of the real compiled-in table. TestCatalog compresses the given files with Brotli into one
 * blob and builds entries that point into it. sample() keeps one static instance, so the blob and
 * the path strings outlive every catalog made from it. The last test reads the generator's
 * manifest and compares each decoded entry's size and SHA-256 digest with it.
 */
#include "host/embedded_assets.h"

#include <brotli/encode.h>
#include <glib.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "host/asset_scheme.h"

using namespace orvane;

namespace {

// A small catalog built in the test, so lookups do not depend on what the interface bundle holds today.
struct TestCatalog {
  // Every compressed file, back to back; each entry addresses its bytes by offset and packed size.
  std::string blob;
  std::vector<EmbeddedAssetEntry> entries;
  // Owns the path strings that the entries' raw path pointers refer to.
  std::vector<std::string> names;
  TestCatalog(std::vector<std::pair<std::string, std::string>> files) {
    names.reserve(files.size());
    for (auto& [name, content] : files) {
      // The buffer is sized to Brotli's worst-case bound plus 16 bytes. packed_size goes in as the
      // buffer's capacity and comes back as the number of bytes written.
      std::string packed(BrotliEncoderMaxCompressedSize(content.size()) + 16, '\0');
      size_t packed_size = packed.size();
      // Quality 5 with a 22-bit window, in generic mode.
      BrotliEncoderCompress(5, 22, BROTLI_MODE_GENERIC, content.size(), reinterpret_cast<const uint8_t*>(content.data()),
                            &packed_size, reinterpret_cast<uint8_t*>(packed.data()));
      names.push_back(name);
      // The offset is the blob's length before this append. For example, the first file starts at
      // 0 and the second starts at the first file's packed size.
      entries.push_back({nullptr, blob.size(), packed_size, content.size()});
      blob.append(packed.data(), packed_size);
    }
    // The pointers are set only once every name has been pushed, so each one targets the string's
    // final storage.
    for (size_t i = 0; i < entries.size(); ++i) entries[i].path = names[i].c_str();
  }
  // The catalog gets a pointer into blob rather than the bytes, so this TestCatalog must outlive
  // it.
  AssetCatalog catalog() const {
    return AssetCatalog(entries, reinterpret_cast<const unsigned char*>(blob.data()), blob.size());
  }
};

// Built once on first use and shared by every test that calls sample().
const TestCatalog& sample() {
  static const TestCatalog files({{"assets/app.js", "console.log(1)"},
                                  {"assets/style.css", "body{}"},
                                  {"index.html", "<!doctype html><title>Orvane</title>"},
                                  {"settings.html", "<p>settings</p>"}});
  return files;
}

}  // namespace

TEST(EmbeddedAssets, NormalizesRequestPathsAndRefusesTraversal) {
  // An empty key means the request is refused.
  struct Case { const char* request; std::optional<std::string> key; };
  // Accepted cases: empty and "/" map to index.html, query and fragment are cut off, repeated
  // slashes and "." segments drop out, and escapes are decoded. Refused cases: "..", encoded dots
  // in either case, encoded or literal slashes and backslashes, double encoding, NUL, newline and
  // malformed escapes.
  const Case cases[] = {
      {"", "index.html"},
      {"/", "index.html"},
      {"/index.html", "index.html"},
      {"/assets/app.js?v=3#top", "assets/app.js"},
      {"//assets/./app.js", "assets/app.js"},
      {"/assets/%61pp.js", "assets/app.js"},
      {"/a%20b.html", "a b.html"},
      {"/../etc/passwd", std::nullopt},
      {"/assets/../index.html", std::nullopt},
      {"/%2e%2e/secret", std::nullopt},
      {"/%2E%2E/secret", std::nullopt},
      {"/assets%2fapp.js", std::nullopt},
      {"/assets%2Fapp.js", std::nullopt},
      {"/assets%5capp.js", std::nullopt},
      {"/assets\\app.js", std::nullopt},
      {"/%252e%252e/x", std::nullopt},
      {"/a%00b", std::nullopt},
      {"/a\nb", std::nullopt},
      {"/bad%zz", std::nullopt},
      {"/trailing%2", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(normalize_asset_path(c.request), c.key) << c.request;
}

// Unknown paths fall back to index.html. Refused paths resolve to null, so traversal never reaches
// the fallback.
TEST(EmbeddedAssets, LookupFallsBackToIndexButNeverForRefusedPaths) {
  const auto catalog = sample().catalog();
  ASSERT_TRUE(catalog.validate());
  EXPECT_STREQ(catalog.resolve("/assets/app.js")->path, "assets/app.js");
  EXPECT_STREQ(catalog.resolve("/settings.html")->path, "settings.html");
  EXPECT_STREQ(catalog.resolve("/no/such/page")->path, "index.html");
  EXPECT_STREQ(catalog.resolve("/assets/missing.js")->path, "index.html");
  EXPECT_EQ(catalog.resolve("/../settings.html"), nullptr);
  // find is an exact key lookup with no fallback, so a directory prefix matches nothing.
  EXPECT_EQ(catalog.find("assets"), nullptr);
  EXPECT_EQ(*catalog.decode(*catalog.find("assets/style.css")), "body{}");
}

// Only the host "localhost" is served. Any other host, including one that merely starts with
// "localhost", gets the same 404 as a refused path. A deep link with a query gets index.html.
TEST(EmbeddedAssets, SchemeAnswersWithTypesAndRefusesOtherHosts) {
  const auto catalog = sample().catalog();
  struct Case { const char* uri; int status; const char* type; const char* body_start; };
  const Case cases[] = {
      {"orvane://localhost/", 200, "text/html; charset=utf-8", "<!doctype html>"},
      {"orvane://localhost", 200, "text/html; charset=utf-8", "<!doctype html>"},
      {"orvane://localhost/assets/app.js", 200, "text/javascript; charset=utf-8", "console.log"},
      {"orvane://localhost/assets/style.css", 200, "text/css; charset=utf-8", "body{}"},
      {"orvane://localhost/deep/link?x=1", 200, "text/html; charset=utf-8", "<!doctype html>"},
      {"orvane://localhost/%2e%2e/%2e%2e/etc/passwd", 404, "text/plain; charset=utf-8", "Not found"},
      {"orvane://localhost.evil/index.html", 404, "text/plain; charset=utf-8", "Not found"},
      {"orvane://other/index.html", 404, "text/plain; charset=utf-8", "Not found"},
  };
  for (const auto& c : cases) {
    auto answer = answer_asset_request(catalog, c.uri);
    EXPECT_EQ(answer.status, c.status) << c.uri;
    EXPECT_EQ(answer.content_type, c.type) << c.uri;
    // rfind with a start position of 0 returns 0 only when the body begins with body_start.
    EXPECT_EQ(answer.body.rfind(c.body_start, 0), 0u) << c.uri;
  }
}

// Extensions match case-insensitively (".MJS"). A dot in a directory name is not an extension, and
// a file without an extension is served as octet-stream.
TEST(EmbeddedAssets, MimeTypes) {
  struct Case { const char* path; const char* type; };
  const Case cases[] = {
      {"index.html", "text/html; charset=utf-8"}, {"a/b.MJS", "text/javascript; charset=utf-8"},
      {"x.wasm", "application/wasm"}, {"d/countries.geojson", "application/geo+json"},
      {"f.woff2", "font/woff2"}, {"i.svg", "image/svg+xml"}, {"noext", "application/octet-stream"},
      {"dir.v2/file", "application/octet-stream"}, {"m.webmanifest", "application/manifest+json"},
  };
  for (const auto& c : cases) EXPECT_EQ(mime_type_for(c.path), c.type) << c.path;
}

TEST(EmbeddedAssets, ValidateCatchesBrokenTables) {
  const auto& files = sample();
  // Swapping the first two entries breaks the sorted order of the paths.
  auto unsorted = files.entries;
  std::swap(unsorted[0], unsorted[1]);
  AssetCatalog bad_order(unsorted, reinterpret_cast<const unsigned char*>(files.blob.data()), files.blob.size());
  EXPECT_FALSE(bad_order.validate());
  auto outside = files.entries;
  // A packed size one byte longer than the whole blob is out of range whatever the entry's offset.
  outside.back().packed_size = files.blob.size() + 1;
  AssetCatalog bad_range(outside, reinterpret_cast<const unsigned char*>(files.blob.data()), files.blob.size());
  EXPECT_FALSE(bad_range.validate());
  auto corrupt = files.entries;
  // A wrong raw size passes the table check; decode must catch it by comparing the decompressed
  // length.
  corrupt[0].raw_size += 1;
  AssetCatalog bad_size(corrupt, reinterpret_cast<const unsigned char*>(files.blob.data()), files.blob.size());
  EXPECT_FALSE(bad_size.decode(bad_size.entries()[0]));
}

// Every file of the interface build is in the executable and decodes to exactly its bytes (checked against the
// digests the generator took of the files it embedded, so a later rebuild of the interface cannot race this).
TEST(EmbeddedAssets, EveryBuiltFileRoundTripsThroughTheEmbeddedTable) {
  // The table linked into this executable, not the sample.
  const auto& catalog = AssetCatalog::embedded();
  ASSERT_TRUE(catalog.validate()) << catalog.validate().error();
  std::ifstream manifest(ORVANE_EMBEDDED_MANIFEST);
  ASSERT_TRUE(manifest) << ORVANE_EMBEDDED_MANIFEST;
  std::string digest, path;
  size_t size = 0, listed = 0;
  // Each manifest line holds a digest, a size and then the rest of the line as the path. std::ws
  // skips the gap first, so a path may contain spaces.
  while (manifest >> digest >> size && std::getline(manifest >> std::ws, path)) {
    ++listed;
    const auto* entry = catalog.find(path);
    ASSERT_NE(entry, nullptr) << path;
    auto decoded = catalog.decode(*entry);
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(decoded->size(), size) << path;
    // GLib returns the digest as a newly allocated hex string, which is released with g_free
    // below.
    gchar* actual = g_compute_checksum_for_data(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(decoded->data()), decoded->size());
    EXPECT_EQ(digest, actual) << path;
    g_free(actual);
  }
  // Each listed path was found, and the counts are equal, so the table holds no entry that the
  // manifest lacks.
  EXPECT_EQ(listed, catalog.entries().size());
  EXPECT_NE(catalog.find("index.html"), nullptr);
  EXPECT_NE(catalog.find("settings.html"), nullptr);
  EXPECT_NE(catalog.find("live-channels.html"), nullptr);
}
