// The publisher's key folder: two throw-away Ed25519 pairs (content manifests, app releases) made
// once per machine. The secrets never leave this folder (0600, under build/, never committed);
// public.json holds the two public values the builds read.
#pragma once

#include <filesystem>
#include <string>

#include "lib/result.h"
#include "signing.h"

namespace qm::release {

struct Keys {
  KeyPair content;
  KeyPair update;
};

// Makes the folder's keys when it has none; answers whether it made them.
Result<bool> ensure_keys(const std::filesystem::path& folder);
Result<Keys> load_keys(const std::filesystem::path& folder);

// {"contentTrustedKey", "contentKeyId", "updatePublicKey", "updateKeyId"}
std::string public_settings(const Keys& keys);

}  // namespace qm::release
