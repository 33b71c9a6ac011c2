/*
 * Makes Ed25519 key pairs and signatures with libsodium and wraps them in two text formats: a JSON
 * signature file for content manifests and minisign-style public key and signature texts. Each
 * function that calls libsodium directly first calls need_sodium, which throws runtime_error when
 * the library cannot start. minisign_sign signs the BLAKE2b-512 digest of the message, then signs
 * that signature together with the trusted comment as a second, global signature.
 */
#include "signing.h"

#include <sodium.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "lib/crypto.h"
#include "updates/minisign.h"

namespace qm::release {
namespace {

// This only reinterprets the pointer; it stays valid only while the viewed text does.
const unsigned char* bytes_of(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

void need_sodium() {
  if (!crypto_ready()) {
    throw std::runtime_error("libsodium could not start");
  }
}

}  // namespace

KeyPair make_key_pair() {
  need_sodium();
  // The strings are sized to exactly the byte counts libsodium writes, 32 for the public and 64
  // for the secret key.
  KeyPair pair{std::string(crypto_sign_PUBLICKEYBYTES, '\0'),
               std::string(crypto_sign_SECRETKEYBYTES, '\0')};
  crypto_sign_keypair(reinterpret_cast<unsigned char*>(pair.public_key.data()),
                      reinterpret_cast<unsigned char*>(pair.secret_key.data()));
  return pair;
}

KeyPair key_pair_from_seed(std::string_view seed) {
  need_sodium();
  // Any seed that is not exactly crypto_sign_SEEDBYTES long is refused with invalid_argument
  // before libsodium sees it.
  if (seed.size() != crypto_sign_SEEDBYTES) {
    throw std::invalid_argument("a key seed is 32 bytes");
  }
  KeyPair pair{std::string(crypto_sign_PUBLICKEYBYTES, '\0'),
               std::string(crypto_sign_SECRETKEYBYTES, '\0')};
  crypto_sign_seed_keypair(reinterpret_cast<unsigned char*>(pair.public_key.data()),
                           reinterpret_cast<unsigned char*>(pair.secret_key.data()),
                           bytes_of(seed));
  return pair;
}

std::string sign_detached(const KeyPair& key, std::string_view message) {
  need_sodium();
  std::string signature(crypto_sign_BYTES, '\0');
  // The length output is null because a detached Ed25519 signature is always crypto_sign_BYTES, 64
  // bytes.
  crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                       bytes_of(message), message.size(), bytes_of(key.secret_key));
  return signature;
}

// The sha256 field is taken over the same bytes that are signed.
std::string manifest_signature_file(const KeyPair& key, std::string_view manifest_bytes) {
  const nlohmann::ordered_json file{
      {"alg", "Ed25519"},
      {"keyId", content_key_id(key.public_key)},
      {"sha256", sha256_hex(manifest_bytes)},
      {"signature", base64_encode(sign_detached(key, manifest_bytes))},
  };
  return file.dump(2) + "\n";
}

std::array<std::uint8_t, 8> minisign_key_id(const KeyPair& key) {
  const auto digest = sha256(key.public_key);
  std::array<std::uint8_t, 8> id{};
  std::copy(digest.begin(), digest.begin() + 8, id.begin());
  return id;
}

std::string minisign_public_key_file(const KeyPair& key) {
  const auto id = minisign_key_id(key);
  // The key blob is the "Ed" tag, the 8-byte id and the 32-byte key, 42 bytes before Base64.
  const std::string raw = "Ed" + std::string(id.begin(), id.end()) + key.public_key;
  return "untrusted comment: minisign public key: " + minisign_key_id_text(id) + "\n" +
         base64_encode(raw) + "\n";
}

std::string minisign_public_key_setting(const KeyPair& key) {
  return base64_encode(minisign_public_key_file(key));
}

std::string minisign_sign(const KeyPair& key, std::string_view message,
                          std::string_view trusted_comment) {
  const auto id = minisign_key_id(key);
  const auto digest = blake2b512(message);
  // The 64-byte BLAKE2b digest, not the message, is what the first signature covers; the "ED" tag
  // below marks this prehashed form.
  const std::string prehashed(digest.begin(), digest.end());
  const std::string signature = sign_detached(key, prehashed);
  // The global signature covers the raw signature followed by the trusted comment, so the comment
  // cannot be changed without breaking it.
  const std::string global = sign_detached(key, signature + std::string(trusted_comment));
  return "untrusted comment: signature from the quillowmeade release tool\n" +
         base64_encode("ED" + std::string(id.begin(), id.end()) + signature) + "\n" +
         "trusted comment: " + std::string(trusted_comment) + "\n" + base64_encode(global) + "\n";
}

}  // namespace qm::release
