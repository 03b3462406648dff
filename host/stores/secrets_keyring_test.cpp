// The vault against the session's real Secret Service (gnome-keyring started by scripts/test-session.sh).
// Every test works under its own service name and deletes its items, so a user's vault is never touched.
#define SECRET_API_SUBJECT_TO_CHANGE 1
#include <gtest/gtest.h>
#include <libsecret/secret.h>

#include <thread>

#include <nlohmann/json.hpp>

#include "host/app_paths.h"
#include "host/stores/keyring_schema.h"
#include "host/stores/secrets_vault.h"
#include "host/stores/test_support.h"

using namespace orvane;
using orvane::test::run_helper;
using orvane::test::slurp;

namespace {

using keyring::item_schema;

SecretService* secret_service() {
  // A function-local static is initialised once, so every helper here shares one connection opened
  // with a session.
  static SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, nullptr);
  return service;
}

// Accounts of every item (locked or not) stored under `service`.
std::vector<std::string> accounts_of(const std::string& service) {
  // The filter names only the service, so items of every account under it match.
  GHashTable* attrs = secret_attributes_build(item_schema(), "service", service.c_str(), nullptr);
  GList* items = secret_service_search_sync(secret_service(), item_schema(), attrs, SECRET_SEARCH_ALL, nullptr, nullptr);
  g_hash_table_unref(attrs);
  std::vector<std::string> accounts;
  for (GList* l = items; l; l = l->next) {
    GHashTable* item_attrs = secret_item_get_attributes(static_cast<SecretItem*>(l->data));
    // The account text is copied into a std::string before the attribute table is released.
    accounts.emplace_back(static_cast<const char*>(g_hash_table_lookup(item_attrs, "account")));
    g_hash_table_unref(item_attrs);
  }
  g_list_free_full(items, g_object_unref);
  // Sorting makes comparisons independent of the order in which the search returns items.
  std::sort(accounts.begin(), accounts.end());
  return accounts;
}

// A keyring collection of its own, created and unlocked with a known password through gnome-keyring's
// internal interface (the public one would prompt), so a test can lock it without disturbing the session.
class TestCollection {
 public:
  // The daemon's master-password method is called over the proxy's own D-Bus connection; on
  // failure error_ keeps the message and path_ stays empty, which the tests check before skipping.
  explicit TestCollection(const std::string& label) {
    GDBusConnection* bus = g_dbus_proxy_get_connection(G_DBUS_PROXY(secret_service()));
    GVariantBuilder props;
    g_variant_builder_init(&props, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&props, "{sv}", "org.freedesktop.Secret.Collection.Label", g_variant_new_string(label.c_str()));
    GError* error = nullptr;
    // The argument tuple is the properties dictionary followed by the encoded secret from
    // master_secret(); the reply is expected to carry the new collection's object path.
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.secrets", "/org/freedesktop/secrets",
        "org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface", "CreateWithMasterPassword",
        g_variant_new("(a{sv}@(oayays))", &props, master_secret()), G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE, -1,
        nullptr, &error);
    if (!reply) {
      error_ = error->message;
      g_error_free(error);
      return;
    }
    const gchar* path = nullptr;
    // "&o" borrows the string from the reply, so it is copied into path_ before the reply is
    // released.
    g_variant_get(reply, "(&o)", &path);
    path_ = path;
    g_variant_unref(reply);
  }
  ~TestCollection() {
    // Tests may leave the collection locked, so it is unlocked before deletion; nothing is done
    // when creation failed.
    if (path_.empty()) return;
    unlock();
    remove();
  }
  // Deletes the collection with everything in it: from then on D-Bus answers its path with an error, as after
  // a daemon restart without the user's keyring file.
  bool remove() {
    GDBusConnection* bus = g_dbus_proxy_get_connection(G_DBUS_PROXY(secret_service()));
    GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.secrets", path_.c_str(),
                                                  "org.freedesktop.Secret.Collection", "Delete", nullptr, nullptr,
                                                  G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    if (reply) g_variant_unref(reply);
    // Success here means only that the call got a reply.
    return reply != nullptr;
  }
  const std::string& path() const { return path_; }
  const std::string& error() const { return error_; }
  bool lock() {
    const gchar* paths[] = {path_.c_str(), nullptr};
    gchar** locked = nullptr;
    // The call reports how many objects it locked; only one path was passed, so 1 means success.
    int count = secret_service_lock_dbus_paths_sync(secret_service(), paths, nullptr, &locked, nullptr);
    g_strfreev(locked);
    return count == 1;
  }
  void unlock() {
    GDBusConnection* bus = g_dbus_proxy_get_connection(G_DBUS_PROXY(secret_service()));
    // Unlocks with the known password through the same interface that created the collection, so
    // no prompt appears; errors are dropped.
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.secrets", "/org/freedesktop/secrets",
        "org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface", "UnlockWithMasterPassword",
        g_variant_new("(o@(oayays))", path_.c_str(), master_secret()), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
        nullptr);
    if (reply) g_variant_unref(reply);
  }

 private:
  static GVariant* master_secret() {
    // The fixed password is encoded with the service's open session before it is passed in the
    // method calls.
    SecretValue* value = secret_value_new("orvane-test-collection", -1, "text/plain");
    GVariant* encoded = secret_service_encode_dbus_secret(secret_service(), value);
    secret_value_unref(value);
    return encoded;
  }
  std::string path_;
  std::string error_;
};

class VaultKeyringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = orvane::test::fresh_dir("vault-" + name);
    ::setenv("XDG_STATE_HOME", (dir_ / "state").c_str(), 1);  // WARN records land here
    // The process id plus the test name keeps the items of parallel runs and of different tests
    // apart.
    location_.service = "orvane-test-" + std::to_string(::getpid()) + "-" + name;
    location_.keyring.timeout = std::chrono::seconds(3);
    // Reads an account that is never stored; any successful answer, found or not, means the Secret
    // Service is reachable.
    auto probe = keyring::read_item(location_.service, "probe", location_.keyring);
    if (!probe) {
      // scripts/test-session.sh (which sets ORVANE_TEST_HOME) always starts a keyring: there, a missing one is
      // a fault of the session, not a reason to skip.
      if (std::getenv("ORVANE_TEST_HOME")) FAIL() << "the test session's Secret Service is not usable: " << probe.error();
      GTEST_SKIP() << "No Secret Service is reachable (" << probe.error()
                   << "). Run the tests through scripts/test.sh, or inside dbus-run-session with gnome-keyring "
                      "started as scripts/test-session.sh does.";
    }
    // Only a reachable keyring is cleared in TearDown.
    reachable_ = true;
  }
  void TearDown() override {
    if (reachable_) {
      GHashTable* attrs = secret_attributes_build(item_schema(), "service", location_.service.c_str(), nullptr);
      // Deletes every item under this test's service, including set-aside and migrated ones.
      secret_service_clear_sync(secret_service(), item_schema(), attrs, nullptr, nullptr);
      g_hash_table_unref(attrs);
    }
    std::filesystem::remove_all(dir_);
  }

  void put(const std::string& account, const std::string& secret, const std::string& collection = "") {
    keyring::Options options = location_.keyring;
    // collection overrides the location's collection for this one item.
    options.collection = collection;
    ASSERT_TRUE(keyring::store_item(location_.service, account, "orvane test item", secret, options));
  }
  std::optional<std::string> raw(const std::string& account) {
    // A failed read is recorded as a non-fatal failure and comes back as nullopt.
    auto read = keyring::read_item(location_.service, account, location_.keyring);
    EXPECT_TRUE(read) << read.error();
    return read ? *read : std::nullopt;
  }
  std::string desktop_log() const { return slurp(dir_ / "state" / kBundleId / "logs" / "desktop.log"); }
  // The secrets a fresh process loads.
  std::string load_in_new_process() {
    // The helper's first line is the numeric VaultSource (VaultWithoutKeyring shows that), so
    // everything after the first newline is the secrets it loaded.
    auto result = run_helper({"vault-load", location_.service});
    EXPECT_EQ(result.exit_code, 0);
    return result.out.substr(result.out.find('\n') + 1);
  }

  std::filesystem::path dir_;
  VaultLocation location_;
  bool reachable_ = false;
};

}  // namespace

TEST_F(VaultKeyringTest, NewInstallationLoadsNothingAndWritesNothing) {
  // A first start finds no items, reports Nothing and creates no vault item.
  SecretsCache cache(location_);
  auto report = cache.load();
  EXPECT_EQ(report.source, VaultSource::Nothing);
  EXPECT_TRUE(cache.snapshot().empty());
  EXPECT_TRUE(accounts_of(location_.service).empty());
}

