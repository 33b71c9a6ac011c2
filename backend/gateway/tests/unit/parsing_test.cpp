/*
 * Unit tests of the gateway's parsers and encoders: request targets with percent-decoding, the map
 * from SQLSTATE to HTTP status and error body, token signing and verification, password hashing,
 * static path resolution, and the Phoenix text and binary frame codecs. Each test checks a valid
 * input field by field, then a table of malformed inputs that must be refused. The token and
 * password tests call crypto_init first. The binary frame tests assemble frames byte by byte, so
 * they fix the wire layout the decoder expects.
 */
#include <gtest/gtest.h>

#include "crypto.hpp"
#include "phoenix.hpp"
#include "postgrest_errors.hpp"
#include "static_files.hpp"
#include "url.hpp"

namespace {

TEST(Url, DecodesPathAndQueryAndRefusesBrokenEscapes) {
  // %3A and %2F decode to ':' and '/', and '+' in the query decodes to a space, so x=a+b yields "a
  // b".
  auto t = gw::parse_target("/auth/v1/token?grant_type=password&redirect_to=http%3A%2F%2F127.0.0.1%3A9%2Fcb&x=a+b");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->path, "/auth/v1/token");
  EXPECT_EQ(t->query["grant_type"], "password");
  EXPECT_EQ(t->query["redirect_to"], "http://127.0.0.1:9/cb");
  EXPECT_EQ(t->query["x"], "a b");
  // Refused in turn: empty target, an absolute URL instead of a path, an escape cut short, a
  // non-hex escape, and a cut escape in the query.
  for (const char* bad : {"", "http://x/", "/a%2", "/a%zz", "/a?b=%4"}) EXPECT_FALSE(gw::parse_target(bad)) << bad;
}

TEST(PostgrestErrors, MapsSqlstatesAsPostgrestDoes) {
  struct Case {
    const char* code;
    bool authenticated;
    int status;
  };
  // Only 42501 depends on the flag here: 403 for a signed-in caller, 401 otherwise.
  const Case cases[] = {{"P0001", true, 400}, {"23505", true, 409}, {"42883", true, 404}, {"42501", true, 403},
                        {"42501", false, 401}, {"08006", true, 503}, {"40001", true, 500}, {"22023", true, 400},
                        {"P0002", true, 500}, {"53300", true, 503}, {"XX000", true, 500}, {"42703", true, 400}};
  for (const auto& c : cases) EXPECT_EQ(gw::http_status_for_sqlstate(c.code, c.authenticated), c.status) << c.code;
  // The two empty strings come back as JSON null for details and hint.
  auto body = nlohmann::json::parse(gw::db_error_response({"P0001", "revision_conflict", "", ""}, true).body);
  EXPECT_EQ(body, (nlohmann::json{{"code", "P0001"}, {"message", "revision_conflict"}, {"details", nullptr}, {"hint", nullptr}}));
}

TEST(Tokens, SignedTokensVerifyAndEveryForgeryIsRefused) {
  ASSERT_TRUE(gw::crypto_init());
  const std::string secret = "a-secret-of-enough-length-for-tests-0123456789";
  // The last argument of verify_token is the current time in the units of exp. At 1000 this token
  // verifies; at 2000, equal to exp, it is already expired.
  auto token = gw::sign_token({{"sub", "u1"}, {"role", "authenticated"}, {"exp", 2000}}, secret);
  auto ok = gw::verify_token(token, secret, 1000);
  ASSERT_TRUE(std::holds_alternative<nlohmann::json>(ok));
  EXPECT_EQ(std::get<nlohmann::json>(ok)["sub"], "u1");

  EXPECT_EQ(std::get<gw::TokenError>(gw::verify_token(token, secret, 2000)), gw::TokenError::Expired);
  EXPECT_EQ(std::get<gw::TokenError>(gw::verify_token(token, "another-secret", 1000)), gw::TokenError::BadSignature);
  auto dot = token.find('.');
  auto forged_claims = gw::base64url_encode(R"({"sub":"u2","role":"service_role","exp":2000})");
  // The original header and signature stay, and only the claims segment is swapped. The signature
  // no longer matches, so the result is BadSignature and not Malformed.
  auto forged = token.substr(0, dot + 1) + forged_claims + token.substr(token.rfind('.'));
  EXPECT_EQ(std::get<gw::TokenError>(gw::verify_token(forged, secret, 1000)), gw::TokenError::BadSignature);
  // An alg of none with an empty signature must not give the first alternative of the result
  // variant, the verified claims.
  auto unsigned_token = gw::base64url_encode(R"({"alg":"none"})") + "." + forged_claims + ".";
  EXPECT_NE(gw::verify_token(unsigned_token, secret, 1000).index(), 0u);
  // Wrong segment counts and characters outside base64url all report Malformed.
  for (const char* junk : {"", "abc", "a.b", "a.b.c.d", "!!.??.**"}) {
    EXPECT_EQ(std::get<gw::TokenError>(gw::verify_token(junk, secret, 1000)), gw::TokenError::Malformed) << junk;
  }
}

TEST(Passwords, HashIsSlowFormAndChecks) {
  ASSERT_TRUE(gw::crypto_init());
  auto hash = gw::hash_password("correct horse");
  ASSERT_TRUE(hash);
  // rfind from position 0 only matches at the start, so this checks the argon2id prefix.
  EXPECT_EQ(hash->rfind("$argon2id$", 0), 0u);
  EXPECT_TRUE(gw::check_password(*hash, "correct horse"));
  EXPECT_FALSE(gw::check_password(*hash, "wrong horse"));
}

