// Hands a web address or a path to the desktop's default application through "xdg-open": started without a
// shell (the target is one argument, never parsed) and without waiting; the opener's own failure is not observed.
#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace orvane {

// Error: "Failed to open {}: {}" (target, system error).
std::expected<void, std::string> open_in_shell(std::string_view target);

// The path as text (invalid UTF-8 becomes U+FFFD), then `open_in_shell`.
std::expected<void, std::string> open_path_in_shell(const std::filesystem::path& path);

// The program started by `open_in_shell`; "ORVANE_OPENER" replaces it (tests record what would be opened).
std::string shell_opener_program();

}  // namespace orvane
