// The interface bundle compiled into the executable: a sorted table of Brotli-compressed files generated at
// build time from the vite output (scripts/embed-assets.mjs), looked up by request path.
#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvane {

struct EmbeddedAssetEntry {
  const char* path;         // relative to the bundle root, "/"-separated, e.g. "assets/index-abc.js"
  std::size_t offset;       // into the compressed blob
  std::size_t packed_size;  // Brotli-compressed size
  std::size_t raw_size;     // size after decoding
};

namespace generated {
extern const EmbeddedAssetEntry kEmbeddedAssetTable[];
extern const std::size_t kEmbeddedAssetCount;
const unsigned char* embedded_assets_blob();
std::size_t embedded_assets_blob_size();
}  // namespace generated

// A request path turned into a table key: query and fragment dropped, percent-decoding applied once, "." and
// empty segments removed. Nothing that could name a place outside the table survives: ".." segments, encoded
// slashes or backslashes, NUL and other control bytes give nothing (the request is refused, not served).
// "" and "/" give "index.html".
std::optional<std::string> normalize_asset_path(std::string_view request_path);

// MIME type from the file extension ("text/html; charset=utf-8" etc.); unknown types are
// "application/octet-stream".
std::string_view mime_type_for(std::string_view path);

class AssetCatalog {
 public:
  AssetCatalog(std::span<const EmbeddedAssetEntry> entries, const unsigned char* blob, std::size_t blob_size);
  static const AssetCatalog& embedded();  // the table compiled into this executable

  // Checks that every entry lies inside the blob and the table is strictly sorted.
  // Error: a one-line description of the first bad entry.
  std::expected<void, std::string> validate() const;

  const EmbeddedAssetEntry* find(std::string_view key) const;
  // The asset for a request path, falling back to "index.html" when the path is well-formed but has no asset.
  // Null for a refused path or when even "index.html" is missing.
  const EmbeddedAssetEntry* resolve(std::string_view request_path) const;
  // The original bytes of an entry. Error: "Failed to decode asset {}: {}".
  std::expected<std::string, std::string> decode(const EmbeddedAssetEntry& entry) const;

  std::span<const EmbeddedAssetEntry> entries() const { return entries_; }

 private:
  std::span<const EmbeddedAssetEntry> entries_;
  const unsigned char* blob_;
  std::size_t blob_size_;
};

}  // namespace orvane
