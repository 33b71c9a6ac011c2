/*
 * Runs the realtime side of the gateway. It admits upgraded WebSocket sockets that present the
 * public key, decodes their frames, and dispatches joins, leaves, broadcasts, presence and token
 * updates. It also fans database notifications out to subscribers. joined_ records which topics
 * each socket holds and channels_ records the members of each channel key. Work that queries the
 * database runs on state_.workers and posts its result back to io_, as does a separate thread that
 * listens on two Postgres notification channels.
 */
#include "realtime_hub.hpp"

#include <boost/asio/post.hpp>
#include <sys/select.h>

#include "db.hpp"
#include "json_input.hpp"
#include "limits.hpp"
#include "log.hpp"
#include "rest_service.hpp"
#include "server_state.hpp"
#include "websocket_session.hpp"

namespace gw {

using nlohmann::json;

namespace {

// Quotes an SQL identifier by doubling any embedded double quote, so my"t becomes "my""t".
std::string quote_ident(const std::string& name) {
  std::string out = "\"";
  for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// The row as the subscriber may see it (null when a policy hides it). Runs on a worker.
std::optional<json> visible_row(ServerState& state, const Caller& caller, const RowChange& change) {
  // Without key columns or a record object there is nothing to look the row up by, so nothing is
  // sent.
  if (change.keys.empty() || !change.record.is_object()) return std::nullopt;
  std::string where;
  json keys = json::object();
  // Example: keys id and room give t."id"::text = ($1::jsonb ->> $2) and t."room"::text =
  // ($1::jsonb ->> $3), with $1 the keys object and $2 and $3 the key names.
  for (std::size_t i = 0; i < change.keys.size(); ++i) {
    const auto& key = change.keys[i];
    if (!change.record.contains(key)) return std::nullopt;
    keys[key] = change.record[key];
    where += (i ? " and " : "") + std::string("t.") + quote_ident(key) + "::text = ($1::jsonb ->> $" +
             std::to_string(i + 2) + ")";
  }
  std::vector<std::optional<std::string>> params{keys.dump()};
  for (const auto& key : change.keys) params.emplace_back(key);
  auto lease = state.pool->acquire();
  // set_caller runs inside this transaction, so the select below sees only what the caller's row
  // policies allow.
  Transaction tx(lease.get());
  set_caller(lease.get(), caller);
  auto row = scalar(exec(lease.get(),
                         "select to_jsonb(t)::text from " + quote_ident(change.schema) + "." + quote_ident(change.table) +
                             " as t where " + where,
                         params));
  // No row means the policies hide it or the row is already gone.
  if (!row) return std::nullopt;
  auto input = read_json(*row);  // a row may hold what a player wrote
  if (!input.ok()) return std::nullopt;
  return std::move(input.value);
}

}  // namespace

// Rights are measured rather than computed. A probe message for the topic is made first. Then,
// acting as the caller with realtime.topic set, reading that probe row proves the read right and
// inserting a private broadcast row proves the write right.
TopicRights check_topic_rights(ServerState& state, const Caller& caller, const std::string& topic) {
  TopicRights rights;
  auto lease = state.pool->acquire();
  PGconn* conn = lease.get();
  Transaction tx(conn);  // always rolled back: the probe rows never stay
  // The probe is made before set_caller, so it runs under the pooled connection's own role.
  auto probe = *scalar(exec(conn, "select realtime.probe($1)", {topic}));
  set_caller(conn, caller);
  // set_config with true lasts only for this transaction, so the topic setting does not carry over
  // to the next user of the lease.
  exec(conn, "select set_config('realtime.topic', $1, true)", {topic});
  // Postgres returns a boolean as the text t or f.
  rights.read = scalar(exec(conn, "select exists (select 1 from realtime.messages where id = $1::bigint)", {probe})) == "t";
  // The savepoint lets the transaction continue after a refused insert.
  exec(conn, "savepoint write_check");
  try {
    exec(conn, "insert into realtime.messages (topic, extension, private) values ($1, 'broadcast', true)", {topic});
    rights.write = true;
  } catch (const DbException& e) {
    // 42501 means insufficient privilege, which here just means no write right; any other error
    // propagates to the caller.
    if (e.error().code != "42501") throw;
    exec(conn, "rollback to savepoint write_check");
  }
  return rights;
}

RealtimeHub::RealtimeHub(boost::asio::io_context& io, ServerState& state) : io_(io), state_(state) {}

RealtimeHub::~RealtimeHub() { stop(); }

// The listener thread notices the flag within one 250 ms select wait, or after its one-second
// reconnect pause.
void RealtimeHub::stop() {
  stopping_ = true;
  if (listener_.joinable()) listener_.join();
}

void RealtimeHub::accept(boost::asio::ip::tcp::socket socket,
                         boost::beast::http::request<boost::beast::http::string_body> upgrade, const Request& request) {
  // The socket itself only needs the public key; each channel join carries the player's token.
  auto apikey = request.param("apikey");
  // The key may come as an apikey query parameter or as a header; the parameter wins when both are
  // present.
  if (apikey.empty()) apikey = request.header("apikey");
  if (apikey != state_.config.public_key) {
    log_line() << "[realtime] refused a socket without the public key";
    namespace http = boost::beast::http;
    // The refusal is written synchronously on the raw socket, and the socket is then dropped
    // without being upgraded.
    http::response<http::string_body> refusal{http::status::unauthorized, upgrade.version()};
    refusal.set(http::field::content_type, "application/json");
    refusal.body() = R"({"message":"Invalid API key"})";
    refusal.prepare_payload();
    boost::beast::error_code ec;
    http::write(socket, refusal, ec);
    return;
  }
  // Every socket starts as anon, and an access token given with a join can later make it a
  // signed-in caller.
  auto session = std::make_shared<WebSocketSession>(std::move(socket), shared_from_this(),
                                                    Caller{"anon", json{{"role", "anon"}}});
  session->run(std::move(upgrade));
}

void RealtimeHub::send_to(const Member& member, const PhoenixMessage& message) {
  // A member whose socket is already gone is skipped silently.
  if (auto socket = member.socket.lock()) socket->send(std::make_shared<const std::string>(encode_frame(message)));
}

void RealtimeHub::on_frame(const std::shared_ptr<WebSocketSession>& socket, const std::string& frame, bool binary) {
  std::string why;
  auto message = binary ? decode_binary_frame(frame, &why) : decode_text_frame(frame, &why);
  if (!message) {
    log_line() << "[realtime] socket " << socket->id() << " sent a frame refused: " << why;
    // An undecodable frame gets a phx_error on the phoenix topic carrying the reason, and the
    // socket stays open.
    socket->send(std::make_shared<const std::string>(encode_frame(
        {nullptr, nullptr, "phoenix", "phx_error", json{{"reason", why}}})));
    return;
  }
  // Heartbeats are answered; any other event on the phoenix topic is ignored.
  if (message->topic == "phoenix") {
    if (message->event == "heartbeat") socket->send(std::make_shared<const std::string>(encode_frame(reply(*message, "ok", json::object()))));
    return;
  }
  // Joins are handled before the membership check, since the topic is not yet held.
  if (message->event == "phx_join") return join(socket, *message);
  // All other events need a topic this socket holds, and a reply is sent only when the client gave
  // a ref to wait on.
  if (!joined_[socket->id()].find(message->topic)) {
    if (!message->ref.is_null()) {
      socket->send(std::make_shared<const std::string>(encode_frame(reply(*message, "error", json{{"reason", "unmatched topic"}}))));
    }
    return;
  }
  if (message->event == "phx_leave") {
    socket->send(std::make_shared<const std::string>(encode_frame(reply(*message, "ok", json::object()))));
    return leave(socket.get(), message->topic, false);
  }
  // The expiry test comes before broadcast, presence and access_token alike, so even a token
  // refresh that arrives after expiry closes the channel.
  if (socket->caller.expired(now_seconds())) {
    // An expired session may not keep using a channel: say so and close it; the client
    // refreshes its token and joins again.
    socket->send(std::make_shared<const std::string>(encode_frame(
        {nullptr, nullptr, message->topic, "system",
         json{{"status", "error"}, {"extension", "system"}, {"message", "Token has expired"}}})));
    return leave(socket.get(), message->topic, true);
  }
  if (message->event == "broadcast") return broadcast_from(socket, *message);
  if (message->event == "presence") return presence_from(socket, *message);
  if (message->event == "access_token") return access_token(socket, *message);
  // Unknown events get an answer only when the client gave a ref.
  if (!message->ref.is_null()) {
    socket->send(std::make_shared<const std::string>(encode_frame(reply(*message, "error", json{{"reason", "unknown event"}}))));
  }
}

// Validates the topic and the join payload, may switch the socket's caller to the token's user,
// and reserves a slot with begin_join. For a private channel, the policies are then checked on a
// worker before finish_join runs back on io_.
void RealtimeHub::join(const std::shared_ptr<WebSocketSession>& socket, const PhoenixMessage& message) {
  auto refuse = [&](const std::string& reason) {
    socket->send(std::make_shared<const std::string>(encode_frame(reply(message, "error", json{{"reason", reason}}))));
  };
  auto name = sub_topic(message.topic);
  if (!name) return refuse("the topic must start with realtime:");
  auto parsed = parse_join(message.payload, next_subscription_id_);
  if (auto* reason = std::get_if<std::string>(&parsed)) return refuse(*reason);
  auto settings = std::get<JoinSettings>(std::move(parsed));
  // An empty token keeps the socket's current caller.
  if (!settings.access_token.empty()) {
    auto caller = caller_from_token(settings.access_token, state_.config.public_key, state_.config.jwt_secret, now_seconds());
    if (auto* error = std::get_if<std::string>(&caller)) return refuse("Invalid token: " + *error);
    auto next = std::get<Caller>(std::move(caller));
    // An anonymous socket taking its first token keeps its channels; only a switch between two
    // different user ids closes them.
    if (!socket->caller.user_id().empty() && next.user_id() != socket->caller.user_id()) {
      // The socket now speaks for another account: what it held as the previous one ends.
      for (const auto& topic : joined_[socket->id()].topics()) leave(socket.get(), topic, true);
    }
    socket->caller = std::move(next);
  }
  auto user_id = socket->caller.user_id();
  auto presence_key = presence_key_for(user_id, settings.presence_key, socket->id());
  if (!presence_key) return refuse("the presence key must be your own user id");
  settings.presence_key = *presence_key;

  auto& joined = joined_[socket->id()];
  if (joined.find(message.topic)) leave(socket.get(), message.topic, false);  // a rejoin replaces the old one
  // The reservation made here is settled by end_join in finish_join, or dropped together with the
  // socket if it closes first.
  switch (joined.begin_join(message.topic, limits::kMaxChannelsPerSocket)) {
    case SocketChannels::Begin::Full: return refuse("too many channels on one connection");
    case SocketChannels::Begin::AlreadyPending: return refuse("a join of this topic is already under way");
    case SocketChannels::Begin::Started: break;
  }
  auto key = channel_key(*name, settings.is_private);
  // Public channels need no policy check, so they are allowed and writable at once.
  if (!settings.is_private) return finish_join(socket, message, std::move(settings), key, user_id, true, "", true);
  // Private channels ask the policies; that runs on a worker and comes back to this thread.
  boost::asio::post(state_.workers, [self = shared_from_this(), weak = std::weak_ptr<WebSocketSession>(socket), message,
                                     settings = std::move(settings), key, user_id, caller = socket->caller,
                                     topic = *name]() mutable {
    // The caller and user_id are copies taken at join time, so the check runs under the identity
    // the join was made with; the socket is held weakly so the check does not keep a closed socket
    // alive.
    TopicRights rights;
    std::string refusal;
    try {
      rights = check_topic_rights(self->state_, caller, topic);
      if (!rights.read) refusal = "Unauthorized: You do not have permissions to read from this Channel topic: " + topic;
    } catch (const std::exception& e) {
      rights = {};
      refusal = std::string("could not check the channel's policies: ") + e.what();
    }
    boost::asio::post(self->io_, [self, weak, message = std::move(message), settings = std::move(settings), key,
                                  user_id = std::move(user_id), rights, refusal]() mutable {
      // If the socket is gone by the time the result returns, the result is dropped.
      if (auto socket = weak.lock()) {
        self->finish_join(socket, std::move(message), std::move(settings), key, std::move(user_id), rights.read, refusal,
                          rights.write);
      }
    });
  });
}

void RealtimeHub::finish_join(const std::shared_ptr<WebSocketSession>& socket, PhoenixMessage message, JoinSettings settings,
                              std::string key, std::string user_id, bool allowed, std::string refusal, bool can_write) {
  if (!socket->is_open()) return;  // closed while its policies were checked: its slots are gone already
  // The caller may have changed through another frame while the policies were checked, and rights
  // proven for the old user do not carry over.
  if (allowed && socket->caller.user_id() != user_id) {
    allowed = false;
    refusal = "the connection signed in as another user while the channel was joined";
  }
  if (!allowed) {
    // This releases the reservation without recording a channel, so the topic can be joined again.
    joined_[socket->id()].end_join(message.topic, std::nullopt);
    log_line() << "[realtime] join " << message.topic << " refused: " << refusal;
    socket->send(std::make_shared<const std::string>(encode_frame(reply(message, "error", json{{"reason", refusal}}))));
    return;
  }
  json changes = json::array();
  // The reply echoes each change subscription with its id; table is left out when it is empty, and
  // filter is added only when it is set.
  for (const auto& s : settings.changes) {
    json entry{{"id", s.id}, {"event", s.event}, {"schema", s.schema}, {"table", s.table}};
    if (s.table.empty()) entry.erase("table");
    if (!s.filter.empty()) entry["filter"] = s.filter;
    changes.push_back(entry);
  }
  // The member keeps a weak socket, the topic as the client wrote it, and the join ref for later
  // pushes; it has no presence until the client tracks.
  Member member{socket, message.topic, message.join_ref, std::move(user_id), settings, can_write, std::nullopt};
  bool presence = settings.presence_enabled;
  // operator[] creates the channel when its first member arrives.
  auto& channel = channels_[key];
  channel.members[socket->id()] = std::move(member);
  joined_[socket->id()].end_join(message.topic, key);
  socket->send(std::make_shared<const std::string>(encode_frame(reply(message, "ok", json{{"postgres_changes", changes}}))));
  // A joiner with presence enabled gets the full presence state right after the ok reply, tagged
  // with its join ref.
  if (presence) {
    socket->send(std::make_shared<const std::string>(
        encode_frame({message.join_ref, nullptr, message.topic, "presence_state", presence_state(channel)})));
  }
}

// Example: two members with presence key u1 that both tracked give {"u1": {"metas": [m1, m2]}};
// members that never tracked are left out.
json RealtimeHub::presence_state(const Channel& channel) const {
  json state = json::object();
  for (const auto& [id, member] : channel.members) {
    if (!member.presence_meta) continue;
    const auto& key = member.settings.presence_key;
    if (!state.contains(key)) state[key] = json{{"metas", json::array()}};
    state[key]["metas"].push_back(*member.presence_meta);
  }
  return state;
}

void RealtimeHub::send_presence_diff(const std::string& key, const json& joins, const json& leaves) {
  auto it = channels_.find(key);
  if (it == channels_.end()) return;
  // Every member gets the diff, including the member that caused it, each under its own topic.
  for (const auto& [id, member] : it->second.members) {
    send_to(member, {nullptr, nullptr, member.topic, "presence_diff", json{{"joins", joins}, {"leaves", leaves}}});
  }
}

void RealtimeHub::leave(WebSocketSession* socket, const std::string& topic, bool tell_client) {
  // The socket's record returns the channel key only if the topic was held, and each later lookup
  // returns quietly when its entry is already gone.
  auto held = joined_[socket->id()].leave(topic);
  if (!held) return;
  auto key = *held;
  auto channel = channels_.find(key);
  if (channel == channels_.end()) return;
  auto member = channel->second.members.find(socket->id());
  if (member == channel->second.members.end()) return;
  std::optional<json> meta = member->second.presence_meta;
  std::string presence_key = member->second.settings.presence_key;
  // phx_close goes out before the member is erased, because send_to needs the member's socket.
  if (tell_client) send_to(member->second, {member->second.join_ref, nullptr, topic, "phx_close", json::object()});
  channel->second.members.erase(member);
  // Only a member that had tracked presence produces a leave diff for the others.
  if (meta) send_presence_diff(key, json::object(), json{{presence_key, {{"metas", json::array({*meta})}}}});
  // A channel with no members left is removed.
  if (channel->second.members.empty()) channels_.erase(channel);
}

void RealtimeHub::on_socket_closed(WebSocketSession* socket) {
  auto joined = joined_.find(socket->id());
  if (joined == joined_.end()) return;
  // No close notices are sent, because the socket is already closed.
  for (const auto& topic : joined->second.topics()) leave(socket, topic, false);
  joined_.erase(socket->id());
}

void RealtimeHub::broadcast_from(const std::shared_ptr<WebSocketSession>& socket, const PhoenixMessage& message) {
  // on_frame calls this only for a held topic, so the key is present.
  auto key = *joined_[socket->id()].find(message.topic);
  auto& member = channels_[key].members[socket->id()];
  auto event = string_or(message.payload, "event", "");
  // Acks go only to members that asked for them and sent a ref, while the missing-event error
  // below is sent whenever there is a ref.
  bool ack = member.settings.broadcast_ack && !message.ref.is_null();
  if (event.empty() || event.size() > limits::kMaxTopicLength) {
    if (!message.ref.is_null()) socket->send(std::make_shared<const std::string>(encode_frame(reply(message, "error", json{{"reason", "a broadcast needs an event name"}}))));
    return;
  }
  if (!member.can_write) {
    if (ack) socket->send(std::make_shared<const std::string>(encode_frame(reply(message, "error", json{{"reason", "Unauthorized: You do not have permissions to write to this Channel topic"}}))));
    return;
  }
  // A missing payload is sent as an empty object.
  json payload = message.payload.contains("payload") ? message.payload["payload"] : json::object();
  // The sender is the member's own account, never a field the client wrote.
  json sender = member.user_id.empty() ? json(nullptr) : json(member.user_id);
  // With broadcast_self off, the sender's own socket id is skipped; 0 is passed when the sender
  // should also get its message.
  deliver_broadcast(key, event, payload, sender, member.settings.broadcast_self ? 0 : socket->id());
  if (ack) socket->send(std::make_shared<const std::string>(encode_frame(reply(message, "ok", json::object()))));
}

void RealtimeHub::deliver_broadcast(const std::string& key, const std::string& event, const json& payload,
                                    const json& sender, std::uint64_t skip_socket) {
  auto it = channels_.find(key);
  if (it == channels_.end() || it->second.members.empty()) return;
  // Every member names the channel by the same topic, so one encoded frame serves all.
  const auto& topic = it->second.members.begin()->second.topic;
  // The frame is encoded once and shared by pointer among all the sends.
  auto frame = std::make_shared<const std::string>(encode_frame(
      {nullptr, nullptr, topic, "broadcast",
       json{{"type", "broadcast"}, {"event", event}, {"payload", payload}, {"sender", sender}}}));
  auto now = now_seconds();
  for (const auto& [id, member] : it->second.members) {
    if (id == skip_socket) continue;
    auto socket = member.socket.lock();
    // A private-channel member whose token has expired is skipped but not removed.
    if (!socket || (member.settings.is_private && socket->caller.expired(now))) continue;
    socket->send(frame);
  }
}

void RealtimeHub::presence_from(const std::shared_ptr<WebSocketSession>& socket, const PhoenixMessage& message) {
  auto key = *joined_[socket->id()].find(message.topic);
  auto& member = channels_[key].members[socket->id()];
  auto refuse = [&](const std::string& reason) {
    socket->send(std::make_shared<const std::string>(encode_frame(reply(message, "error", json{{"reason", reason}}))));
  };
  // Tracking presence needs the same write right as broadcasting.
  if (!member.can_write) return refuse("Unauthorized: You do not have permissions to track presence on this Channel topic");
  auto event = string_or(message.payload, "event", "");
  const auto& presence_key = member.settings.presence_key;
  if (event == "track") {
    json meta = message.payload.contains("payload") && message.payload["payload"].is_object() ? message.payload["payload"]
                                                                                               : json::object();
    // The size limit applies to the client's meta before phx_ref is added.
    if (meta.dump().size() > limits::kMaxPresencePayloadBytes) return refuse("the presence payload is too large");
    // Example: with the counter at 7, this meta gets phx_ref "7" and the counter moves to 8. A
    // retrack links back through phx_ref_prev and reports the old meta as a leave.
    meta["phx_ref"] = std::to_string(next_presence_ref_++);
    json leaves = json::object();
    if (member.presence_meta) {
      meta["phx_ref_prev"] = (*member.presence_meta)["phx_ref"];
      leaves[presence_key] = {{"metas", json::array({*member.presence_meta})}};
    }
    member.presence_meta = meta;
    // The ok reply goes out before the diff, so the tracker then sees its own join in the diff.
    socket->send(std::make_shared<const std::string>(encode_frame(reply(message, "ok", json::object()))));
    send_presence_diff(key, json{{presence_key, {{"metas", json::array({meta})}}}}, leaves);
  } else if (event == "untrack") {
    // Untrack always answers ok, even when nothing was tracked, and a diff goes out only when
    // there was a meta.
    socket->send(std::make_shared<const std::string>(encode_frame(reply(message, "ok", json::object()))));
    if (!member.presence_meta) return;
    json leaves{{presence_key, {{"metas", json::array({*member.presence_meta})}}}};
    member.presence_meta.reset();
    send_presence_diff(key, json::object(), leaves);
  } else {
    refuse("unknown presence event");
  }
}

void RealtimeHub::access_token(const std::shared_ptr<WebSocketSession>& socket, const PhoenixMessage& message) {
  auto token = string_or(message.payload, "access_token", "");
  auto caller = caller_from_token(token, state_.config.public_key, state_.config.jwt_secret, now_seconds());
  if (auto* error = std::get_if<std::string>(&caller)) {
    // A bad or expired token ends the channel; the client signs in again and rejoins.
    socket->send(std::make_shared<const std::string>(encode_frame(
        {message.join_ref, nullptr, message.topic, "system",
         json{{"status", "error"}, {"extension", "system"}, {"message", "Invalid token: " + *error}}})));
    return leave(socket.get(), message.topic, true);
  }
  auto next = std::get<Caller>(caller);
  // A signed-in socket may only refresh to a token of the same user, while an anonymous socket
  // takes any valid token.
  if (socket->caller.authenticated() && next.user_id() != socket->caller.user_id()) {
    socket->send(std::make_shared<const std::string>(encode_frame(
        {message.join_ref, nullptr, message.topic, "system",
         json{{"status", "error"}, {"extension", "system"}, {"message", "the token belongs to another user"}}})));
    return leave(socket.get(), message.topic, true);
  }
  // The new caller replaces the old one and with it the expiry that later checks test.
  socket->caller = std::move(next);
}

Response RealtimeHub::rest_broadcast(const Request& request, const Caller& caller) {
  auto input = read_json(request.body);
  // Only a body nested too deeply gets its own message; other parse failures fall to the shape
  // check below.
  if (input.fault == JsonFault::TooDeep) return json_response(400, {{"message", json_fault_text(input.fault)}});
  auto& body = input.value;
  if (!body.is_object() || !body.contains("messages") || !body["messages"].is_array()) {
    return json_response(400, {{"message", "the body must be {\"messages\": [...]}"}});
  }
  struct Outgoing {
    std::string key, event;
    json payload;
  };
  json sender = caller.user_id().empty() ? json(nullptr) : json(caller.user_id());
  std::vector<Outgoing> outgoing;
  // Every message is checked before any is delivered, so one bad entry refuses the whole request.
  for (const auto& m : body["messages"]) {
    if (!m.is_object() || !m.contains("topic") || !m["topic"].is_string() || !m.contains("event") || !m["event"].is_string()) {
      return json_response(400, {{"message", "each message needs a topic and an event"}});
    }
    auto topic = m["topic"].get<std::string>();
    if (topic.empty() || topic.size() > limits::kMaxTopicLength) return json_response(400, {{"message", "bad topic"}});
    // private defaults to false here, and a private topic needs a write right proven by the same
    // probe that joins use, one database round per message.
    bool is_private = bool_or(m, "private", false);
    if (is_private && !check_topic_rights(state_, caller, topic).write) {
      return json_response(403, {{"message", "Unauthorized: You do not have permissions to write to this Channel topic: " + topic}});
    }
    // The key is built the way joins build theirs, from the topic name and the private flag; a
    // missing payload becomes an empty object.
    outgoing.push_back({channel_key(topic, is_private), m["event"].get<std::string>(), m.value("payload", json::object())});
  }
  // Delivery is posted to io_, where the channels are used, so the 202 can be returned before any
  // member gets the message.
  boost::asio::post(io_, [self = shared_from_this(), outgoing = std::move(outgoing), sender]() {
    for (const auto& o : outgoing) self->deliver_broadcast(o.key, o.event, o.payload, sender, 0);
  });
  return empty_response(202);
}

void RealtimeHub::on_row_change(const RowChange& change) {
  struct Target {
    std::weak_ptr<WebSocketSession> socket;
    std::string topic;
    json ids;
    Caller caller;
  };
  std::vector<Target> targets;
  // Matching runs over channels_ here, and only the socket, topic, matched ids and a copy of the
  // caller go on to the workers.
  for (const auto& [key, channel] : channels_) {
    for (const auto& [id, member] : channel.members) {
      json ids = json::array();
      for (const auto& s : member.settings.changes) {
        // Example: a member whose subscriptions 3 and 5 both match gets one frame with ids [3, 5].
        if (subscription_matches(s, change)) ids.push_back(s.id);
      }
      auto socket = member.socket.lock();
      // Members with no matching subscription, a closed socket or an expired token get nothing.
      if (ids.empty() || !socket || socket->caller.expired(now_seconds())) continue;
      targets.push_back({socket, member.topic, ids, socket->caller});
    }
  }
  for (auto& target : targets) {
    // Each subscriber gets the row only when its own policies show it; deletes carry only the key.
    boost::asio::post(state_.workers, [self = shared_from_this(), target = std::move(target), change]() {
      json record = nullptr;
      json old_record = nullptr;
      try {
        // A delete carries only the key columns of the old row, makes no policy query, and is
        // dropped when the table has no keys.
        if (change.type == "DELETE") {
          old_record = json::object();
          for (const auto& k : change.keys) {
            if (change.old_record.is_object() && change.old_record.contains(k)) old_record[k] = change.old_record[k];
          }
          if (change.keys.empty()) return;
        } else {
          // An insert or update is sent only if the caller's policies let it select the row; the
          // notification's record is used unless it was truncated, in which case the row read back
          // is sent.
          auto row = visible_row(self->state_, target.caller, change);
          if (!row) return;
          record = change.truncated ? *row : change.record;
          // An update's old_record holds only the key columns, with null where the old row lacks
          // one.
          if (change.type == "UPDATE" && change.old_record.is_object()) {
            old_record = json::object();
            for (const auto& k : change.keys) old_record[k] = change.old_record.value(k, json(nullptr));
          }
        }
      } catch (const std::exception& e) {
        // A failed check drops only this subscriber's event.
        log_line() << "[realtime] change check failed: " << e.what();
        return;
      }
      json data{{"schema", change.schema}, {"table", change.table}, {"commit_timestamp", change.commit_timestamp},
                {"type", change.type}, {"columns", json::array()}, {"record", record}, {"old_record", old_record},
                {"errors", nullptr}};
      auto frame = std::make_shared<const std::string>(
          encode_frame({nullptr, nullptr, target.topic, "postgres_changes", json{{"ids", target.ids}, {"data", data}}}));
      // The frame is built on the worker, and only the send goes back to io_.
      boost::asio::post(self->io_, [weak = target.socket, frame]() {
        if (auto socket = weak.lock()) socket->send(frame);
      });
    });
  }
}

void RealtimeHub::start_change_listener() {
  // This runs on its own thread with its own connection outside the pool, since LISTEN delivers
  // only to the session that issued it.
  listener_ = std::thread([self = shared_from_this()]() {
    while (!self->stopping_) {
      PGconn* conn = PQconnectdb(self->state_.config.db_conninfo.c_str());
      if (PQstatus(conn) != CONNECTION_OK) {
        log_line() << "[realtime] change listener cannot connect; retrying";
        PQfinish(conn);
        // The thread retries once a second until it connects or the hub is stopping.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        continue;
      }
      // Notifications sent while no connection is listening are not received.
      PQclear(PQexec(conn, "listen realtime_changes"));
      PQclear(PQexec(conn, "listen realtime_broadcast"));
      while (!self->stopping_ && PQstatus(conn) == CONNECTION_OK) {
        int fd = PQsocket(conn);
        fd_set set;
        FD_ZERO(&set);
        FD_SET(fd, &set);
        timeval wait{0, 250000};  // wake up to notice a stop
        // A select error, a failed read or a lost connection ends the inner loop, and the outer
        // loop reconnects.
        if (select(fd + 1, &set, nullptr, nullptr, &wait) < 0) break;
        if (!PQconsumeInput(conn)) break;
        while (PGnotify* note = PQnotifies(conn)) {
          // relname and extra are copied before PQfreemem frees the notice.
          std::string channel = note->relname;
          std::string extra = note->extra;
          PQfreemem(note);
          // Handling is posted to io_, so the channels are touched only there.
          boost::asio::post(self->io_, [self, channel, extra]() {
            if (channel == "realtime_changes") {
              if (auto change = parse_row_change(extra)) self->on_row_change(*change);
            } else {
              auto message = read_json(extra).value;
              // Anything that is not an object with a string topic is ignored.
              if (!message.is_object() || !message.contains("topic") || !message["topic"].is_string()) return;
              // Here private defaults to true, unlike the REST path, the sender is null, and an
              // absent event gives an empty name.
              self->deliver_broadcast(channel_key(message["topic"].get<std::string>(), bool_or(message, "private", true)),
                                      string_or(message, "event", ""), message.value("payload", json::object()),
                                      nullptr, 0);
            }
          });
        }
      }
      PQfinish(conn);
    }
  });
}

}  // namespace gw
