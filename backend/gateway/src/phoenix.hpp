// The Phoenix channel wire format as the pinned realtime client speaks it (protocol 2.0.0):
// text frames are JSON arrays [join_ref, ref, topic, event, payload]; a broadcast the client
// sends is a binary "user broadcast push" frame. Pure, table-tested.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace gw {

struct PhoenixMessage {
  nlohmann::json join_ref;  // string or null
  nlohmann::json ref;       // string or null
  std::string topic;
  std::string event;
  nlohmann::json payload;
};

// nullopt for anything that is not a well-formed message; why (when given) says what was wrong.
std::optional<PhoenixMessage> decode_text_frame(std::string_view frame, std::string* why = nullptr);
std::optional<PhoenixMessage> decode_binary_frame(std::string_view frame, std::string* why = nullptr);
std::string encode_frame(const PhoenixMessage& message);
PhoenixMessage reply(const PhoenixMessage& to, const std::string& status, nlohmann::json response);

// Field readers for client-made JSON that never throw: a missing field or one of another
// type gives the fallback.
std::string string_or(const nlohmann::json& object, const char* key, const std::string& fallback);
bool bool_or(const nlohmann::json& object, const char* key, bool fallback);

}  // namespace gw
