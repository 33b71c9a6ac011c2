#include "json_input.hpp"

#include <utility>
#include <vector>

namespace gw {

using nlohmann::json;

namespace {
// Thrown from the parser's callback to stop at the first container past the bound; the parser
// itself keeps its own stack on the heap, so reading a deep text never recurses either.
struct TooDeep {};
}  // namespace

JsonInput read_json(std::string_view text, std::size_t max_depth) {
  JsonInput input;
  // The callback sees each container as it opens, with the number of containers around it.
  auto guard = [max_depth](int depth, json::parse_event_t event, json&) {
    if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
        static_cast<std::size_t>(depth) >= max_depth) {
      throw TooDeep{};
    }
    return true;
  };
  try {
    input.value = json::parse(text, guard, false);
  } catch (const TooDeep&) {
    input.value = json(json::value_t::discarded);
    input.fault = JsonFault::TooDeep;
    return input;
  }
  if (input.value.is_discarded()) input.fault = JsonFault::Malformed;
  return input;
}

std::string json_fault_text(JsonFault fault) {
  switch (fault) {
    case JsonFault::None: return "";
    case JsonFault::Malformed: return "the JSON is malformed";
    case JsonFault::TooDeep:
      return "the JSON is nested more than " + std::to_string(limits::kMaxJsonDepth) + " levels deep";
  }
  return "";
}

std::size_t json_depth(const json& value) {
  std::size_t deepest = 0;
  std::vector<std::pair<const json*, std::size_t>> pending{{&value, 0}};
  while (!pending.empty()) {
    auto [node, depth] = pending.back();
    pending.pop_back();
    if (!node->is_structured()) continue;
    deepest = std::max(deepest, depth + 1);
    for (const auto& child : *node) pending.emplace_back(&child, depth + 1);
  }
  return deepest;
}

}  // namespace gw