TEST_F(VaultKeyringTest, StoresTrimmedValuesThatReloadInANewProcessAndRemoves) {
  SecretsCache cache(location_);
  cache.load();
  const std::string non_ascii = "cl\u00e9-\u043a\u043b\u044e\u0447-\U0001F511 \"q\" \\";
  // Leading space and tab and the trailing no-break space and newline are trimmed away; non_ascii
  // keeps its inner space, quotes and backslash.
  ASSERT_TRUE(cache.set("GROQ_API_KEY", "  \tgsk_123\u00a0\n"));
  ASSERT_TRUE(cache.set("OLLAMA_MODEL", non_ascii));
  ASSERT_TRUE(cache.set("FRED_API_KEY", "fred"));
  EXPECT_EQ(cache.get("GROQ_API_KEY").value(), "gsk_123");
  // All values live in one item, "secrets-vault", as a JSON object with its keys sorted.
  EXPECT_EQ(raw("secrets-vault"),
            nlohmann::json({{"FRED_API_KEY", "fred"}, {"GROQ_API_KEY", "gsk_123"}, {"OLLAMA_MODEL", non_ascii}}).dump());
  EXPECT_EQ(load_in_new_process(),
            nlohmann::json({{"FRED_API_KEY", "fred"}, {"GROQ_API_KEY", "gsk_123"}, {"OLLAMA_MODEL", non_ascii}}).dump() + "\n");
  auto ordered = cache.ordered_secrets();
  ASSERT_TRUE(ordered);
  // ordered_secrets has an order of its own: GROQ comes before FRED, unlike the vault text.
  EXPECT_EQ(*ordered, (SecretPairs{{"GROQ_API_KEY", "gsk_123"}, {"FRED_API_KEY", "fred"}, {"OLLAMA_MODEL", non_ascii}}));

  // The value is ideographic and ordinary space only, so after trimming nothing is left and the
  // key is removed.
  ASSERT_TRUE(cache.set("GROQ_API_KEY", " \u3000 "));  // only white space removes
  ASSERT_TRUE(cache.remove("FRED_API_KEY"));
  ASSERT_TRUE(cache.remove("ICAO_API_KEY"));  // not stored: still rewrites and succeeds
  EXPECT_EQ(cache.get("GROQ_API_KEY").value(), std::nullopt);
  EXPECT_EQ(load_in_new_process(), nlohmann::json({{"OLLAMA_MODEL", non_ascii}}).dump() + "\n");
  ASSERT_TRUE(cache.remove("OLLAMA_MODEL"));
  // Removing the last key leaves the vault item in place, holding {}.
  EXPECT_EQ(raw("secrets-vault"), "{}");  // the vault item stays, empty
  EXPECT_EQ(accounts_of(location_.service), std::vector<std::string>{"secrets-vault"});
  // The secret text does not appear in the desktop log.
  EXPECT_EQ(desktop_log().find("gsk_123"), std::string::npos);
}

TEST_F(VaultKeyringTest, UnknownNamesAreRefusedAndNothingIsWritten) {
  SecretsCache cache(location_);
  cache.load();
  // Names are case-sensitive, so the lower-case form, an unlisted name and the empty name are each
  // refused by set, remove and get alike.
  for (const char* name : {"groq_api_key", "SOME_OTHER_KEY", ""}) {
    auto set = cache.set(name, "x");
    ASSERT_FALSE(set);
    EXPECT_EQ(set.error(), std::string("Unsupported secret key: ") + name);
    EXPECT_EQ(cache.remove(name).error(), std::string("Unsupported secret key: ") + name);
    EXPECT_EQ(cache.get(name).error(), std::string("Unsupported secret key: ") + name);
  }
  EXPECT_TRUE(accounts_of(location_.service).empty());
}

