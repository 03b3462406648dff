/*
 * Keeps a fixed set of named secrets as one JSON object inside a single keyring item, mirrored in
 * a map in memory. Loading reads and parses that item. When the item is absent, or is damaged and
 * its text was first copied aside into another keyring item, loading gathers older per-name items,
 * writes them as the vault and deletes them only after the vault reads back equal. Changes go
 * through change_locked, which edits a copy, writes the vault and then keeps the copy, all under
 * the mutex held by Guard. An exception escaping a guarded scope marks the cache poisoned, and a
 * failed start-up read forces a re-read before the first change.
 */
#include "host/stores/secrets_vault.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <system_error>

#include <nlohmann/json.hpp>

#include "host/desktop_log.h"
#include "host/stores/json_guard.h"

namespace orvane {
using nlohmann::json;

namespace {

bool is_white_space(char32_t c) {  // Unicode White_Space
  // 0x09 to 0x0D are tab, line feed, vertical tab, form feed and carriage return; zero-width space
  // 0x200B lies outside 0x2000 to 0x200A, so it counts as a visible character.
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Decodes the UTF-8 sequence at `text[pos]`; length 0 when it is not a valid sequence.
std::pair<char32_t, std::size_t> decode_at(std::string_view text, std::size_t pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  // The lead byte's high bits give the length: 110xxxxx gives 2, 1110xxxx gives 3 and 11110xxx
  // gives 4, while a stray continuation byte 10xxxxxx or a byte from 0xF8 upward gives 0. For
  // example, 0xC3 >> 5 is 0x6, so the sequence is two bytes long.
  std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || pos + length > text.size()) return {0, 0};
  // 0x7F >> length keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three and 0x07
  // for four. For "é", C3 A9 gives 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9.
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) return {0, 0};
    c = (c << 6) | (byte(pos + i) & 0x3F);
  }
  return {c, length};
}

void log_warning(const std::string& message) { append_desktop_log(LogLevel::Warn, message); }

std::string vault_name(const VaultLocation& location) {
  return "service '" + location.service + "', account '" + location.vault_account + "'";
}

// Deletes the older per-name items that a migration read, once the vault reads back as written.
void clear_migrated_items(const VaultLocation& location, const SecretMap& written,
                          const std::vector<std::string>& names) {
  auto back = keyring::read_item(location.service, location.vault_account, location.keyring);
  // Starting as an error means a failed read or an absent item counts as a mismatch, so the older
  // items stay.
  std::expected<SecretMap, std::string> parsed = std::unexpected(std::string("missing"));
  if (back && *back) parsed = parse_vault_text(**back);
  if (!parsed || *parsed != written) {
    log_warning("secrets vault did not read back as written; older per-name secrets are kept in the keyring");
    return;
  }
  // Delete failures are ignored. A leftover older item is only read again if a later load finds
  // the vault missing or damaged.
  for (const auto& name : names) (void)keyring::clear_item(location.service, name, location.keyring);
}

}  // namespace

// This is a linear, byte-exact search over the fixed list, so a name differing only in case or by
// a trailing space is refused.
std::expected<void, std::string> check_secret_key(std::string_view name) {
  if (std::find(SUPPORTED_SECRET_KEYS.begin(), SUPPORTED_SECRET_KEYS.end(), name) != SUPPORTED_SECRET_KEYS.end())
    return {};
  return std::unexpected("Unsupported secret key: " + std::string(name));
}

std::string trim_secret_value(std::string_view value) {
  std::size_t begin = 0;
  while (begin < value.size()) {
    auto [c, length] = decode_at(value, begin);
    if (length == 0 || !is_white_space(c)) break;
    begin += length;
  }
  std::size_t end = value.size();
  while (end > begin) {
    // Step back over at most three continuation bytes to reach the start of the last character.
    // Decoding must end exactly at `end`, otherwise trimming stops, so an invalid byte such as the
    // 0xFF in " \xff " halts the scan and is kept whole.
    std::size_t start = end - 1;
    while (start > begin && end - start < 4 && (static_cast<unsigned char>(value[start]) & 0xC0) == 0x80) --start;
    auto [c, length] = decode_at(value, start);
    if (length != end - start || !is_white_space(c)) break;
    end = start;
  }
  return std::string(value.substr(begin, end - begin));
}

