/*
 * Unit tests of the realtime and REST rules: parsing a channel join with its postgres_changes
 * filters, matching row changes to subscriptions, choosing a function overload and writing its
 * call SQL, building table queries from query parameters, loopback-only redirects, presence keys,
 * and a socket's join bookkeeping. The realtime cases build settings, subscriptions and row
 * changes directly and check the pure functions that decide delivery. The SocketChannels test runs
 * begin_join, end_join and leave in an order that matters, because pending and held channels share
 * one limit.
 */
#include <gtest/gtest.h>

#include "auth_service.hpp"
#include "realtime_rules.hpp"
#include "rest_service.hpp"

namespace {

using nlohmann::json;

TEST(RealtimeRules, JoinSettingsAndFilters) {
  // parse_join takes next_id by reference; the one postgres_changes entry below moves it from 1 to
  // 2.
  int next_id = 1;
  auto parsed = gw::parse_join(json::parse(R"({"config":{"private":true,"broadcast":{"self":true,"ack":false},
      "presence":{"key":"u1","enabled":true},
      "postgres_changes":[{"event":"INSERT","schema":"public","table":"player_mail","filter":"owner_id=eq.abc"}]},
      "access_token":"tok"})"),
                               next_id);
  ASSERT_TRUE(std::holds_alternative<gw::JoinSettings>(parsed));
  auto s = std::get<gw::JoinSettings>(parsed);
  EXPECT_TRUE(s.is_private && s.broadcast_self && !s.broadcast_ack && s.presence_enabled);
  EXPECT_EQ(s.presence_key, "u1");
  EXPECT_EQ(s.access_token, "tok");
  ASSERT_EQ(s.changes.size(), 1u);
  // The filter owner_id=eq.abc splits into the column and the compared value.
  EXPECT_EQ(s.changes[0].filter_column, "owner_id");
  EXPECT_EQ(s.changes[0].filter_value, "abc");
  EXPECT_EQ(next_id, 2);

  // Refused in turn: a TRUNCATE event, an operator other than eq, postgres_changes that is not an
  // array, and a config that is an array.
  for (const char* bad : {R"({"config":{"postgres_changes":[{"event":"TRUNCATE","schema":"public"}]}})",
                          R"({"config":{"postgres_changes":[{"event":"*","schema":"public","filter":"id=gt.5"}]}})",
                          R"({"config":{"postgres_changes":"all"}})", R"({"config":[]})"}) {
    EXPECT_TRUE(std::holds_alternative<std::string>(gw::parse_join(json::parse(bad), next_id))) << bad;
  }
}

TEST(RealtimeRules, ChangesGoOnlyToMatchingSubscriptions) {
  // The insert carries only the new record and the delete only the old one, with null on the other
  // side.
  gw::RowChange insert{"public", "player_mail", "INSERT", "", {"id"}, json{{"id", 1}, {"owner_id", "abc"}}, nullptr};
  gw::RowChange remove{"public", "player_mail", "DELETE", "", {"id"}, nullptr, json{{"id", 1}, {"owner_id", "abc"}}};
  struct Case {
    gw::ChangeSubscription s;
    const gw::RowChange* change;
    bool matches;
  };
  // A "*" event and an empty table match anything. A filter compares as text, so id=eq.1 matches
  // the number 1. A filter on a column the row lacks never matches. A delete is filtered against
  // its old record.
  const Case cases[] = {
      {{1, "*", "public", "player_mail", "", "", ""}, &insert, true},
      {{1, "INSERT", "public", "", "", "", ""}, &insert, true},
      {{1, "UPDATE", "public", "player_mail", "", "", ""}, &insert, false},
      {{1, "*", "private", "player_mail", "", "", ""}, &insert, false},
      {{1, "*", "public", "other", "", "", ""}, &insert, false},
      {{1, "*", "public", "player_mail", "owner_id=eq.abc", "owner_id", "abc"}, &insert, true},
      {{1, "*", "public", "player_mail", "owner_id=eq.xyz", "owner_id", "xyz"}, &insert, false},
      {{1, "*", "public", "player_mail", "id=eq.1", "id", "1"}, &insert, true},
      {{1, "*", "public", "player_mail", "nope=eq.1", "nope", "1"}, &insert, false},
      {{1, "DELETE", "public", "player_mail", "owner_id=eq.abc", "owner_id", "abc"}, &remove, true},
  };
  for (const auto& c : cases) EXPECT_EQ(gw::subscription_matches(c.s, *c.change), c.matches) << c.s.event << " " << c.s.filter;
}

TEST(Rest, OverloadsAndCallText) {
  // As the cases show, only p_gold must be given; p_plots and p_tags may be left out.
  gw::FunctionSignature save{"public.player_farm_save", {{"p_gold", "bigint", 'N'}, {"p_plots", "jsonb", 'U'},
                                                         {"p_tags", "text[]", 'A'}}, 1, false, false};
  gw::FunctionSignature load{"public.player_farm_load", {}, 0, false, false};
  EXPECT_TRUE(gw::pick_overload({save}, {"p_gold"}));
  EXPECT_TRUE(gw::pick_overload({save}, {"p_gold", "p_plots"}));
  EXPECT_FALSE(gw::pick_overload({save}, {"p_plots"}));            // a required argument is missing
  EXPECT_FALSE(gw::pick_overload({save}, {"p_gold", "p_other"}));  // an unknown argument
  EXPECT_TRUE(gw::pick_overload({load}, {}));
  // Each argument binds one jsonb parameter in the order given. bigint is taken out as text with
  // #>> '{}' and then cast, jsonb passes through, and text[] turns JSON null into null and builds
  // an array from the elements otherwise. The result is returned as to_jsonb text.
  EXPECT_EQ(gw::build_call_sql(save, {"p_gold", "p_plots", "p_tags"}),
            "select to_jsonb(public.player_farm_save(\"p_gold\" => ($1::jsonb #>> '{}')::bigint, \"p_plots\" => "
            "$2::jsonb, \"p_tags\" => (case when $3::jsonb = 'null' then null else array(select "
            "jsonb_array_elements_text($3::jsonb)) end)::text[]))::text");
}

