// A separate process for the store tests: reloads stores from disk or the keyring as a fresh start would, and
// dies mid-write when killed. Usage: stores_test_helper <command> <args...> (see main).
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "host/stores/persistent_cache.h"
#include "host/stores/secrets_vault.h"

using namespace orvane;

namespace {

int cache_command(const std::string& command, int argc, char** argv) {
  const std::filesystem::path path = argv[2];
  auto loaded = load_cache_file(path);
  PersistentCache cache(std::move(loaded.entries), [path] { return std::expected<std::filesystem::path, std::string>(path); });
  if (command == "cache-read" && argc == 4) {
    std::cout << cache.read(argv[3]).dump() << std::endl;
    return 0;
  }
  if (command == "cache-write" && argc == 5) {
    auto written = cache.write(argv[3], argv[4]);
    if (!written) std::cerr << written.error() << std::endl;
    return written ? 0 : 1;
  }
  if (command == "cache-remove" && argc == 5) {
    // argv[4]: "quit" flushes as a normal exit does; "crash" ends the process without it.
    cache.remove(argv[3]);
    if (std::string(argv[4]) == "crash") ::_exit(0);
    auto flushed = cache.flush(path);
    return flushed && *flushed ? 0 : 1;
  }
  if (command == "cache-write-loop" && argc == 4) {
    // Rewrites the file as fast as it can; after each write flushed to the disk, prints its sequence number.
    const std::string padding(std::stoul(argv[3]), 'p');
    for (long long i = 1;; ++i) {
      nlohmann::json value = {{"seq", i}, {"padding", padding}};
      if (auto written = cache.write("counter", value.dump()); !written) {
        std::cerr << written.error() << std::endl;
        return 1;
      }
      if (auto flushed = cache.flush(path); !flushed) {
        std::cerr << flushed.error() << std::endl;
        return 1;
      }
      std::printf("%lld\n", i);
      std::fflush(stdout);
    }
  }
  return 2;
}

// vault-load <service> [collection]: loads as start-up does and prints how, then the secrets as JSON.
// vault-set <service> <name> <value>: loads, then sets one secret; prints the error if it fails.
int vault_command(const std::string& command, int argc, char** argv) {
  VaultLocation location;
  location.service = argv[2];
  location.keyring.timeout = std::chrono::seconds(5);
  if (command == "vault-load" && argc >= 3) {
    if (argc == 4) location.keyring.collection = argv[3];
    SecretsCache cache(location);
    auto report = cache.load();
    std::cout << static_cast<int>(report.source) << "\n" << nlohmann::json(cache.snapshot()).dump() << std::endl;
    return 0;
  }
  if (command == "vault-set" && argc == 5) {
    SecretsCache cache(location);
    cache.load();
    auto set = cache.set(argv[3], argv[4]);
    if (!set) std::cout << set.error() << std::endl;
    return set ? 0 : 1;
  }
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::string command = argv[1];
  if (command.rfind("cache-", 0) == 0) return cache_command(command, argc, argv);
  if (command.rfind("vault-", 0) == 0) return vault_command(command, argc, argv);
  return 2;
}
