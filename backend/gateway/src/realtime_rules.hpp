// The pure rules of the realtime service: channel settings from a join, change-feed
// subscriptions with eq filters, and which change goes to which subscription. Table-tested.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace gw {

struct ChangeSubscription {
  int id = 0;
  std::string event;   // *, INSERT, UPDATE or DELETE
  std::string schema;  // or *
  std::string table;   // empty or * for every table
  std::string filter;  // as the client wrote it, answered back unchanged
  std::string filter_column;
  std::string filter_value;
};

struct JoinSettings {
  bool is_private = false;
  bool broadcast_self = false;
  bool broadcast_ack = false;
  bool presence_enabled = false;
  std::string presence_key;
  std::vector<ChangeSubscription> changes;
  std::string access_token;
};

// The settings of a phx_join payload, or a reason to refuse the join.
std::variant<JoinSettings, std::string> parse_join(const nlohmann::json& payload, int& next_subscription_id);

struct RowChange {
  std::string schema;
  std::string table;
  std::string type;  // INSERT, UPDATE, DELETE
  std::string commit_timestamp;
  std::vector<std::string> keys;
  nlohmann::json record;      // null for DELETE
  nlohmann::json old_record;  // null for INSERT
  bool truncated = false;
};

std::optional<RowChange> parse_row_change(const std::string& notification);
bool subscription_matches(const ChangeSubscription& subscription, const RowChange& change);
// The topic after the "realtime:" prefix the client adds; nullopt when absent.
std::optional<std::string> sub_topic(const std::string& topic);

// The key a member's presence is listed under: always the caller's own user id, so no one can
// appear as someone else. A caller without one (an anonymous socket on an open channel) gets a
// key made from its socket. nullopt when the join asked for any other key: it is refused.
std::optional<std::string> presence_key_for(const std::string& user_id, const std::string& asked,
                                            std::uint64_t socket_id);

// The channels one socket holds and the joins still waiting for their policy check. Both count
// against the per-socket limit, so a burst of joins cannot pass it while the checks run.
class SocketChannels {
 public:
  enum class Begin { Started, Full, AlreadyPending };
  Begin begin_join(const std::string& topic, std::size_t limit);
  // The check came back: the topic is held under its channel key, or (nullopt) the slot is freed.
  void end_join(const std::string& topic, const std::optional<std::string>& channel_key);
  // The channel key of a held topic, or nullptr.
  [[nodiscard]] const std::string* find(const std::string& topic) const;
  // Gives up a held topic; its channel key, or nullopt when it was not held.
  std::optional<std::string> leave(const std::string& topic);
  [[nodiscard]] std::vector<std::string> topics() const;

 private:
  std::map<std::string, std::string> held_;  // topic -> channel key
  std::set<std::string> pending_;
};

}  // namespace gw
