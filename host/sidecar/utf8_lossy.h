// Decoding bytes as UTF-8 with each invalid sequence (maximal subpart, as browsers do) replaced by U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace orvane {

std::string utf8_lossy(std::string_view bytes);

}  // namespace orvane