TEST_F(VaultKeyringTest, VaultMembersAreTrimmedAndFilteredAndRewrittenAtTheFirstChange) {
  // The stored vault holds a value needing trimming, an unknown name, a blank value and a
  // non-string value; only GROQ_API_KEY survives loading.
  const std::string stored = R"({"GROQ_API_KEY":"  g  ","UNKNOWN":"u","FRED_API_KEY":"  ","EIA_API_KEY":7})";
  put("secrets-vault", stored);
  SecretsCache cache(location_);
  auto report = cache.load();
  EXPECT_EQ(report.source, VaultSource::Vault);
  EXPECT_EQ(cache.snapshot(), (SecretMap{{"GROQ_API_KEY", "g"}}));
  EXPECT_EQ(raw("secrets-vault"), stored);  // loading writes nothing
  ASSERT_TRUE(cache.set("OTX_API_KEY", "o"));
  // The first change rewrites the filtered map and drops the unknown and invalid members.
  EXPECT_EQ(raw("secrets-vault"), R"({"GROQ_API_KEY":"g","OTX_API_KEY":"o"})");
}

TEST_F(VaultKeyringTest, MigratesOlderItemsAndDeletesOnlyThoseItRead) {
  // Older installations kept one item per key; loading moves the two known ones into the vault and
  // deletes only those.
  put("GROQ_API_KEY", "  legacy-groq \n");
  put("FINNHUB_API_KEY", "legacy-finnhub");
  put("NOT_A_SECRET_NAME", "unrelated");
  SecretsCache cache(location_);
  auto report = cache.load();
  EXPECT_EQ(report.source, VaultSource::Migrated);
  EXPECT_EQ(report.count, 2u);
  const SecretMap expected{{"FINNHUB_API_KEY", "legacy-finnhub"}, {"GROQ_API_KEY", "legacy-groq"}};
  EXPECT_EQ(cache.snapshot(), expected);
  EXPECT_EQ(raw("secrets-vault"), nlohmann::json(expected).dump());
  EXPECT_EQ(accounts_of(location_.service), (std::vector<std::string>{"NOT_A_SECRET_NAME", "secrets-vault"}));
  EXPECT_EQ(load_in_new_process(), nlohmann::json(expected).dump() + "\n");
}

TEST_F(VaultKeyringTest, MissingCollectionIsTreatedLikeALockedKeyring) {
  put("OTX_API_KEY", "legacy-otx");
  // Without that collection the keyring cannot tell "no vault" apart from "vault unavailable", so
  // loading reports Unreadable and nothing is written.
  VaultLocation missing = location_;  // a collection the keyring does not have: it cannot tell "no vault"
  missing.keyring.collection = "/org/freedesktop/secrets/collection/orvane_test_missing";
  {
    SecretsCache cache(missing);
    auto report = cache.load();
    EXPECT_EQ(report.source, VaultSource::Unreadable);
    EXPECT_NE(report.problem.find("the keyring collection '" + missing.keyring.collection + "' is not available: "),
              std::string::npos) << report.problem;
    EXPECT_TRUE(cache.snapshot().empty());
    auto set = cache.set("GROQ_API_KEY", "x");
    ASSERT_FALSE(set);
    EXPECT_EQ(set.error().rfind("Keyring init failed: the keyring collection ", 0), 0u) << set.error();
    EXPECT_EQ(accounts_of(location_.service), std::vector<std::string>{"OTX_API_KEY"});  // nothing migrated or written
  }
  {
    // With the original location, the same legacy item is migrated and its old item deleted.
    SecretsCache cache(location_);  // the next start, with its collection there, migrates
    EXPECT_EQ(cache.load().source, VaultSource::Migrated);
    EXPECT_EQ(accounts_of(location_.service), std::vector<std::string>{"secrets-vault"});
  }
}

