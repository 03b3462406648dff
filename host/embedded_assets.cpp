/*
 * Maps request paths to entries of the compiled-in asset table and unpacks them. A path is
 * normalized into a table key, then found by binary search over the table; validate checks that
 * the table is sorted and within the blob. decode inflates an entry's Brotli bytes to their
 * original size.
 */
#include "host/embedded_assets.h"

#include <brotli/decode.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

namespace orvane {
namespace {

// Gives a hex digit's value 0–15, or -1 for any other character, which makes the caller refuse the
// escape.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> normalize_asset_path(std::string_view request_path) {
  // Query and fragment are cut before decoding, so an encoded ? or # stays part of the path.
  if (auto cut = request_path.find_first_of("?#"); cut != std::string_view::npos) request_path = request_path.substr(0, cut);
  std::string key;
  std::string segment;
  // Closes the current segment: ".." refuses the whole path, while empty and "." segments are
  // dropped, so "/a/./b//c.js?x=1" becomes "a/b/c.js".
  auto finish_segment = [&]() -> bool {
    if (segment == "..") return false;
    if (!segment.empty() && segment != ".") {
      if (!key.empty()) key += '/';
      key += segment;
    }
    segment.clear();
    return true;
  };
  for (std::size_t i = 0; i < request_path.size(); ++i) {
    char c = request_path[i];
    if (c == '/') {
      if (!finish_segment()) return std::nullopt;
      continue;
    }
    if (c == '%') {
      // An escape needs two more characters, so a trailing "%" or "%4" is refused.
      if (i + 2 >= request_path.size()) return std::nullopt;
      int hi = hex_value(request_path[i + 1]), lo = hex_value(request_path[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      // The decoded byte joins the segment like any other, so "%2e%2e" still ends as ".." and
      // finish_segment refuses it. A decoded "/" or "%" is refused at once, so "%252e" never
      // becomes a second escape.
      c = static_cast<char>(hi * 16 + lo);
      i += 2;
      if (c == '/' || c == '%') return std::nullopt;  // an encoded separator or a second decoding layer
    }
    // Checked after decoding, so "%00" and "%5C" are refused just like a raw control byte or
    // backslash.
    if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::nullopt;
    segment += c;
  }
  if (!finish_segment()) return std::nullopt;
  // A path with no segments left, such as "" or "/./", maps to index.html.
  if (key.empty()) key = "index.html";
  return key;
}

std::string_view mime_type_for(std::string_view path) {
  static constexpr std::pair<std::string_view, std::string_view> kTypes[] = {
      {".html", "text/html; charset=utf-8"}, {".htm", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"}, {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"}, {".json", "application/json"},
      {".geojson", "application/geo+json"}, {".topojson", "application/json"},
      {".map", "application/json"}, {".webmanifest", "application/manifest+json"},
      {".svg", "image/svg+xml"}, {".png", "image/png"}, {".jpg", "image/jpeg"}, {".jpeg", "image/jpeg"},
      {".gif", "image/gif"}, {".webp", "image/webp"}, {".avif", "image/avif"}, {".ico", "image/x-icon"},
      {".woff2", "font/woff2"}, {".woff", "font/woff"}, {".ttf", "font/ttf"}, {".otf", "font/otf"},
      {".wasm", "application/wasm"}, {".txt", "text/plain; charset=utf-8"}, {".xml", "application/xml"},
      {".csv", "text/csv; charset=utf-8"}, {".pbf", "application/x-protobuf"},
      {".mp3", "audio/mpeg"}, {".mp4", "video/mp4"}, {".webm", "video/webm"}, {".onnx", "application/octet-stream"},
  };
  // A dot before the last slash belongs to a directory name, so "a.b/c" has no extension. The
  // extension is lowercased, so "APP.JS" matches ".js".
  auto slash = path.rfind('/');
  auto dot = path.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return "application/octet-stream";
  std::string ext(path.substr(dot));
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& [suffix, type] : kTypes)
    if (ext == suffix) return type;
  return "application/octet-stream";
}

AssetCatalog::AssetCatalog(std::span<const EmbeddedAssetEntry> entries, const unsigned char* blob, std::size_t blob_size)
    : entries_(entries), blob_(blob), blob_size_(blob_size) {}

const AssetCatalog& AssetCatalog::embedded() {
  static const AssetCatalog catalog(
      std::span<const EmbeddedAssetEntry>(generated::kEmbeddedAssetTable, generated::kEmbeddedAssetCount),
      generated::embedded_assets_blob(), generated::embedded_assets_blob_size());
  return catalog;
}

std::expected<void, std::string> AssetCatalog::validate() const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const auto& e = entries_[i];
    if (!e.path || !*e.path) return std::unexpected("asset " + std::to_string(i) + " has no name");
    // Ordered so nothing is added: offset is checked against the blob size first, then packed_size
    // against the space left after it.
    if (e.offset > blob_size_ || e.packed_size > blob_size_ - e.offset)
      return std::unexpected(std::string("asset ") + e.path + " lies outside the embedded data");
    // Using >= 0 also refuses duplicate paths, keeping the table strictly ascending as find's
    // binary search needs.
    if (i > 0 && std::strcmp(entries_[i - 1].path, e.path) >= 0)
      return std::unexpected(std::string("asset table is not sorted at ") + e.path);
  }
  return {};
}

const EmbeddedAssetEntry* AssetCatalog::find(std::string_view key) const {
  // lower_bound gives the first entry not less than key; it counts as a hit only if its path is
  // exactly equal.
  auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                             [](const EmbeddedAssetEntry& e, std::string_view k) { return std::string_view(e.path) < k; });
  if (it == entries_.end() || std::string_view(it->path) != key) return nullptr;
  return &*it;
}

const EmbeddedAssetEntry* AssetCatalog::resolve(std::string_view request_path) const {
  auto key = normalize_asset_path(request_path);
  if (!key) return nullptr;
  if (const auto* hit = find(*key)) return hit;
  return find("index.html");
}

std::expected<std::string, std::string> AssetCatalog::decode(const EmbeddedAssetEntry& entry) const {
  // The output is sized from raw_size. decoded_size carries that capacity in and the produced
  // length out, so a shorter result is reported as a size mismatch.
  std::string out(entry.raw_size, '\0');
  std::size_t decoded_size = out.size();
  auto result = BrotliDecoderDecompress(entry.packed_size, blob_ + entry.offset, &decoded_size,
                                        reinterpret_cast<uint8_t*>(out.data()));
  if (result != BROTLI_DECODER_RESULT_SUCCESS)
    return std::unexpected(std::string("Failed to decode asset ") + entry.path + ": corrupt Brotli data");
  if (decoded_size != entry.raw_size)
    return std::unexpected(std::string("Failed to decode asset ") + entry.path + ": size mismatch");
  return out;
}

}  // namespace orvane