TEST(StaticFiles, PathsNeverLeaveTheRoot) {
  auto ok = gw::resolve_static_path("/srv/c", "manifests/stable/latest.json");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->string(), "/srv/c/manifests/stable/latest.json");
  // Refused: empty, any .. segment, an empty segment, a leading-dot name, a . segment, a
  // backslash, a trailing slash.
  for (const char* bad : {"", "../etc/passwd", "a/../../b", "a//b", ".hidden", "a/./b", "a\\b", "dir/"}) {
    EXPECT_FALSE(gw::resolve_static_path("/srv/c", bad)) << bad;
  }
  // The length is given explicitly so that the NUL byte stays inside the string.
  EXPECT_FALSE(gw::resolve_static_path("/srv/c", std::string("a\0b", 3)));
}

TEST(Phoenix, DecodesTextFramesAndRefusesMalformedOnes) {
  // Array order: join_ref, ref, topic, event, payload object.
  auto m = gw::decode_text_frame(R"(["1","2","realtime:town","phx_join",{"config":{}}])");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->topic, "realtime:town");
  EXPECT_EQ(m->event, "phx_join");
  EXPECT_EQ(m->join_ref, "1");
  for (const char* bad : {"", "{}", "[1,2,3]", R"([null,null,"t","e","not an object"])", R"([null,null,5,"e",{}])",
                          R"([null,null,"","e",{}])", "[\"1\",\"2\",\"t\",\"e\",{}"}) {
    EXPECT_FALSE(gw::decode_text_frame(bad)) << bad;
  }
}

TEST(Phoenix, DecodesTheClientsBinaryBroadcastPush) {
  std::string join_ref = "3", ref = "7", topic = "realtime:town", event = "move", meta;
  std::string payload = R"({"x":1})";
  std::string frame;
  // Layout: kind byte 3, then one length byte each for join_ref, ref, topic, event and meta, then
  // a payload encoding byte, then the strings in the same order and the payload.
  frame.push_back(3);
  for (auto* part : {&join_ref, &ref, &topic, &event, &meta}) frame.push_back(static_cast<char>(part->size()));
  frame.push_back(1);  // JSON payload
  frame += join_ref + ref + topic + event + meta + payload;
  auto m = gw::decode_binary_frame(frame);
  ASSERT_TRUE(m);
  // The pushed event name moves into the payload, and the message itself becomes a broadcast.
  EXPECT_EQ(m->event, "broadcast");
  EXPECT_EQ(m->topic, "realtime:town");
  EXPECT_EQ(m->ref, "7");
  EXPECT_EQ(m->payload["event"], "move");
  EXPECT_EQ(m->payload["payload"]["x"], 1);
  // The 7 header bytes plus "3" and "7" make 9, so 12 bytes ends three bytes into the topic.
  EXPECT_FALSE(gw::decode_binary_frame(frame.substr(0, 12)));     // cut inside the strings
  // Removing two bytes leaves the payload as {"x": with no value.
  EXPECT_FALSE(gw::decode_binary_frame(frame.substr(0, frame.size() - 2)));  // cut JSON
  std::string wrong_kind = frame;
  wrong_kind[0] = 9;
  EXPECT_FALSE(gw::decode_binary_frame(wrong_kind));
}

// Found by the fuzzer: a binary frame's strings are raw bytes, and one that is not UTF-8 was accepted,
// so writing the reply (or the relayed broadcast) back out as JSON threw.
TEST(Phoenix, BinaryFrameStringsMustBeUtf8) {
  const std::string good[4] = {"3", "7", "realtime:town", "move"};
  for (int broken = 0; broken < 4; ++broken) {
    // Each bad sequence is appended to each of the four parts in turn, 12 frames in all.
    for (const std::string bad : {"\xff", "a\xc3", "\xed\xa0\x80"}) {  // stray byte, cut sequence, surrogate
      std::string parts[4] = {good[0], good[1], good[2], good[3]};
      parts[broken] += bad;
      // Same layout as above, with a meta length of zero.
      std::string frame(1, 3);
      for (const auto& part : parts) frame.push_back(static_cast<char>(part.size()));
      frame.push_back(0);  // no metadata
      frame.push_back(1);  // JSON payload
      frame += parts[0] + parts[1] + parts[2] + parts[3] + "{}";
      std::optional<gw::PhoenixMessage> m;
      ASSERT_NO_THROW(m = gw::decode_binary_frame(frame));
      EXPECT_FALSE(m) << "part " << broken;
    }
  }
  std::string frame(1, 3);
  for (const auto& part : good) frame.push_back(static_cast<char>(part.size()));
  // The unbroken frame, as a control for the loop above.
  frame += std::string(1, 0) + std::string(1, 1) + good[0] + good[1] + good[2] + good[3] + "{}";
  auto m = gw::decode_binary_frame(frame);
  ASSERT_TRUE(m);
  // Encoding a reply that echoes the decoded fields must not throw, which holds only if every
  // string is valid UTF-8.
  EXPECT_NO_THROW((void)gw::encode_frame(gw::reply(*m, "ok", m->payload)));
}

}  // namespace
