// The pure rules of the realtime service: channel settings from a join, change-feed
// subscriptions with eq filters, and which change goes to which subscription. Table-tested.
#pragma once
#include <optional>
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

}  // namespace gw
