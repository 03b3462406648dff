// Generic password items in the Secret Service (gnome-keyring, KWallet...) through libsecret, addressed by the
// attributes "service" and "account". Every call passes both, so an operation on one account can never match
// another. Secrets travel only over D-Bus to the keyring; nothing here writes them to disk or to a log.
#pragma once

#include <chrono>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::keyring {

struct Options {
  // Where a new item is created: a collection alias ("default", "session") or object path; empty means
  // "default". An existing item is updated where it is.
  std::string collection;
  // Longest wait for the keyring, including an unlock prompt the user has not answered.
  std::chrono::milliseconds timeout{std::chrono::seconds(60)};
};

// Connects to the Secret Service and checks that the collection new items go to exists. The error is the
// connection's message, or "the keyring collection '{}' is not available: {}".
std::expected<void, std::string> connect(const Options& options);

// The item's secret. Nothing (no error) only when the keyring answered and holds no such item; an error when it
// could not tell (no Secret Service, keyring locked, unlock prompt dismissed, time-out, or the collection new
// items go to is missing, as after a daemon restart without the user's keyring).
std::expected<std::optional<std::string>, std::string> read_item(std::string_view service, std::string_view account,
                                                                 const Options& options);

// Every readable item of the service in one keyring search, as account -> secret. Items that stay locked are left
// out; an error only when the keyring could not be searched at all.
std::expected<std::map<std::string, std::string>, std::string> read_service_items(std::string_view service,
                                                                                  const Options& options);

// Replaces the secret of the existing item (the one `read_item` finds), or creates the item if the keyring
// definitely has none. Never a clear followed by a store; an item that stays locked is an error, not a reason
// to create a second one.
std::expected<void, std::string> store_item(std::string_view service, std::string_view account,
                                            std::string_view label, std::string_view secret, const Options& options);

// Deletes the item; answers whether one existed.
std::expected<bool, std::string> clear_item(std::string_view service, std::string_view account,
                                            const Options& options);

}  // namespace orvane::keyring
