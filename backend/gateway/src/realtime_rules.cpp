/*
 * Turns phx_join payloads into channel settings and database change notifications into RowChange
 * records, then decides which subscription each change reaches. It also picks presence keys and
 * tracks the topics one socket holds or is still joining. parse_join takes subscription ids from a
 * counter the caller owns, so ids stay unique across every join that shares that counter. For each
 * topic, SocketChannels expects begin_join first and then end_join, which always clears the
 * pending slot.
 */
#include "realtime_rules.hpp"

#include "json_input.hpp"
#include "limits.hpp"
#include "phoenix.hpp"

namespace gw {

using nlohmann::json;

namespace {
// Strings compare by their raw text, null as "null", and anything else by its JSON dump. So a
// filter value "5" matches both the number 5 and the string "5".
std::string text_of(const json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return "null";
  return value.dump();
}
// A missing, non-boolean or false field all read as false, so a string "true" does not turn a
// setting on.
bool bool_field(const json& object, const char* name) {
  auto it = object.find(name);
  return it != object.end() && it->is_boolean() && it->get<bool>();
}
}  // namespace

std::variant<JoinSettings, std::string> parse_join(const json& payload, int& next_subscription_id) {
  JoinSettings settings;
  if (!payload.is_object()) return std::string("the join payload must be an object");
  // A missing config counts as an empty object, giving all-false settings. A config that is not an
  // object refuses the join, while a broadcast or presence of the wrong type is simply ignored.
  json config = payload.value("config", json::object());
  if (!config.is_object()) return std::string("config must be an object");
  settings.is_private = bool_field(config, "private");
  json broadcast = config.value("broadcast", json::object());
  if (broadcast.is_object()) {
    settings.broadcast_self = bool_field(broadcast, "self");
    settings.broadcast_ack = bool_field(broadcast, "ack");
  }
  json presence = config.value("presence", json::object());
  if (presence.is_object()) {
    settings.presence_enabled = bool_field(presence, "enabled");
    auto key = presence.find("key");
    if (key != presence.end() && key->is_string()) settings.presence_key = key->get<std::string>();
    // The length check applies to the key the client asked for, before presence_key_for decides
    // which key is actually used.
    if (settings.presence_key.size() > limits::kMaxTopicLength) return std::string("the presence key is too long");
  }
  auto token = payload.find("access_token");
  if (token != payload.end() && token->is_string()) settings.access_token = token->get<std::string>();
  json changes = config.value("postgres_changes", json::array());
  if (!changes.is_array()) return std::string("postgres_changes must be a list");
  for (const auto& entry : changes) {
    if (!entry.is_object()) return std::string("each postgres_changes entry must be an object");
    ChangeSubscription s;
    // An absent event or schema means "*". An absent or non-string table or filter becomes empty.
    s.event = entry.contains("event") ? string_or(entry, "event", "?") : "*";
    s.schema = entry.contains("schema") ? string_or(entry, "schema", "?") : "*";
    s.table = entry.contains("table") && entry["table"].is_string() ? entry["table"].get<std::string>() : "";
    s.filter = entry.contains("filter") && entry["filter"].is_string() ? entry["filter"].get<std::string>() : "";
    if (s.event != "*" && s.event != "INSERT" && s.event != "UPDATE" && s.event != "DELETE") {
      return "unknown postgres_changes event " + s.event;
    }
    // The filter splits at the first "=eq.". For example, "id=eq.7" gives column "id" and value
    // "7", and "a=eq.b=eq.c" gives column "a" and value "b=eq.c". A filter starting with "=eq." is
    // refused because its column would be empty.
    if (!s.filter.empty()) {
      auto eq = s.filter.find("=eq.");
      if (eq == std::string::npos || eq == 0) return "only eq filters are supported: " + s.filter;
      s.filter_column = s.filter.substr(0, eq);
      s.filter_value = s.filter.substr(eq + 4);
    }
    // Ids are drawn only for accepted entries, but they stay consumed even if a later entry
    // refuses the whole join.
    s.id = next_subscription_id++;
    settings.changes.push_back(std::move(s));
  }
  return settings;
}

std::optional<RowChange> parse_row_change(const std::string& notification) {
  // Non-objects, missing or non-string schema, table or type, and non-string keys all give
  // nullopt. The remaining fields fall back to defaults.
  auto parsed = read_json(notification).value;
  if (!parsed.is_object()) return std::nullopt;
  RowChange change;
  try {
    change.schema = parsed.at("schema").get<std::string>();
    change.table = parsed.at("table").get<std::string>();
    change.type = parsed.at("type").get<std::string>();
    change.commit_timestamp = parsed.value("commit_timestamp", "");
    for (const auto& key : parsed.value("keys", json::array())) change.keys.push_back(key.get<std::string>());
    change.record = parsed.value("record", json(nullptr));
    change.old_record = parsed.value("old_record", json(nullptr));
    change.truncated = parsed.value("truncated", false);
  } catch (const json::exception&) {
    return std::nullopt;
  }
  return change;
}

bool subscription_matches(const ChangeSubscription& s, const RowChange& change) {
  if (s.schema != "*" && s.schema != change.schema) return false;
  if (!s.table.empty() && s.table != "*" && s.table != change.table) return false;
  if (s.event != "*" && s.event != change.type) return false;
  if (s.filter_column.empty()) return true;
  // A DELETE has no record, so it is filtered on its old row. An UPDATE is filtered on its new
  // row.
  const json& row = change.type == "DELETE" ? change.old_record : change.record;
  if (!row.is_object() || !row.contains(s.filter_column)) return false;
  return text_of(row[s.filter_column]) == s.filter_value;
}

std::optional<std::string> presence_key_for(const std::string& user_id, const std::string& asked,
                                            std::uint64_t socket_id) {
  // An anonymous socket may not name a key. Socket 42 is listed as "socket-42".
  if (user_id.empty()) {
    if (!asked.empty()) return std::nullopt;
    return "socket-" + std::to_string(socket_id);
  }
  if (!asked.empty() && asked != user_id) return std::nullopt;
  return user_id;
}

SocketChannels::Begin SocketChannels::begin_join(const std::string& topic, std::size_t limit) {
  // A repeated join for a pending topic is reported before the limit check. With a limit of 3, two
  // held topics plus one pending already count as Full.
  if (pending_.count(topic)) return Begin::AlreadyPending;
  if (held_.size() + pending_.size() >= limit) return Begin::Full;
  pending_.insert(topic);
  return Begin::Started;
}

void SocketChannels::end_join(const std::string& topic, const std::optional<std::string>& channel_key) {
  pending_.erase(topic);
  // A refused check frees the slot without holding the topic.
  if (channel_key) held_[topic] = *channel_key;
}

const std::string* SocketChannels::find(const std::string& topic) const {
  auto it = held_.find(topic);
  return it == held_.end() ? nullptr : &it->second;
}

std::optional<std::string> SocketChannels::leave(const std::string& topic) {
  auto it = held_.find(topic);
  if (it == held_.end()) return std::nullopt;
  auto key = std::move(it->second);
  held_.erase(it);
  return key;
}

std::vector<std::string> SocketChannels::topics() const {
  std::vector<std::string> out;
  for (const auto& [topic, key] : held_) out.push_back(topic);
  return out;
}

std::optional<std::string> sub_topic(const std::string& topic) {
  constexpr std::string_view kPrefix = "realtime:";
  // A bare "realtime:" gives nullopt, because at least one character must follow the prefix.
  if (topic.size() <= kPrefix.size() || topic.compare(0, kPrefix.size(), kPrefix) != 0) return std::nullopt;
  return topic.substr(kPrefix.size());
}

}  // namespace gw
