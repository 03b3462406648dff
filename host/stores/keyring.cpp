#include "host/stores/keyring.h"

#include <libsecret/secret.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "host/stores/keyring_schema.h"

namespace orvane::keyring {

const SecretSchema* item_schema() {
  // Matching the schema name too keeps every search and clear to items this application wrote.
  static const SecretSchema schema = {
      "app.orvane.desktop.Secret",
      SECRET_SCHEMA_NONE,
      {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"account", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, {}}},
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &schema;
}

namespace {

const char* kLocked = "the keyring holding the item is locked";

std::string take_error(GError* error) {
  std::string text = error ? error->message : "unknown error";
  if (error) g_error_free(error);
  return text;
}

// Runs one keyring call on a thread of its own and waits at most `limit`. libsecret's calls wait for an unlock
// prompt without end, and a cancelled prompt may never return, so after the limit (and a short grace period
// after cancelling) the caller gets an error and a stuck call is left behind on its thread.
template <typename T>
std::expected<T, std::string> with_deadline(std::chrono::milliseconds limit,
                                            std::function<std::expected<T, std::string>(GCancellable*)> work) {
  struct Call {
    std::mutex mutex;
    std::condition_variable finished;
    std::optional<std::expected<T, std::string>> result;
    GCancellable* cancellable = g_cancellable_new();
    ~Call() { g_object_unref(cancellable); }
  };
  auto call = std::make_shared<Call>();
  try {
    std::thread([call, work = std::move(work)] {
      auto result = work(call->cancellable);
      std::lock_guard lock(call->mutex);
      call->result = std::move(result);
      call->finished.notify_all();
    }).detach();
  } catch (const std::system_error& e) {
    return std::unexpected(std::string("cannot start a keyring call: ") + e.what());
  }
  std::unique_lock lock(call->mutex);
  auto done = [&] { return call->result.has_value(); };
  if (call->finished.wait_for(lock, limit, done)) return std::move(*call->result);
  g_cancellable_cancel(call->cancellable);
  call->finished.wait_for(lock, std::chrono::seconds(1), done);
  return std::unexpected("the keyring did not answer within " +
                         std::to_string(std::chrono::duration_cast<std::chrono::seconds>(limit).count()) +
                         " seconds (is it locked, waiting for an unlock prompt?)");
}

struct Unref {
  void operator()(gpointer p) const { g_object_unref(p); }
};
using ServicePtr = std::unique_ptr<SecretService, Unref>;

std::expected<ServicePtr, std::string> get_service(GCancellable* cancellable) {
  GError* error = nullptr;
  SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, cancellable, &error);
  if (!service) return std::unexpected(take_error(error));
  return ServicePtr(service);
}

struct AttributesDeleter {
  void operator()(GHashTable* t) const { g_hash_table_unref(t); }
};
using Attributes = std::unique_ptr<GHashTable, AttributesDeleter>;

Attributes attributes_for_service(const std::string& service) {
  return Attributes(secret_attributes_build(item_schema(), "service", service.c_str(), nullptr));
}

Attributes attributes_for(const std::string& service, const std::string& account) {
  return Attributes(
      secret_attributes_build(item_schema(), "service", service.c_str(), "account", account.c_str(), nullptr));
}

struct ItemList {
  GList* items = nullptr;
  ItemList() = default;
  ItemList(const ItemList&) = delete;
  ItemList& operator=(const ItemList&) = delete;
  ~ItemList() { g_list_free_full(items, g_object_unref); }
  // The first item whose secret can be used; null if every match is locked.
  SecretItem* first_unlocked() const {
    for (GList* l = items; l; l = l->next)
      if (!secret_item_get_locked(static_cast<SecretItem*>(l->data))) return static_cast<SecretItem*>(l->data);
    return nullptr;
  }
};

// Every item with these attributes, trying to unlock locked ones (which may show the keyring's prompt).
// SEARCH_ALL also returns items that stay locked, so a locked item is never mistaken for a missing one.
std::expected<void, std::string> find_items(SecretService* service, const Attributes& attributes,
                                            SecretSearchFlags extra, GCancellable* cancellable, ItemList& found) {
  GError* error = nullptr;
  found.items = secret_service_search_sync(
      service, item_schema(), attributes.get(),
      static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK | extra), cancellable, &error);
  if (error) return std::unexpected(take_error(error));
  return {};
}

