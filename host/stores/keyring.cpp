#include "host/stores/keyring.h"

#include <libsecret/secret.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace orvane::keyring {
namespace {

const SecretSchema* item_schema() {
  static const SecretSchema schema = {
      "app.orvane.desktop.Secret",
      SECRET_SCHEMA_NONE,
      {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"account", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, {}}},
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &schema;
}

// Cancels the keyring call once the time limit has passed (libsecret's sync calls wait for prompts forever).
class Deadline {
 public:
  explicit Deadline(std::chrono::milliseconds limit) : cancellable_(g_cancellable_new()), limit_(limit) {
    timer_ = std::thread([this] {
      std::unique_lock lock(mutex_);
      if (!done_cv_.wait_for(lock, limit_, [this] { return done_; })) g_cancellable_cancel(cancellable_);
    });
  }
  Deadline(const Deadline&) = delete;
  Deadline& operator=(const Deadline&) = delete;
  ~Deadline() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    done_cv_.notify_all();
    timer_.join();
    g_object_unref(cancellable_);
  }
  GCancellable* cancellable() const { return cancellable_; }

  // The error text for a failed call, saying so when the limit cut it short.
  std::string describe(GError* error) const {
    std::string text = error ? error->message : "unknown error";
    if (g_cancellable_is_cancelled(cancellable_))
      text = "the keyring did not answer within " +
             std::to_string(std::chrono::duration_cast<std::chrono::seconds>(limit_).count()) +
             " seconds (is it locked with an unanswered unlock prompt?)";
    if (error) g_error_free(error);
    return text;
  }

 private:
  GCancellable* cancellable_;
  std::chrono::milliseconds limit_;
  std::mutex mutex_;
  std::condition_variable done_cv_;
  bool done_ = false;
  std::thread timer_;
};

struct Unref {
  void operator()(gpointer p) const { g_object_unref(p); }
};
using ServicePtr = std::unique_ptr<SecretService, Unref>;

std::expected<ServicePtr, std::string> get_service(const Deadline& deadline) {
  GError* error = nullptr;
  SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, deadline.cancellable(), &error);
  if (!service) return std::unexpected(deadline.describe(error));
  return ServicePtr(service);
}

struct AttributesDeleter {
  void operator()(GHashTable* t) const { g_hash_table_unref(t); }
};
using Attributes = std::unique_ptr<GHashTable, AttributesDeleter>;

Attributes attributes_for(std::string_view service, std::string_view account) {
  const std::string s(service), a(account);
  return Attributes(secret_attributes_build(item_schema(), "service", s.c_str(), "account", a.c_str(), nullptr));
}

}  // namespace

std::expected<void, std::string> connect(const Options& options) {
  Deadline deadline(options.timeout);
  auto service = get_service(deadline);
  if (!service) return std::unexpected(service.error());
  return {};
}

namespace {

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
std::expected<void, std::string> find_items(SecretService* service, std::string_view service_name,
                                            std::string_view account, SecretSearchFlags extra,
                                            const Deadline& deadline, ItemList& found) {
  auto attributes = attributes_for(service_name, account);
  GError* error = nullptr;
  found.items = secret_service_search_sync(
      service, item_schema(), attributes.get(),
      static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK | extra), deadline.cancellable(), &error);
  if (error) return std::unexpected(deadline.describe(error));
  return {};
}

const char* kLocked = "the keyring holding the item is locked";

}  // namespace

std::expected<std::optional<std::string>, std::string> read_item(std::string_view service, std::string_view account,
                                                                 const Options& options) {
  Deadline deadline(options.timeout);
  auto secret_service = get_service(deadline);
  if (!secret_service) return std::unexpected(secret_service.error());
  ItemList found;
  if (auto searched = find_items(secret_service->get(), service, account, SECRET_SEARCH_LOAD_SECRETS, deadline, found);
      !searched)
    return std::unexpected(searched.error());
  if (!found.items) return std::optional<std::string>();
  SecretItem* item = found.first_unlocked();
  if (!item) return std::unexpected(std::string(kLocked));
  SecretValue* value = secret_item_get_secret(item);
  if (!value) return std::unexpected(std::string("the keyring did not hand out the item's secret"));
  gsize length = 0;
  const gchar* data = secret_value_get(value, &length);
  std::optional<std::string> text(std::in_place, data, length);
  secret_value_unref(value);
  return text;
}

std::expected<void, std::string> store_item(std::string_view service, std::string_view account,
                                            std::string_view label, std::string_view secret, const Options& options) {
  Deadline deadline(options.timeout);
  auto secret_service = get_service(deadline);
  if (!secret_service) return std::unexpected(secret_service.error());
  ItemList found;
  if (auto searched = find_items(secret_service->get(), service, account, SECRET_SEARCH_NONE, deadline, found);
      !searched)
    return std::unexpected(searched.error());
  SecretValue* value = secret_value_new(secret.data(), static_cast<gssize>(secret.size()), "text/plain");
  GError* error = nullptr;
  gboolean ok = FALSE;
  if (found.items) {
    // Replace the secret of the item that reads would find, in whichever collection it lives.
    if (SecretItem* item = found.first_unlocked()) {
      ok = secret_item_set_secret_sync(item, value, deadline.cancellable(), &error);
    } else {
      secret_value_unref(value);
      return std::unexpected(std::string(kLocked));
    }
  } else {
    auto attributes = attributes_for(service, account);
    const std::string label_text(label);
    const std::string collection = options.collection.empty() ? SECRET_COLLECTION_DEFAULT : options.collection;
    ok = secret_service_store_sync(secret_service->get(), item_schema(), attributes.get(), collection.c_str(),
                                   label_text.c_str(), value, deadline.cancellable(), &error);
  }
  secret_value_unref(value);
  if (!ok) return std::unexpected(deadline.describe(error));
  return {};
}

std::expected<bool, std::string> clear_item(std::string_view service, std::string_view account,
                                            const Options& options) {
  Deadline deadline(options.timeout);
  auto secret_service = get_service(deadline);
  if (!secret_service) return std::unexpected(secret_service.error());
  auto attributes = attributes_for(service, account);
  GError* error = nullptr;
  gboolean removed =
      secret_service_clear_sync(secret_service->get(), item_schema(), attributes.get(), deadline.cancellable(), &error);
  if (error) return std::unexpected(deadline.describe(error));
  return removed == TRUE;
}

}  // namespace orvane::keyring