std::expected<SecretMap, std::string> parse_vault_text(std::string_view text) {
  // The parser's own messages quote the text, which would put secrets in a log: keep only the kind of fault.
  if (json_nesting_exceeds(text)) return std::unexpected(std::string("nested too deeply"));
  // With exceptions off, a parse failure yields a discarded value instead of a message that would
  // quote the text.
  json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return std::unexpected(std::string("not valid JSON"));
  // type_name gives only the kind, such as "array" or "string", never any content.
  if (!doc.is_object()) return std::unexpected(std::string("a JSON ") + doc.type_name() + ", not an object");
  SecretMap secrets;
  for (const auto& [name, value] : doc.items()) {
    // Non-string values and unknown names are dropped silently, not reported.
    if (!value.is_string() || !check_secret_key(name)) continue;
    std::string trimmed = trim_secret_value(value.get_ref<const std::string&>());
    // A value that is only white space is treated as absent.
    if (!trimmed.empty()) secrets.emplace(name, std::move(trimmed));
  }
  return secrets;
}

std::expected<void, std::string> save_vault(const SecretMap& secrets, const VaultLocation& location) {
  std::string text;
  try {
    // dump throws on invalid UTF-8 in a value, which trimming keeps, so such a value fails with
    // the serialize message.
    text = json(secrets).dump();
  } catch (const json::exception& e) {
    return std::unexpected("Failed to serialize vault: " + std::string(e.what()));
  }
  if (auto connected = keyring::connect(location.keyring); !connected)
    return std::unexpected("Keyring init failed: " + connected.error());
  if (auto stored = keyring::store_item(location.service, location.vault_account, "Orvane secrets vault", text,
                                        location.keyring);
      !stored)
    return std::unexpected("Failed to write vault: " + stored.error());
  return {};
}

// Holds the cache's lock; marks the cache poisoned when an exception leaves the guarded scope.
class SecretsCache::Guard {
 public:
  // The const_cast lets const readers such as get lock the mutable mutex_. cache_ is declared
  // before lock_, so it is bound before lock_ uses it. The current exception count is recorded so
  // the destructor reacts only to an exception thrown while this guard lives.
  explicit Guard(const SecretsCache& cache)
      : cache_(const_cast<SecretsCache&>(cache)), lock_(cache_.mutex_), exceptions_(std::uncaught_exceptions()) {}
  ~Guard() {
    if (std::uncaught_exceptions() > exceptions_) cache_.poisoned_ = true;
  }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;

 private:
  SecretsCache& cache_;
  std::lock_guard<std::mutex> lock_;
  int exceptions_;
};

SecretsCache::SecretsCache(VaultLocation location) : location_(std::move(location)) {}

VaultLoadReport SecretsCache::load() {
  Guard guard(*this);
  return load_locked();
}

