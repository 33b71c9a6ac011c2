// The host's cryptography, all from libsodium: SHA-256, BLAKE2b-512, standard Base64 and Ed25519.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::size_t kEd25519PublicKeyBytes = 32;
inline constexpr std::size_t kEd25519SignatureBytes = 64;

// False only when libsodium cannot start (no entropy source); every other call needs it.
bool crypto_ready();

std::array<std::uint8_t, 32> sha256(std::string_view bytes);
std::string sha256_hex(std::string_view bytes);
std::array<std::uint8_t, 64> blake2b512(std::string_view bytes);

// Incremental SHA-256 for bodies read in chunks.
class Sha256Stream {
 public:
  Sha256Stream();
  void update(std::string_view chunk);
  std::string hex();

 private:
  alignas(64) std::array<std::uint8_t, 128> state_{};
};

std::string to_hex(const std::uint8_t* data, std::size_t size);
bool is_lower_hex(std::string_view text, std::size_t length);

// Standard Base64 with padding; decoding refuses anything else (white space, URL alphabet, junk).
std::string base64_encode(std::string_view bytes);
std::optional<std::string> base64_decode(std::string_view text);

bool ed25519_verify(std::string_view signature, std::string_view message, std::string_view public_key);

// The id of a content key: the first 16 hex digits of the SHA-256 of its 32 raw bytes.
std::string content_key_id(std::string_view public_key);

inline std::string_view as_text(const Bytes& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace qm
