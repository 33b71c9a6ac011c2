// The signing side of the delivery formats: key pairs, the content manifest's signature file and
// minisign signatures. Used by the publishing tool and by tests that build signed fixtures; the host
// itself only verifies.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qm::release {

struct KeyPair {
  std::string public_key;  // 32 raw bytes
  std::string secret_key;  // 64 raw bytes (seed + public key)
};

KeyPair make_key_pair();
// The same pair again from its 32-byte seed (deterministic fixtures).
KeyPair key_pair_from_seed(std::string_view seed);

std::string sign_detached(const KeyPair& key, std::string_view message);

// The manifest's signature file: {"alg","keyId","sha256","signature"}.
std::string manifest_signature_file(const KeyPair& key, std::string_view manifest_bytes);

// The minisign key id of a pair: 8 bytes taken from the SHA-256 of the public key.
std::array<std::uint8_t, 8> minisign_key_id(const KeyPair& key);
// The two-line public key file, and its standard Base64 as the build setting holds it.
std::string minisign_public_key_file(const KeyPair& key);
std::string minisign_public_key_setting(const KeyPair& key);
// The four-line prehashed signature text over `message` with `trusted_comment`.
std::string minisign_sign(const KeyPair& key, std::string_view message,
                          std::string_view trusted_comment);

}  // namespace qm::release
