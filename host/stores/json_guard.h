// Limits applied to JSON text before it is parsed: the writer and the destructor of a parsed document recurse
// once per nesting level, so an absurdly deep document must be refused before it can exhaust the stack.
#pragma once

#include <cstddef>
#include <string_view>

namespace orvane {

inline constexpr std::size_t kMaxJsonNesting = 512;

// True when arrays and objects in `text` nest deeper than `limit`. Brackets inside strings do not count.
// The scan is linear and needs no valid JSON: the parser reports other faults afterwards.
bool json_nesting_exceeds(std::string_view text, std::size_t limit = kMaxJsonNesting);

}  // namespace orvane
