// The realtime service: channels keyed by topic and privacy, their members, presence,
// broadcast fan-out and database change feeds. All hub state lives on the network thread;
// database checks run on the worker pool and post their results back.
#pragma once
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/http.hpp>

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "caller.hpp"
#include "http_types.hpp"
#include "phoenix.hpp"
#include "realtime_rules.hpp"

namespace gw {

struct ServerState;
class WebSocketSession;

class RealtimeHub : public std::enable_shared_from_this<RealtimeHub> {
 public:
  RealtimeHub(boost::asio::io_context& io, ServerState& state);
  ~RealtimeHub();

  void accept(boost::asio::ip::tcp::socket socket, boost::beast::http::request<boost::beast::http::string_body> upgrade,
              const Request& request);
  Response rest_broadcast(const Request& request, const Caller& caller);  // called on a worker thread
  void on_frame(const std::shared_ptr<WebSocketSession>& socket, const std::string& frame, bool binary);
  void on_socket_closed(WebSocketSession* socket);
  void start_change_listener();
  void stop();

 private:
  struct Member {
    std::weak_ptr<WebSocketSession> socket;
    std::string topic;     // as the client names it, "realtime:<name>"
    nlohmann::json join_ref;
    std::string user_id;  // who joined (empty for an anonymous socket); stamped on what it sends
    JoinSettings settings;
    bool can_write = false;  // private channels: what the insert policy allows
    std::optional<nlohmann::json> presence_meta;
  };
  struct Channel {
    std::map<std::uint64_t, Member> members;  // by socket id
  };

  void join(const std::shared_ptr<WebSocketSession>& socket, const PhoenixMessage& message);
  void finish_join(const std::shared_ptr<WebSocketSession>& socket, PhoenixMessage message, JoinSettings settings,
                   std::string key, std::string user_id, bool allowed, std::string refusal, bool can_write);
  void leave(WebSocketSession* socket, const std::string& topic, bool tell_client);
  void broadcast_from(const std::shared_ptr<WebSocketSession>& socket, const PhoenixMessage& message);
  void presence_from(const std::shared_ptr<WebSocketSession>& socket, const PhoenixMessage& message);
  void access_token(const std::shared_ptr<WebSocketSession>& socket, const PhoenixMessage& message);
  // sender: the user id the gateway vouches for, or null when the server or the database sent it.
  void deliver_broadcast(const std::string& key, const std::string& event, const nlohmann::json& payload,
                         const nlohmann::json& sender, std::uint64_t skip_socket);
  void send_presence_diff(const std::string& key, const nlohmann::json& joins, const nlohmann::json& leaves);
  nlohmann::json presence_state(const Channel& channel) const;
  void on_row_change(const RowChange& change);
  void send_to(const Member& member, const PhoenixMessage& message);

  static std::string channel_key(const std::string& name, bool is_private) { return (is_private ? "p:" : "o:") + name; }

  boost::asio::io_context& io_;
  ServerState& state_;
  std::map<std::string, Channel> channels_;                               // by channel key
  std::map<std::uint64_t, SocketChannels> joined_;                       // by socket id
  int next_subscription_id_ = 1;
  std::uint64_t next_presence_ref_ = 1;
  std::atomic<bool> stopping_{false};
  std::thread listener_;
};

// Policy checks for a private topic, run as the caller: can it read, can it write.
struct TopicRights {
  bool read = false;
  bool write = false;
};
TopicRights check_topic_rights(ServerState& state, const Caller& caller, const std::string& topic);

}  // namespace gw
