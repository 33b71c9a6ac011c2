// Small wrappers over libsodium: encodings, random tokens, hashes, HS256 tokens, password hashes.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

namespace gw {

bool crypto_init();
std::string base64url_encode(std::string_view bytes);
std::optional<std::string> base64url_decode(std::string_view text);
std::string random_token(std::size_t bytes);  // base64url, no padding
std::string sha256_hex(std::string_view text);
std::string sha256_base64url(std::string_view text);
// Equal length and content, compared in time that depends only on the length.
bool constant_time_equal(std::string_view a, std::string_view b);
// Keyed hash for short secrets (mailed codes): unlike a plain hash, a stolen table does not give them away.
std::string hmac_sha256_hex(std::string_view key, std::string_view message);

enum class TokenError { Malformed, BadSignature, Expired };
const char* token_error_text(TokenError error);

std::string sign_token(const nlohmann::json& claims, std::string_view secret);
// The claims of a well-formed HS256 token signed with secret that has not expired at now_seconds.
std::variant<nlohmann::json, TokenError> verify_token(std::string_view token, std::string_view secret,
                                                      std::int64_t now_seconds);

// Slow password hash (Argon2id) and its check.
std::optional<std::string> hash_password(std::string_view password);
bool check_password(std::string_view stored_hash, std::string_view password);

}  // namespace gw