TEST_F(VaultKeyringTest, VaultWhoseCollectionVanishesIsNeitherReadAsMissingNorReplaced) {
  // The vault is loaded from a collection that is later deleted; neither the running cache nor a
  // new one may replace it with a vault built from partial state.
  TestCollection collection(location_.service);
  if (collection.path().empty()) GTEST_SKIP() << "this keyring cannot create a test collection: " << collection.error();
  location_.keyring.collection = collection.path();
  put("secrets-vault", R"({"GROQ_API_KEY":"vault-groq","FRED_API_KEY":"vault-fred"})", collection.path());
  SecretsCache running(location_);
  EXPECT_EQ(running.load().source, VaultSource::Vault);

  ASSERT_TRUE(collection.remove());  // the daemon comes back without the collection
  auto changed = running.set("OTX_API_KEY", "new");
  ASSERT_FALSE(changed);
  EXPECT_EQ(changed.error().rfind("Keyring init failed: the keyring collection ", 0), 0u) << changed.error();
  // The failed change leaves the running cache's values in memory.
  EXPECT_EQ(running.get("GROQ_API_KEY").value(), "vault-groq");

  SecretsCache next_start(location_);
  EXPECT_EQ(next_start.load().source, VaultSource::Unreadable);
  EXPECT_TRUE(next_start.snapshot().empty());
  auto set = next_start.set("OTX_API_KEY", "new");
  ASSERT_FALSE(set);
  EXPECT_EQ(set.error().rfind("Keyring init failed: the keyring collection ", 0), 0u) << set.error();
  // The deleted collection took the vault with it, and no new vault item was created anywhere.
  EXPECT_TRUE(accounts_of(location_.service).empty()) << "a vault holding one key was written";
}

TEST_F(VaultKeyringTest, OlderItemsGoOnceALaterChangeWritesTheVault) {
  TestCollection collection(location_.service);
  if (collection.path().empty()) GTEST_SKIP() << "this keyring cannot create a test collection: " << collection.error();
  put("OTX_API_KEY", "legacy-otx");
  put("EIA_API_KEY", "legacy-eia");
  // The legacy items sit in the session's collection, while the vault is to be created in this
  // locked one, so migration can read but cannot save.
  ASSERT_TRUE(collection.lock());
  location_.keyring.collection = collection.path();  // the vault is to be created in the locked collection
  location_.keyring.timeout = std::chrono::seconds(2);
  SecretsCache cache(location_);
  EXPECT_EQ(cache.load().source, VaultSource::MigrationUnsaved);
  EXPECT_EQ(accounts_of(location_.service), (std::vector<std::string>{"EIA_API_KEY", "OTX_API_KEY"}));

  collection.unlock();
  // Once the collection is unlocked, the first change writes the merged vault and deletes both
  // legacy items.
  ASSERT_TRUE(cache.set("FRED_API_KEY", "fred"));
  EXPECT_EQ(raw("secrets-vault"), R"({"EIA_API_KEY":"legacy-eia","FRED_API_KEY":"fred","OTX_API_KEY":"legacy-otx"})");
  EXPECT_EQ(accounts_of(location_.service), std::vector<std::string>{"secrets-vault"});
}

TEST_F(VaultKeyringTest, RefusedWritesKeepTheOldValues) {
  TestCollection collection(location_.service);
  if (collection.path().empty()) GTEST_SKIP() << "this keyring cannot create a test collection: " << collection.error();
  put("secrets-vault", R"({"OTX_API_KEY":"old"})", collection.path());
  location_.keyring.timeout = std::chrono::seconds(2);  // an unlock prompt nobody answers
  SecretsCache cache(location_);
  EXPECT_EQ(cache.load().source, VaultSource::Vault);
  ASSERT_TRUE(collection.lock());  // the keyring locks while the application runs
  // Unary + turns each captureless lambda into a function pointer, so both fit one initializer
  // list.
  for (auto change : {+[](SecretsCache& c) { return c.set("OTX_API_KEY", "new"); },
                      +[](SecretsCache& c) { return c.remove("OTX_API_KEY"); }}) {
    auto changed = change(cache);
    ASSERT_FALSE(changed);
    EXPECT_EQ(changed.error(), "Failed to write vault: the keyring holding the item is locked");
    EXPECT_EQ(cache.get("OTX_API_KEY").value(), "old");
  }
  // A refused write creates no second vault item elsewhere.
  EXPECT_EQ(accounts_of(location_.service), std::vector<std::string>{"secrets-vault"});  // no second vault
  collection.unlock();
  EXPECT_EQ(raw("secrets-vault"), R"({"OTX_API_KEY":"old"})");
}

