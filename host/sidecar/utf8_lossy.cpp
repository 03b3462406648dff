#include "host/sidecar/utf8_lossy.h"

namespace orvane {

std::string utf8_lossy(std::string_view in) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(in.size());
  const size_t n = in.size();
  size_t i = 0;
  while (i < n) {
    const auto lead = static_cast<unsigned char>(in[i]);
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    // Length of the sequence and the allowed range of its second byte (excludes overlongs and surrogates).
    size_t trail = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) trail = 1;
    else if (lead == 0xE0) { trail = 2; lo = 0xA0; }
    else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) trail = 2;
    else if (lead == 0xED) { trail = 2; hi = 0x9F; }
    else if (lead == 0xF0) { trail = 3; lo = 0x90; }
    else if (lead >= 0xF1 && lead <= 0xF3) trail = 3;
    else if (lead == 0xF4) { trail = 3; hi = 0x8F; }
    else {
      out += kReplacement;
      ++i;
      continue;
    }
    size_t j = 1;
    for (; j <= trail; ++j) {
      if (i + j >= n) break;
      const auto c = static_cast<unsigned char>(in[i + j]);
      if (c < (j == 1 ? lo : 0x80) || c > (j == 1 ? hi : 0xBF)) break;
    }
    if (j > trail) {
      out.append(in.substr(i, trail + 1));
      i += trail + 1;
    } else {
      out += kReplacement;  // one replacement for the lead byte and the valid trail bytes before the fault
      i += j;
    }
  }
  return out;
}

}  // namespace orvane
