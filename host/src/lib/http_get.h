// One GET with the shared HTTP client (a copy of its configured handle), reading the body in chunks
// under a size limit. Both the content fetch and the updater use it and word its outcome themselves.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace qm {

class Content;

struct HttpGet {
  std::string url;
  std::uint64_t max_body = 0;
  // Replaces the client's whole-request time-out (zero: none, but a stalled transfer still ends).
  std::optional<std::chrono::milliseconds> timeout;
  std::optional<std::string> accept;
  // After each chunk of a 2xx body: the bytes so far and the declared size; false stops the GET.
  std::function<bool(std::uint64_t received, std::optional<std::uint64_t> total)> on_chunk;
};

struct HttpOutcome {
  enum class Kind { kOk, kStatus, kTooLarge, kStopped, kTimeout, kTransport };
  Kind kind = Kind::kTransport;
  long status = 0;
  std::string body;    // kOk
  std::string detail;  // kTimeout, kTransport: the client's error text
};

HttpOutcome http_get(const Content& client, const HttpGet& request);

}  // namespace qm
