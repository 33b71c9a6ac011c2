// content_fetch: one narrowly restricted GET on the content origin, answering the raw body. The host
// only moves bytes here; the page checks signatures and hashes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "content/manifest.h"
#include "lib/result.h"

namespace qm {

class Content;

// The URL to fetch in its checked serialisation, or the refusal: "refused: this build has no content
// origin", "refused: not a URL", "refused: not the content CDN", "refused: not a content path".
Result<std::string> check_content_url(std::string_view url,
                                      const std::optional<std::string>& content_origin);

// A content path: no user, query or fragment; "/manifests/…" (over 10 characters) or
// "/objects/sha256/…" (16 or more); no encoded dot or slash and no "." or ".." segment.
bool is_content_path(std::string_view path);

// The GET itself with the shared client: "http <status>" outside 200–299, "too-large" past
// `max_body` bytes (declared or received), else the client's transport error text.
Result<std::string> fetch_body(const Content& client, const std::string& url,
                               std::uint64_t max_body = kMaxObjectBytes);

}  // namespace qm
