// The pure half of the browser sign-in: what a good state looks like, what counts as the provider's
// redirect, and what the browser is answered. No sockets here, so every rule is table-tested.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "lib/result.h"

namespace qm::oauth {

inline constexpr std::size_t kStateMin = 32;
inline constexpr std::size_t kStateMax = 128;
inline constexpr std::size_t kCodeMax = 512;
inline constexpr std::size_t kProviderErrorMax = 200;
inline constexpr std::size_t kReadChunk = 1024;
inline constexpr std::size_t kHeaderLimit = 8192;
inline constexpr std::string_view kCallbackPath = "/auth/callback";

// 32 to 128 characters of the URL-safe Base64 alphabet.
bool valid_state(std::string_view state);

// Whether enough of a request has arrived to judge it: the blank line after the headers, or the
// header limit reached.
bool request_complete(std::string_view buffer);

// What one request means. Nothing: not the callback (another path, another method, a wrong or
// missing state, no code); the listener answers 404 and keeps waiting. Otherwise the sign-in's
// result: the authorization code, or a failure text for the page.
std::optional<Result<std::string>> read_callback(std::string_view request,
                                                 std::string_view expected_state);

// The whole HTTP answer: 200 with the friendly page for the callback, 404 with no body otherwise.
std::string callback_answer(bool is_callback);

// The page the browser shows after the redirect; it carries no code, no error and no script.
std::string_view answer_page();

}  // namespace qm::oauth