TEST(Rest, TableQueriesAcceptOnlyNamesAndKnownOperators) {
  // Columns are quoted, order names a column and a direction, and the filter category=eq.news
  // becomes parameter $1 instead of inline text.
  auto ok = gw::build_table_query("news_posts", {{"select", "id,title_en"}, {"order", "published_at.desc"},
                                                 {"limit", "60"}, {"category", "eq.news"}}, 1000);
  ASSERT_TRUE(std::holds_alternative<gw::TableQuery>(ok));
  auto q = std::get<gw::TableQuery>(ok);
  EXPECT_NE(q.sql.find("select \"id\", \"title_en\" from public.\"news_posts\" where \"category\" = $1 order by "
                       "\"published_at\" desc limit 60 offset 0"),
            std::string::npos);
  EXPECT_EQ(q.params.size(), 1u);
  EXPECT_EQ(*q.params[0], "news");
  // A limit of 99999 above the cap of 1000 is cut to 1000.
  auto capped = std::get<gw::TableQuery>(gw::build_table_query("news_posts", {{"limit", "99999"}}, 1000));
  EXPECT_NE(capped.sql.find("limit 1000 "), std::string::npos);
  // Refused: punctuation or quotes in select, an unknown or space-separated direction, a negative
  // or non-numeric limit, an unknown operator, an operator with no value, a column with a space,
  // and an is with an unknown value.
  const std::map<std::string, std::string> bad[] = {
      {{"select", "id;drop table x"}}, {{"select", "\"id\""}}, {{"order", "id.sideways"}}, {{"order", "id desc"}},
      {{"limit", "-1"}}, {{"limit", "ten"}}, {{"id", "like.x"}}, {{"id", "eq"}}, {{"a b", "eq.1"}}, {{"id", "is.maybe"}}};
  for (const auto& query : bad) EXPECT_TRUE(std::holds_alternative<std::string>(gw::build_table_query("t", query, 10)));
}

TEST(Auth, SignInsReturnOnlyToLoopbackPages) {
  for (const char* ok : {"http://127.0.0.1:53682/auth/callback", "http://localhost:8080/", "http://127.0.0.1"}) {
    EXPECT_TRUE(gw::AuthService::allowed_redirect(ok)) << ok;
  }
  for (const char* bad : {"https://evil.example/cb", "http://127.0.0.1.evil.example/", "http://localhost@evil.example/",
                          "javascript:alert(1)", "", "http://127.0.0.1:1/a b"}) {
    EXPECT_FALSE(gw::AuthService::allowed_redirect(bad)) << bad;
  }
}

TEST(RealtimeRules, PresenceIsListedOnlyUnderTheCallersOwnId) {
  struct Case {
    const char* user;
    const char* asked;
    std::optional<std::string> key;
  };
  // A signed-in caller gets only their own id, compared case-sensitively; an anonymous socket gets
  // "socket-" plus the socket number passed in, 7 here.
  const Case cases[] = {
      {"u1", "", "u1"},            // no key asked: the caller's id
      {"u1", "u1", "u1"},          // the own id, as the game asks
      {"u1", "u2", std::nullopt},  // another player's id
      {"u1", "U1", std::nullopt},
      {"", "", "socket-7"},        // an anonymous socket on an open channel
      {"", "u2", std::nullopt},    // which cannot claim anyone's key
  };
  for (const auto& c : cases) EXPECT_EQ(gw::presence_key_for(c.user, c.asked, 7), c.key) << c.user << "/" << c.asked;
}

TEST(RealtimeRules, PendingJoinsCountAgainstTheChannelLimit) {
  using Begin = gw::SocketChannels::Begin;
  // A limit of 3 counts pending and held channels together.
  gw::SocketChannels socket;
  // A burst: every join is still waiting for its policy check when the next arrives.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(socket.begin_join("t" + std::to_string(i), 3), Begin::Started);
  EXPECT_EQ(socket.begin_join("t3", 3), Begin::Full);
  EXPECT_EQ(socket.begin_join("t0", 3), Begin::AlreadyPending);
  // Refused checks give their slot back; accepted ones keep it as a held channel.
  socket.end_join("t0", std::nullopt);
  socket.end_join("t1", "p:t1");
  EXPECT_EQ(socket.find("t0"), nullptr);
  ASSERT_NE(socket.find("t1"), nullptr);
  EXPECT_EQ(*socket.find("t1"), "p:t1");
  // t0 gave its slot back, leaving t1 held and t2 pending, so t3 fits and t4 does not.
  EXPECT_EQ(socket.begin_join("t3", 3), Begin::Started);
  EXPECT_EQ(socket.begin_join("t4", 3), Begin::Full);
  EXPECT_EQ(socket.leave("t1"), "p:t1");
  // leave returns the held value once; a second leave finds nothing.
  EXPECT_EQ(socket.leave("t1"), std::nullopt);
  EXPECT_EQ(socket.begin_join("t4", 3), Begin::Started);
  socket.end_join("t2", "o:t2");
  // Only held channels are listed; t3 and t4 are still pending.
  EXPECT_EQ(socket.topics(), std::vector<std::string>{"t2"});
}

}  // namespace