TEST_F(VaultKeyringTest, UnparseableVaultIsKeptAsideBeforeItIsReplaced) {
  // The vault text is cut off mid-string; loading moves it aside, then migrates the legacy item
  // into a new vault.
  put("secrets-vault", "{\"GROQ_API_KEY\": \"half-written");
  put("EIA_API_KEY", "legacy-eia");
  SecretsCache cache(location_);
  auto report = cache.load();
  EXPECT_EQ(report.source, VaultSource::Migrated);
  EXPECT_EQ(raw("secrets-vault"), R"({"EIA_API_KEY":"legacy-eia"})");
  auto accounts = accounts_of(location_.service);
  ASSERT_EQ(accounts.size(), 2u);
  // Sorted, "secrets-vault" comes before "secrets-vault.unreadable-…" because it is a prefix of
  // it.
  EXPECT_EQ(accounts[1].rfind("secrets-vault.unreadable-", 0), 0u) << accounts[1];
  EXPECT_EQ(raw(accounts[1]), "{\"GROQ_API_KEY\": \"half-written");
  EXPECT_NE(desktop_log().find("][WARN] secrets vault"), std::string::npos);
  // The warning names the vault but none of its unreadable content.
  EXPECT_EQ(desktop_log().find("half-written"), std::string::npos);  // no secret text in the log
}

TEST_F(VaultKeyringTest, LockedVaultIsNeitherMigratedNorOverwritten) {
  TestCollection collection(location_.service);
  if (collection.path().empty()) GTEST_SKIP() << "this keyring cannot create a test collection: " << collection.error();
  put("secrets-vault", R"({"GROQ_API_KEY":"vault-groq","FRED_API_KEY":"vault-fred"})", collection.path());
  // This legacy item is readable, yet it must not be migrated while the vault itself cannot be
  // read.
  put("GROQ_API_KEY", "legacy-groq");  // in the session's unlocked collection
  ASSERT_TRUE(collection.lock());

  location_.keyring.timeout = std::chrono::seconds(2);  // an unlock prompt nobody answers
  SecretsCache cache(location_);
  auto report = cache.load();
  EXPECT_EQ(report.source, VaultSource::Unreadable);
  EXPECT_TRUE(cache.snapshot().empty());
  auto set = cache.set("OTX_API_KEY", "new");
  ASSERT_FALSE(set);
  EXPECT_EQ(set.error().rfind("Keyring init failed: ", 0), 0u) << set.error();
  // Both the legacy item and the locked vault remain as they were.
  EXPECT_EQ(accounts_of(location_.service), (std::vector<std::string>{"GROQ_API_KEY", "secrets-vault"}));

  collection.unlock();  // once the keyring can be read, the first change starts from the whole vault
  ASSERT_TRUE(cache.set("OTX_API_KEY", "new"));
  // After unlocking, the change starts from the whole vault and adds to it, and the legacy GROQ
  // item is left untouched.
  EXPECT_EQ(raw("secrets-vault"), R"({"FRED_API_KEY":"vault-fred","GROQ_API_KEY":"vault-groq","OTX_API_KEY":"new"})");
  EXPECT_EQ(raw("GROQ_API_KEY"), "legacy-groq");
}

TEST_F(VaultKeyringTest, ConcurrentChangesAreAppliedOneAfterAnother) {
  SecretsCache cache(location_);
  cache.load();
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i)
    threads.emplace_back([&, i] { ASSERT_TRUE(cache.set(SUPPORTED_SECRET_KEYS[i], "v" + std::to_string(i))); });
  for (auto& t : threads) t.join();
  EXPECT_EQ(raw("secrets-vault"),
            R"({"EIA_API_KEY":"v3","FRED_API_KEY":"v2","GROQ_API_KEY":"v0","OPENROUTER_API_KEY":"v1"})");
}

TEST(VaultWithoutKeyring, StartsEmptyAndRefusesChanges) {
  // A bus address pointing at a nonexistent socket makes every keyring call in the helper fail.
  const std::vector<std::string> no_bus = {"DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/orvane-test-bus"};
  auto loaded = run_helper({"vault-load", "orvane-test-no-bus"}, no_bus);
  // The helper prints the numeric Unreadable source, then an empty object.
  EXPECT_EQ(loaded.out, std::to_string(static_cast<int>(VaultSource::Unreadable)) + "\n{}\n");
  auto set = run_helper({"vault-set", "orvane-test-no-bus", "GROQ_API_KEY", "x"}, no_bus);
  // The refused set makes the helper exit with 1 and print the init error.
  EXPECT_EQ(set.exit_code, 1);
  EXPECT_EQ(set.out.rfind("Keyring init failed: ", 0), 0u) << set.out;
}
