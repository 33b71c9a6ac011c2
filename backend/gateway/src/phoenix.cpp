/*
 * Converts between Phoenix channel frames and PhoenixMessage values in both directions. A text
 * frame is parsed as one JSON array and checked field by field. A binary frame is sliced using a
 * fixed header of byte lengths, and the client's broadcast is rebuilt into the payload shape a
 * text broadcast carries, with the message event set to broadcast. Each decoder returns nullopt on
 * any fault and leaves a reason in why. The strings it keeps are valid UTF-8, so encode_frame can
 * dump them.
 */
#include "phoenix.hpp"

#include "json_input.hpp"
#include "limits.hpp"

namespace gw {

using nlohmann::json;

namespace {
// A ref may be null, a string or an integer; normalize_ref turns an integer into its decimal text,
// so 12 becomes "12" and replies echo a string or null.
bool ref_like(const json& value) { return value.is_null() || value.is_string() || value.is_number_integer(); }
json normalize_ref(const json& value) { return value.is_number_integer() ? json(std::to_string(value.get<long long>())) : value; }

// Reads one JSON part of a frame; a refusal names the fault.
json read_part(std::string_view text, std::string* why) {
  auto input = read_json(text);
  // why is overwritten only when parsing fails, so callers must still check the shape of the
  // returned value.
  if (!input.ok() && why) *why = json_fault_text(input.fault);
  return std::move(input.value);
}

// The strings of a binary frame are raw bytes; a text frame's are JSON strings and so valid UTF-8.
// Held to the same rule, since every reply and relay writes them back out as JSON.
bool valid_utf8(const std::string& text) {
  // nlohmann::json throws type_error when it dumps a string that is not valid UTF-8, and that is
  // the test used here.
  try {
    (void)json(text).dump();
    return true;
  } catch (const json::type_error&) {
    return false;
  }
}
}  // namespace

std::optional<PhoenixMessage> decode_text_frame(std::string_view frame, std::string* why) {
  // The reason is preset so that every shape refusal below reports this text; a parse failure
  // replaces it with the parser's own fault.
  if (why) *why = "malformed frame";
  auto parsed = read_part(frame, why);
  if (!parsed.is_array() || parsed.size() != 5) return std::nullopt;
  if (!ref_like(parsed[0]) || !ref_like(parsed[1]) || !parsed[2].is_string() || !parsed[3].is_string()) {
    return std::nullopt;
  }
  if (!parsed[4].is_object()) return std::nullopt;
  auto topic = parsed[2].get<std::string>();
  if (topic.empty() || topic.size() > limits::kMaxTopicLength) return std::nullopt;
  return PhoenixMessage{normalize_ref(parsed[0]), normalize_ref(parsed[1]), std::move(topic), parsed[3].get<std::string>(),
                        std::move(parsed[4])};
}

std::optional<PhoenixMessage> decode_binary_frame(std::string_view frame, std::string* why) {
  if (why) *why = "malformed frame";
  // kind(1) join_ref_len ref_len topic_len event_len meta_len encoding, then the strings, then the payload.
  constexpr std::size_t kHeader = 7;
  constexpr unsigned char kUserBroadcastPush = 3;
  constexpr unsigned char kJsonEncoding = 1;
  // Only kind 3 is accepted, and each of the five string lengths is a single byte, so each string
  // is at most 255 bytes.
  if (frame.size() < kHeader || static_cast<unsigned char>(frame[0]) != kUserBroadcastPush) return std::nullopt;
  std::size_t lengths[5];
  for (int i = 0; i < 5; ++i) lengths[i] = static_cast<unsigned char>(frame[1 + i]);
  auto encoding = static_cast<unsigned char>(frame[6]);
  std::size_t offset = kHeader;
  std::string parts[5];
  for (int i = 0; i < 5; ++i) {
    // Example: lengths 1, 1, 10, 5, 0 after the 7-byte header need 17 more bytes, and a shorter
    // frame is refused here. Because offset never passes frame.size(), the sum cannot overflow.
    if (offset + lengths[i] > frame.size()) return std::nullopt;
    parts[i] = std::string(frame.substr(offset, lengths[i]));
    offset += lengths[i];
  }
  if (parts[2].empty() || parts[3].empty()) return std::nullopt;
  // The join ref, ref, topic and event are checked here; the meta part is checked when it is
  // parsed as JSON below.
  for (int i = 0; i < 4; ++i) {
    if (!valid_utf8(parts[i])) return std::nullopt;
  }
  json body = json::object();
  body["type"] = "broadcast";
  body["event"] = parts[3];
  if (encoding == kJsonEncoding) {
    // The payload is every byte that follows the five strings.
    auto payload = read_part(frame.substr(offset), why);
    if (payload.is_discarded()) return std::nullopt;
    body["payload"] = std::move(payload);
  } else {
    return std::nullopt;  // raw binary payloads are not used by the game
  }
  if (!parts[4].empty()) {
    auto meta = read_part(parts[4], why);
    if (!meta.is_object()) return std::nullopt;
    // Meta keys are copied into the body after type, event and payload, so a meta key with one of
    // those names replaces that field.
    for (auto& [key, value] : meta.items()) body[key] = value;
  }
  // An empty join ref or ref becomes null. The message event is always broadcast, and the client's
  // own event name travels in body.event.
  return PhoenixMessage{parts[0].empty() ? json(nullptr) : json(parts[0]), parts[1].empty() ? json(nullptr) : json(parts[1]),
                        parts[2], "broadcast", std::move(body)};
}

std::string encode_frame(const PhoenixMessage& message) {
  // dump throws on a string that is not valid UTF-8, which is why the decoders refuse such strings
  // up front.
  return json::array({message.join_ref, message.ref, message.topic, message.event, message.payload}).dump();
}

PhoenixMessage reply(const PhoenixMessage& to, const std::string& status, json response) {
  // The reply echoes the join ref, ref and topic of the message it answers, so the client can
  // match it to its pending push.
  return PhoenixMessage{to.join_ref, to.ref, to.topic, "phx_reply", json{{"status", status}, {"response", std::move(response)}}};
}

std::string string_or(const json& object, const char* key, const std::string& fallback) {
  if (!object.is_object()) return fallback;
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

bool bool_or(const json& object, const char* key, bool fallback) {
  if (!object.is_object()) return fallback;
  auto it = object.find(key);
  return it != object.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

}  // namespace gw
