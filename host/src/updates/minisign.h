// The minisign text formats used by the release channel: a two-line public key file and a
// four-line signature (an Ed25519 signature over the BLAKE2b-512 of the file, and a global
// signature over that signature and the trusted comment). Only the prehashed form is accepted.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "lib/result.h"

namespace qm {

struct MinisignKey {
  std::array<std::uint8_t, 8> key_id{};
  std::string public_key;  // 32 raw bytes
};

struct MinisignSignature {
  std::array<std::uint8_t, 8> key_id{};
  std::string signature;          // 64 bytes, over BLAKE2b-512 of the message
  std::string trusted_comment;    // the text after "trusted comment: "
  std::string global_signature;   // 64 bytes, over signature + trusted comment
};

// The key file text ("untrusted comment: …\n<base64>\n").
Result<MinisignKey> parse_minisign_key(std::string_view text);
// The key as configured: standard Base64 of the key file text.
Result<MinisignKey> decode_minisign_key(std::string_view base64_text);

Result<MinisignSignature> parse_minisign_signature(std::string_view text);

// Verifies `message` (both signatures, the key id); errors are plain reasons without a kind.
Status verify_minisign(const MinisignKey& key, const MinisignSignature& signature,
                       std::string_view message);

// The key id as minisign prints it: 16 upper-case hex digits of the little-endian number.
std::string minisign_key_id_text(const std::array<std::uint8_t, 8>& key_id);

}  // namespace qm