VaultLoadReport SecretsCache::load_locked() {
  VaultLoadReport report;
  // Cleared first so every failing path below leaves the cache empty, not stale.
  secrets_.clear();
  auto text = keyring::read_item(location_.service, location_.vault_account, location_.keyring);
  if (!text) {
    // Not "missing": migrating or writing now could replace a vault we merely failed to see.
    vault_unread_ = true;
    report.source = VaultSource::Unreadable;
    report.problem = text.error();
    log_warning("secrets vault (" + vault_name(location_) + ") could not be read from the keyring: " + text.error() +
                "; no secrets are loaded and none can be changed until the keyring can be read");
    return report;
  }
  // An empty optional means the keyring has no vault item, so control falls straight through to
  // migration.
  if (*text) {
    auto parsed = parse_vault_text(**text);
    if (parsed) {
      vault_unread_ = false;
      secrets_ = std::move(*parsed);
      report.source = VaultSource::Vault;
      report.count = secrets_.size();
      return report;
    }
    // Keep the damaged text in the keyring (never on disk) before anything may replace it.
    const auto secs = std::chrono::duration_cast<std::chrono::seconds>(
                          std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string aside = location_.vault_account + ".unreadable-" + std::to_string(secs);
    report.problem = "the vault item is " + parsed.error();
    if (auto kept = keyring::store_item(location_.service, aside, "Orvane secrets vault (unreadable copy)", **text,
                                        location_.keyring);
        !kept) {
      // If the damaged text cannot be kept, it is treated like an unreadable keyring, so neither
      // migration nor a later change can overwrite the only copy.
      vault_unread_ = true;
      report.source = VaultSource::Unreadable;
      report.problem += "; keeping a copy failed: " + kept.error();
      log_warning("secrets vault (" + vault_name(location_) + "): " + report.problem +
                  "; no secrets are loaded and none can be changed until it can be kept");
      return report;
    }
    log_warning("secrets vault (" + vault_name(location_) + "): " + report.problem + "; kept its text in the keyring" +
                " under account '" + aside + "' and looked for older per-name secrets");
  }

  // Reaching here means the vault item is absent or its text has been kept aside.
  vault_unread_ = false;
  SecretMap migrated;
  std::vector<std::string> read_names;
  // One search for all of the service's items instead of a lookup per name: this runs at every start until a
  // first secret is saved, and two dozen keyring round trips cost most of a second.
  auto items = keyring::read_service_items(location_.service, location_.keyring);
  for (std::string_view name : SUPPORTED_SECRET_KEYS) {
    // A failed search ends the loop at once, leaving nothing migrated, and the report says
    // Nothing.
    if (!items) break;
    auto legacy = items->find(std::string(name));
    if (legacy == items->end()) continue;
    read_names.emplace_back(name);
    // Names whose values trim to empty are still recorded in read_names, so they are deleted along
    // with the rest once the vault is written.
    if (std::string value = trim_secret_value(legacy->second); !value.empty()) migrated.emplace(name, std::move(value));
  }
  if (migrated.empty()) {
    report.source = VaultSource::Nothing;
    return report;
  }
  // The cache holds the migrated secrets even if the write below fails.
  secrets_ = migrated;
  report.count = secrets_.size();
  if (auto saved = save_vault(migrated, location_); !saved) {
    report.source = VaultSource::MigrationUnsaved;
    report.problem = saved.error();
    // These names are remembered so the first successful change can delete them.
    legacy_to_clear_ = read_names;
    log_warning("older per-name secrets were read but writing the vault failed (" + saved.error() +
                "); they stay in the keyring until a later write succeeds");
    return report;
  }
  report.source = VaultSource::Migrated;
  append_desktop_log(LogLevel::Info, "migrated " + std::to_string(migrated.size()) +
                                         " older per-name secrets into the secrets vault");
  clear_migrated_items(location_, migrated, read_names);
  return report;
}

template <typename Change>
std::expected<void, std::string> SecretsCache::change_locked(std::string_view name, Change change) {
  // The name is checked before locking, and its error is returned unchanged.
  if (auto known = check_secret_key(name); !known) return known;
  std::optional<Guard> guard;
  try {
    // Taking the mutex can throw system_error; building the guard inside optional lets that
    // failure be caught here and reported.
    guard.emplace(*this);
  } catch (const std::system_error&) {
    return std::unexpected(std::string("Lock poisoned"));
  }
  if (poisoned_) return std::unexpected(std::string("Lock poisoned"));
  if (vault_unread_) {
    // The re-read replaces secrets_ and may itself migrate. Only a result of Unreadable blocks the
    // change.
    if (auto reread = load_locked(); reread.source == VaultSource::Unreadable)
      return std::unexpected("Keyring init failed: " + reread.problem);
  }
  SecretMap copy = secrets_;
  change(copy);
  // If the write fails, secrets_ keeps its old contents; if `change` throws, the guard marks the
  // cache poisoned.
  if (auto saved = save_vault(copy, location_); !saved) return saved;
  secrets_ = std::move(copy);
  if (!legacy_to_clear_.empty()) {
    // The vault now holds everything the failed migration read, so the older items can go.
    clear_migrated_items(location_, secrets_, legacy_to_clear_);
    legacy_to_clear_.clear();
  }
  return {};
}

std::expected<void, std::string> SecretsCache::set(std::string_view name, std::string_view value) {
  // Trimming happens before the lock is taken. A value of "  " trims to empty, so the name is
  // removed.
  std::string trimmed = trim_secret_value(value);
  return change_locked(name, [&](SecretMap& secrets) {
    if (trimmed.empty()) secrets.erase(std::string(name));
    else secrets.insert_or_assign(std::string(name), std::move(trimmed));
  });
}

std::expected<void, std::string> SecretsCache::remove(std::string_view name) {
  // Removing a name that is not present still rewrites the vault.
  return change_locked(name, [&](SecretMap& secrets) { secrets.erase(std::string(name)); });
}

std::expected<std::optional<std::string>, std::string> SecretsCache::get(std::string_view name) const {
  if (auto known = check_secret_key(name); !known) return std::unexpected(known.error());
  Guard guard(*this);
  if (poisoned_) return std::unexpected(std::string("Lock poisoned"));
  auto it = secrets_.find(std::string(name));
  if (it == secrets_.end()) return std::optional<std::string>();
  return std::optional<std::string>(it->second);
}

SecretMap SecretsCache::snapshot() const {
  // This takes the mutex directly and ignores poisoned_, so it still answers after a failed
  // holder.
  std::lock_guard lock(mutex_);
  return secrets_;
}

std::expected<SecretPairs, std::string> SecretsCache::ordered_secrets() const {
  Guard guard(*this);
  if (poisoned_) return std::unexpected(std::string("Lock poisoned"));
  SecretPairs pairs;
  // The order follows SUPPORTED_SECRET_KEYS, not the map's alphabetical order.
  for (std::string_view name : SUPPORTED_SECRET_KEYS)
    if (auto it = secrets_.find(std::string(name)); it != secrets_.end()) pairs.emplace_back(it->first, it->second);
  return pairs;
}

}  // namespace orvane
