// The user's API keys and service addresses: one Secret Service item (service "orvane", account
// "secrets-vault") holding a compact JSON object of names to values, mirrored in memory by `SecretsCache`.
// Only the names of `SUPPORTED_SECRET_KEYS` are accepted. Values never reach a log line or a file.
#pragma once

#include <array>
#include <cstddef>
#include <expected>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/stores/keyring.h"

namespace orvane {

// The accepted secret names, in the order `list_supported_secret_keys` answers and the migration reads them.
inline constexpr std::array<std::string_view, 23> SUPPORTED_SECRET_KEYS = {
    "GROQ_API_KEY",       "OPENROUTER_API_KEY", "FRED_API_KEY",         "EIA_API_KEY",
    "CLOUDFLARE_API_TOKEN", "ACLED_ACCESS_TOKEN", "URLHAUS_AUTH_KEY",   "OTX_API_KEY",
    "ABUSEIPDB_API_KEY",  "WINGBITS_API_KEY",   "WS_RELAY_URL",         "VITE_OPENSKY_RELAY_URL",
    "OPENSKY_CLIENT_ID",  "OPENSKY_CLIENT_SECRET", "AISSTREAM_API_KEY", "VITE_WS_RELAY_URL",
    "FINNHUB_API_KEY",    "NASA_FIRMS_API_KEY", "OLLAMA_API_URL",       "OLLAMA_MODEL",
    "WTO_API_KEY",        "AVIATIONSTACK_API",  "ICAO_API_KEY",
};

using SecretMap = std::map<std::string, std::string>;
using SecretPairs = std::vector<std::pair<std::string, std::string>>;

// Exact, case-sensitive membership. Error: "Unsupported secret key: {}" (the name as given).
std::expected<void, std::string> check_secret_key(std::string_view name);

// Removes leading and trailing Unicode White_Space from UTF-8 text.
std::string trim_secret_value(std::string_view value);

// Where the vault lives. Tests use their own service name so they never touch a user's vault.
struct VaultLocation {
  std::string service = "orvane";
  std::string vault_account = "secrets-vault";
  keyring::Options keyring;
};

// Reads vault text: a JSON object whose string members with supported names are kept, trimmed, when not empty.
// Other members (unknown names, empty or non-string values) are skipped. Fails when the text is not a JSON object.
std::expected<SecretMap, std::string> parse_vault_text(std::string_view text);

// Writes `secrets` as the vault item. Errors: "Failed to serialize vault: {}", "Keyring init failed: {}",
// "Failed to write vault: {}".
std::expected<void, std::string> save_vault(const SecretMap& secrets, const VaultLocation& location = {});

// How start-up found the vault (for the desktop log and the tests; never holds a secret value).
enum class VaultSource {
  Vault,              // read from the vault item
  Nothing,            // no vault item and no older items: a new installation
  Migrated,           // built from older per-name items and written as the vault
  MigrationUnsaved,   // built from older items, but writing the vault failed; the older items are kept
  Unreadable,         // the keyring could not be read; nothing is loaded and nothing will be written until it can
};

struct VaultLoadReport {
  VaultSource source = VaultSource::Nothing;
  std::size_t count = 0;   // secrets in the cache after loading
  std::string problem;     // why the vault was not read cleanly, if it was not
};

class SecretsCache {
 public:
  explicit SecretsCache(VaultLocation location = {});
  SecretsCache(const SecretsCache&) = delete;
  SecretsCache& operator=(const SecretsCache&) = delete;

  // Start-up: reads the vault, or migrates the older per-name items when the keyring definitely holds no vault.
  // Never fails; problems are logged as "WARN" desktop records.
  VaultLoadReport load();

  // Errors: "Unsupported secret key: {}", "Lock poisoned".
  std::expected<std::optional<std::string>, std::string> get(std::string_view name) const;
  // Trims `value`; an empty result removes the name. The vault is written before the cache changes.
  // Errors: "Unsupported secret key: {}", "Lock poisoned", the errors of `save_vault`, and "Keyring init failed: {}"
  // when the vault could not be read at start-up and still cannot (so a change never replaces unseen secrets).
  std::expected<void, std::string> set(std::string_view name, std::string_view value);
  std::expected<void, std::string> remove(std::string_view name);

  // A copy of all secrets; never fails, even after a holder of the lock failed.
  SecretMap snapshot() const;
  // Name/value pairs in `SUPPORTED_SECRET_KEYS` order (for the sidecar's environment). Error: "Lock poisoned".
  std::expected<SecretPairs, std::string> ordered_secrets() const;

 private:
  class Guard;
  // Copy-then-swap change under the lock: `change` edits a copy, the vault is written, then the copy is kept.
  template <typename Change>
  std::expected<void, std::string> change_locked(std::string_view name, Change change);
  VaultLoadReport load_locked();

  const VaultLocation location_;
  mutable std::mutex mutex_;
  bool poisoned_ = false;           // a holder of `mutex_` failed midway (an exception escaped)
  SecretMap secrets_;
  bool vault_unread_ = false;       // start-up could not read the keyring; re-read before the first change
  std::vector<std::string> legacy_to_clear_;  // older items read by a migration whose write failed
};

}  // namespace orvane
