// The libsecret schema of every item the stores keep: attributes "service" and "account", both always given.
// Separate from keyring.h so that only code talking to libsecret directly sees libsecret's types.
#pragma once

#include <libsecret/secret.h>

namespace orvane::keyring {

const SecretSchema* item_schema();

}  // namespace orvane::keyring
