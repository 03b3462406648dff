/*
 * Builds the configuration context from the embedded asset catalog. A second variant does the
 * build on a separate thread with an 8 MiB stack and ends the process on failure.
 */
#include "host/config_context.h"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>

#include "host/app_config.h"

namespace orvane {

std::expected<ConfigContext, std::string> build_config_context(const AssetCatalog& assets) {
  if (auto valid = assets.validate(); !valid) return std::unexpected(valid.error());
  // Uses find, not resolve, so the entry document must exist under its exact name; the index.html
  // fallback does not apply.
  if (!assets.find(kEntryDocument))
    return std::unexpected("the embedded interface has no " + std::string(kEntryDocument) + " (run scripts/build.sh)");
  return ConfigContext{&assets, content_security_policy()};
}

ConfigContext build_config_context_or_exit(const AssetCatalog& assets) {
  struct Job {
    const AssetCatalog* assets;
    std::expected<ConfigContext, std::string> result = std::unexpected(std::string("not run"));
  } job{&assets};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, 8u << 20);
  pthread_t thread;
  // The unary plus turns the captureless lambda into the plain function pointer that
  // pthread_create takes. job lives in this stack frame and is read only after pthread_join
  // returns.
  int failed = pthread_create(&thread, &attributes, +[](void* data) -> void* {
    auto* job = static_cast<Job*>(data);
    job->result = build_config_context(*job->assets);
    return nullptr;
  }, &job);
  pthread_attr_destroy(&attributes);
  if (failed != 0) {
    std::fprintf(stderr, "unable to create thread with 8MiB stack\n");
    std::exit(101);
  }
  pthread_join(thread, nullptr);
  if (!job.result) {
    std::fprintf(stderr, "error while creating the generated configuration context: %s\n", job.result.error().c_str());
    std::exit(101);
  }
  return *job.result;
}

}  // namespace orvane
