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
  // Bytes already held from an interrupted GET of the same URL: only the rest is asked for
  // ("Range: bytes=<n>-"). max_body, received and total then count from the start of the whole body.
  std::uint64_t resume_from = 0;
};

struct HttpOutcome {
  enum class Kind { kOk, kStatus, kTooLarge, kStopped, kTimeout, kTransport };
  Kind kind = Kind::kTransport;
  long status = 0;
  // kOk: the body (the rest only, after resume_from); kStopped, kTimeout, kTransport: what arrived
  // before the stop or the cut.
  std::string body;
  std::string detail;  // kTimeout, kTransport: the client's error text
  // A resumed GET that the server answered with the whole body (200): the body starts at byte 0.
  bool restarted = false;
};

HttpOutcome http_get(const Content& client, const HttpGet& request);

}  // namespace qm
