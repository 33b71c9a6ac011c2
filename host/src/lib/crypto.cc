/*
 * Thin wrappers over libsodium: one-shot and streamed SHA-256, BLAKE2b-512, lower-case hex, strict
 * standard Base64 and detached Ed25519 verification. crypto_ready runs sodium_init once. Of the
 * functions here, only ed25519_verify checks it itself; the others rely on the caller having done
 * so.
 */
#include "lib/crypto.h"

#include <sodium.h>

#include <stdexcept>

namespace qm {
namespace {

const unsigned char* bytes_of(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

bool crypto_ready() {
  // As a function-local static, sodium_init runs once even when the first callers race, and every
  // later call only reads the cached answer.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

std::array<std::uint8_t, 32> sha256(std::string_view bytes) {
  std::array<std::uint8_t, 32> digest{};
  crypto_hash_sha256(digest.data(), bytes_of(bytes), bytes.size());
  return digest;
}

std::string sha256_hex(std::string_view bytes) {
  const auto digest = sha256(bytes);
  return to_hex(digest.data(), digest.size());
}

std::array<std::uint8_t, 64> blake2b512(std::string_view bytes) {
  std::array<std::uint8_t, 64> digest{};
  crypto_generichash(digest.data(), digest.size(), bytes_of(bytes), bytes.size(), nullptr, 0);
  return digest;
}

// The header stores libsodium's hashing state as a raw 128-byte buffer; this check fails the build
// if the real state would not fit in it.
static_assert(sizeof(crypto_hash_sha256_state) <= 128);

Sha256Stream::Sha256Stream() {
  crypto_hash_sha256_init(reinterpret_cast<crypto_hash_sha256_state*>(state_.data()));
}

void Sha256Stream::update(std::string_view chunk) {
  crypto_hash_sha256_update(reinterpret_cast<crypto_hash_sha256_state*>(state_.data()),
                            bytes_of(chunk), chunk.size());
}

// This finalizes the state in place, so it ends the stream: call it once, after the last update.
std::string Sha256Stream::hex() {
  std::array<std::uint8_t, 32> digest{};
  crypto_hash_sha256_final(reinterpret_cast<crypto_hash_sha256_state*>(state_.data()),
                           digest.data());
  return to_hex(digest.data(), digest.size());
}

std::string to_hex(const std::uint8_t* data, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    // The high nibble comes first, then the low one, so 0xa3 becomes "a3" and the output is always
    // 2*size lower-case digits.
    out.push_back(kDigits[data[i] >> 4U]);
    out.push_back(kDigits[data[i] & 0xfU]);
  }
  return out;
}

bool is_lower_hex(std::string_view text, std::size_t length) {
  if (text.size() != length) {
    return false;
  }
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
      return false;
    }
  }
  return true;
}

std::string base64_encode(std::string_view bytes) {
  std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), bytes_of(bytes), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  out.pop_back();  // the terminating NUL
  return out;
}

std::optional<std::string> base64_decode(std::string_view text) {
  // Canonical standard Base64 only: a multiple of 4 characters, padding at the end.
  if (text.size() % 4 != 0) {
    return std::nullopt;
  }
  // Three bytes per four characters is the most the text can hold; length later trims the buffer
  // to what the padding leaves.
  std::string out(text.size() / 4 * 3, '\0');
  std::size_t length = 0;
  const char* end = nullptr;
  // A null ignore set lets no character be skipped, and end must reach the end of the text, so
  // trailing characters after valid padding also fail.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(),
                        text.size(), nullptr, &length, &end,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    return std::nullopt;
  }
  out.resize(length);
  // For example, "QR==" decodes to the same single byte as "QQ==", but only "QQ==" re-encodes to
  // itself, so only it is accepted.
  if (base64_encode(out) != text) {
    return std::nullopt;  // non-zero padding bits: another text for the same bytes
  }
  return out;
}

bool ed25519_verify(std::string_view signature, std::string_view message,
                    std::string_view public_key) {
  // Wrong lengths are refused before libsodium reads the buffers, which it reads at their fixed
  // sizes.
  if (!crypto_ready() || signature.size() != crypto_sign_BYTES ||
      public_key.size() != crypto_sign_PUBLICKEYBYTES) {
    return false;
  }
  return crypto_sign_verify_detached(bytes_of(signature), bytes_of(message), message.size(),
                                     bytes_of(public_key)) == 0;
}

std::string content_key_id(std::string_view public_key) {
  // Sixteen hex digits are the first 8 bytes of the digest.
  return sha256_hex(public_key).substr(0, 16);
}

}  // namespace qm
