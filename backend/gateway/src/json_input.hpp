// The one reader for JSON that comes from outside the gateway: request bodies, realtime frames,
// token headers and claims, database notifications. Nesting is bounded while parsing, before
// any value is built, so nothing downstream (copies, dumps, destruction) recurses on a depth
// a client chose.
#pragma once
#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

#include "limits.hpp"

namespace gw {

enum class JsonFault { None, Malformed, TooDeep };

struct JsonInput {
  nlohmann::json value;  // discarded unless fault is None
  JsonFault fault = JsonFault::None;
  [[nodiscard]] bool ok() const { return fault == JsonFault::None; }
};

JsonInput read_json(std::string_view text, std::size_t max_depth = limits::kMaxJsonDepth);
// A sentence for the refusal, e.g. "the JSON is nested more than 64 levels deep".
std::string json_fault_text(JsonFault fault);
// Levels of nested objects and arrays in a value (a scalar is 0), counted without recursion.
std::size_t json_depth(const nlohmann::json& value);

}  // namespace gw
