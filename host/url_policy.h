// Which addresses the host hands to the default browser (`open_url` and links followed out of app windows).
#pragma once

#include <expected>
#include <string>
#include <string_view>

namespace orvane {

// https to any host, http only to "localhost" or "127.0.0.1". Answers the address in its normalised written
// form. Errors: "Invalid URL", "Only https:// URLs are allowed (http:// only for localhost)".
std::expected<std::string, std::string> check_open_url(std::string_view url);

}  // namespace orvane
