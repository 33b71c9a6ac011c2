/*
 * Wraps libsodium for the gateway's encodings, digests, signed tokens and password hashes.
 * Base64url without padding underlies random tokens, SHA-256 digests and the HS256 token format,
 * whose signature is an HMAC-SHA256 over the first two dot-separated parts. verify_token decodes
 * all three parts and reads header and claims through read_json. It then checks the algorithm,
 * compares the signature in constant time and only last checks expiry. libsodium expects
 * sodium_init, called through crypto_init, before the other calls here.
 */
#include "crypto.hpp"

#include <sodium.h>

#include <vector>

#include "json_input.hpp"

namespace gw {

// sodium_init returns 0 on first success and 1 when already initialised, so both count as success;
// only a negative value fails.
bool crypto_init() { return sodium_init() >= 0; }

std::string base64url_encode(std::string_view bytes) {
  constexpr int kVariant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
  // ENCODED_LEN counts room for a terminating NUL, e.g. 32 bytes encode to 43 characters in a
  // 44-byte buffer.
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), kVariant), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    kVariant);
  // Cuts at the NUL written after the text, leaving only the encoded characters.
  out.resize(out.find('\0'));
  return out;
}

std::optional<std::string> base64url_decode(std::string_view text) {
  // Decoded bytes are never more than the input characters, so the input length is enough
  // capacity; the real length comes back in length.
  std::string out(text.size(), '\0');
  std::size_t length = 0;
  // With no ignore set and no end pointer, any character outside the alphabet, padding included,
  // makes the decode fail.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(), nullptr,
                        &length, nullptr, sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0) {
    return std::nullopt;
  }
  out.resize(length);
  return out;
}

std::string random_token(std::size_t bytes) {
  std::string raw(bytes, '\0');
  // The encoded token is about four thirds of bytes long, e.g. 32 random bytes give 43 characters.
  randombytes_buf(raw.data(), raw.size());
  return base64url_encode(raw);
}

namespace {
std::string sha256_raw(std::string_view text) {
  std::string digest(crypto_hash_sha256_BYTES, '\0');
  crypto_hash_sha256(reinterpret_cast<unsigned char*>(digest.data()),
                     reinterpret_cast<const unsigned char*>(text.data()), text.size());
  return digest;
}
}  // namespace

std::string sha256_hex(std::string_view text) {
  auto digest = sha256_raw(text);
  // Two hex digits per byte plus the NUL that sodium_bin2hex writes; pop_back drops the NUL, so 32
  // bytes give 64 characters.
  std::string hex(digest.size() * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), reinterpret_cast<const unsigned char*>(digest.data()), digest.size());
  hex.pop_back();
  return hex;
}

std::string sha256_base64url(std::string_view text) { return base64url_encode(sha256_raw(text)); }

bool constant_time_equal(std::string_view a, std::string_view b) {
  // A length mismatch returns at once, so timing reveals only whether the lengths differ.
  return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

const char* token_error_text(TokenError error) {
  switch (error) {
    case TokenError::Malformed: return "invalid JWT: unable to parse or verify signature, token is malformed";
    case TokenError::BadSignature: return "invalid JWT: unable to parse or verify signature, signature is invalid";
    case TokenError::Expired: return "JWT expired";
  }
  // Reached only for a value outside the three enumerators.
  return "invalid JWT";
}

namespace {
std::string hmac_sha256(std::string_view key, std::string_view message) {
  std::string mac(crypto_auth_hmacsha256_BYTES, '\0');
  crypto_auth_hmacsha256_state state;
  crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(key.data()), key.size());
  crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(message.data()), message.size());
  crypto_auth_hmacsha256_final(&state, reinterpret_cast<unsigned char*>(mac.data()));
  return mac;
}
}  // namespace

std::string hmac_sha256_hex(std::string_view key, std::string_view message) {
  auto mac = hmac_sha256(key, message);
  std::string hex(mac.size() * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), reinterpret_cast<const unsigned char*>(mac.data()), mac.size());
  hex.pop_back();
  return hex;
}

std::string sign_token(const nlohmann::json& claims, std::string_view secret) {
  // Built once on first use; the header never varies, so every token starts with the same first
  // part.
  static const std::string kHeader = base64url_encode(R"({"alg":"HS256","typ":"JWT"})");
  // The signature covers the encoded header and claims joined by a dot, the same span verify_token
  // signs again.
  std::string signing_input = kHeader + "." + base64url_encode(claims.dump());
  return signing_input + "." + base64url_encode(hmac_sha256(secret, signing_input));
}

std::variant<nlohmann::json, TokenError> verify_token(std::string_view token, std::string_view secret,
                                                      std::int64_t now_seconds) {
  auto first = token.find('.');
  if (first == std::string_view::npos) return TokenError::Malformed;
  auto second = token.find('.', first + 1);
  // Exactly two dots are required: one part, two parts, or four or more parts are Malformed.
  if (second == std::string_view::npos || token.find('.', second + 1) != std::string_view::npos) {
    return TokenError::Malformed;
  }
  auto header_text = base64url_decode(token.substr(0, first));
  auto claims_text = base64url_decode(token.substr(first + 1, second - first - 1));
  auto signature = base64url_decode(token.substr(second + 1));
  if (!header_text || !claims_text || !signature) return TokenError::Malformed;
  // Read before the signature is checked, so through the bounded reader like any outside JSON.
  auto header = read_json(*header_text).value;
  auto claims = read_json(*claims_text).value;
  if (!header.is_object() || !claims.is_object()) return TokenError::Malformed;
  // Only HS256: a token naming any other algorithm (or "none") is refused outright.
  if (header.value("alg", "") != "HS256") return TokenError::BadSignature;
  // Signs the header and claims text exactly as received, up to the second dot, so a token whose
  // parts were re-encoded no longer matches.
  auto expected = hmac_sha256(secret, token.substr(0, second));
  if (!constant_time_equal(expected, *signature)) return TokenError::BadSignature;
  auto exp = claims.find("exp");
  // A missing or non-numeric exp counts as expired, and exp equal to now already fails: exp 1000
  // passes at now 999 and fails at now 1000.
  if (exp == claims.end() || !exp->is_number() || exp->get<double>() <= static_cast<double>(now_seconds)) {
    return TokenError::Expired;
  }
  return claims;
}

std::optional<std::string> hash_password(std::string_view password) {
  // Sized for the longest string crypto_pwhash_str writes, NUL included; the string constructor
  // stops at that NUL.
  std::vector<char> out(crypto_pwhash_STRBYTES);
  // A nonzero result yields nullopt instead of throwing, so the caller decides how to refuse.
  if (crypto_pwhash_str(out.data(), password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    return std::nullopt;
  }
  return std::string(out.data());
}

bool check_password(std::string_view stored_hash, std::string_view password) {
  // The verify call reads a NUL-terminated string, so the view is copied into a string that has
  // one.
  std::string hash(stored_hash);
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace gw
