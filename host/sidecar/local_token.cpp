#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "host/sidecar/local_api.h"

namespace orvane {

std::string generate_local_token() {
  unsigned char bytes[32];
  size_t filled = 0;
  while (filled < sizeof bytes) {
    ssize_t n = ::getrandom(bytes + filled, sizeof bytes - filled, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A token from a weak source would let other local programs guess it; refuse to run instead.
      std::fputs("OS CSPRNG unavailable\n", stderr);
      std::abort();
    }
    filled += static_cast<size_t>(n);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  token.reserve(64);
  for (unsigned char b : bytes) {
    token += kHex[b >> 4];
    token += kHex[b & 0xF];
  }
  return token;
}

}  // namespace orvane