// Why the collection that new items go to cannot be used, or nothing when it exists. A daemon restarted without
// the user's keyring answers searches with no items at all: without this check that would read as "no such
// item", and a later write would start a new vault with whatever one key was being set.
std::optional<std::string> collection_problem(SecretService* service, const std::string& collection,
                                              GCancellable* cancellable) {
  GDBusProxy* proxy = G_DBUS_PROXY(service);
  GDBusConnection* bus = g_dbus_proxy_get_connection(proxy);
  const gchar* name = g_dbus_proxy_get_name(proxy);
  GError* error = nullptr;
  std::string path = collection;
  if (!collection.starts_with('/')) {
    GVariant* alias = g_dbus_connection_call_sync(bus, name, "/org/freedesktop/secrets", "org.freedesktop.Secret.Service",
                                                  "ReadAlias", g_variant_new("(s)", collection.c_str()),
                                                  G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE, -1, cancellable, &error);
    if (!alias) return "the keyring collection '" + collection + "' is not available: " + take_error(error);
    const gchar* target = nullptr;
    g_variant_get(alias, "(&o)", &target);
    path = target;
    g_variant_unref(alias);
    if (path == "/") return "the keyring collection '" + collection + "' is not available: no collection has that alias";
  }
  GVariant* label = g_dbus_connection_call_sync(bus, name, path.c_str(), "org.freedesktop.DBus.Properties", "Get",
                                                g_variant_new("(ss)", "org.freedesktop.Secret.Collection", "Label"),
                                                G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NONE, -1, cancellable, &error);
  if (!label) return "the keyring collection '" + collection + "' is not available: " + take_error(error);
  g_variant_unref(label);
  return std::nullopt;
}

std::string collection_of(const Options& options) {
  return options.collection.empty() ? std::string(SECRET_COLLECTION_DEFAULT) : options.collection;
}

// The secret of an unlocked item found with SEARCH_LOAD_SECRETS, as text; nothing if the keyring withheld it.
std::optional<std::string> secret_text(SecretItem* item) {
  SecretValue* value = secret_item_get_secret(item);
  if (!value) return std::nullopt;
  gsize length = 0;
  const gchar* data = secret_value_get(value, &length);
  std::string text(data, length);
  secret_value_unref(value);
  return text;
}

}  // namespace

std::expected<void, std::string> connect(const Options& options) {
  return with_deadline<void>(
      options.timeout,
      [collection = collection_of(options)](GCancellable* cancellable) -> std::expected<void, std::string> {
        auto service = get_service(cancellable);
        if (!service) return std::unexpected(service.error());
        if (auto problem = collection_problem(service->get(), collection, cancellable)) return std::unexpected(*problem);
        return {};
      });
}

std::expected<std::optional<std::string>, std::string> read_item(std::string_view service, std::string_view account,
                                                                 const Options& options) {
  using Result = std::optional<std::string>;
  return with_deadline<Result>(
      options.timeout,
      [service = std::string(service), account = std::string(account), collection = collection_of(options)](
          GCancellable* cancellable) -> std::expected<Result, std::string> {
        auto secret_service = get_service(cancellable);
        if (!secret_service) return std::unexpected(secret_service.error());
        ItemList found;
        if (auto searched = find_items(secret_service->get(), attributes_for(service, account),
                                       SECRET_SEARCH_LOAD_SECRETS, cancellable, found);
            !searched)
          return std::unexpected(searched.error());
        if (!found.items) {
          // "No such item" only counts when the collection it would be in is there to be searched.
          if (auto problem = collection_problem(secret_service->get(), collection, cancellable))
            return std::unexpected(*problem);
          return Result();
        }
        SecretItem* item = found.first_unlocked();
        if (!item) return std::unexpected(std::string(kLocked));
        auto text = secret_text(item);
        if (!text) return std::unexpected(std::string("the keyring did not hand out the item's secret"));
        return text;
      });
}

std::expected<std::map<std::string, std::string>, std::string> read_service_items(std::string_view service,
                                                                                  const Options& options) {
  using Result = std::map<std::string, std::string>;
  return with_deadline<Result>(
      options.timeout,
      [service = std::string(service)](GCancellable* cancellable) -> std::expected<Result, std::string> {
        auto secret_service = get_service(cancellable);
        if (!secret_service) return std::unexpected(secret_service.error());
        ItemList found;
        if (auto searched = find_items(secret_service->get(), attributes_for_service(service),
                                       SECRET_SEARCH_LOAD_SECRETS, cancellable, found);
            !searched)
          return std::unexpected(searched.error());
        Result secrets;
        for (GList* l = found.items; l; l = l->next) {
          auto* item = static_cast<SecretItem*>(l->data);
          if (secret_item_get_locked(item)) continue;
          Attributes attributes(secret_item_get_attributes(item));
          const auto* account = static_cast<const char*>(g_hash_table_lookup(attributes.get(), "account"));
          if (!account) continue;
          // the first readable item wins, as in read_item
          if (auto text = secret_text(item)) secrets.try_emplace(account, std::move(*text));
        }
        return secrets;
      });
}

std::expected<void, std::string> store_item(std::string_view service, std::string_view account,
                                            std::string_view label, std::string_view secret, const Options& options) {
  return with_deadline<void>(
      options.timeout,
      [service = std::string(service), account = std::string(account), label = std::string(label),
       secret = std::string(secret), collection = collection_of(options)](
          GCancellable* cancellable) -> std::expected<void, std::string> {
        auto secret_service = get_service(cancellable);
        if (!secret_service) return std::unexpected(secret_service.error());
        ItemList found;
        if (auto searched = find_items(secret_service->get(), attributes_for(service, account), SECRET_SEARCH_NONE,
                                       cancellable, found);
            !searched)
          return std::unexpected(searched.error());
        SecretItem* item = found.first_unlocked();
        if (found.items && !item) return std::unexpected(std::string(kLocked));  // never a second item beside it
        std::unique_ptr<SecretValue, void (*)(gpointer)> value(
            secret_value_new(secret.data(), static_cast<gssize>(secret.size()), "text/plain"), secret_value_unref);
        GError* error = nullptr;
        gboolean ok =
            item
                // Replace the secret of the item that reads find, in whichever collection it lives.
                ? secret_item_set_secret_sync(item, value.get(), cancellable, &error)
                : secret_service_store_sync(secret_service->get(), item_schema(),
                                            attributes_for(service, account).get(), collection.c_str(), label.c_str(),
                                            value.get(), cancellable, &error);
        if (!ok) return std::unexpected(take_error(error));
        return {};
      });
}

std::expected<bool, std::string> clear_item(std::string_view service, std::string_view account,
                                            const Options& options) {
  return with_deadline<bool>(
      options.timeout,
      [service = std::string(service), account = std::string(account)](
          GCancellable* cancellable) -> std::expected<bool, std::string> {
        auto secret_service = get_service(cancellable);
        if (!secret_service) return std::unexpected(secret_service.error());
        GError* error = nullptr;
        gboolean removed = secret_service_clear_sync(secret_service->get(), item_schema(),
                                                     attributes_for(service, account).get(), cancellable, &error);
        if (error) return std::unexpected(take_error(error));
        return removed == TRUE;
      });
}

}  // namespace orvane::keyring
