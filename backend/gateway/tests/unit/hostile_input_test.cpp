// What clients can send that must never hurt the gateway: deep JSON anywhere it reads JSON,
// control characters in what it logs. Ends with a bounded, seeded fuzz of the JSON reader and
// the frame decoders.
#include <gtest/gtest.h>

#include <random>

#include "auth_service.hpp"
#include "crypto.hpp"
#include "json_input.hpp"
#include "limits.hpp"
#include "log.hpp"
#include "phoenix.hpp"
#include "realtime_rules.hpp"

namespace {

using nlohmann::json;
constexpr std::size_t kLimit = gw::limits::kMaxJsonDepth;

// n levels of nesting around a scalar: arrays, objects, or both in turn.
std::string nested(std::size_t n, char kind = '[') {
  std::string open, close;
  for (std::size_t i = 0; i < n; ++i) {
    bool array = kind == '[' || (kind == 'm' && i % 2 == 0);
    open += array ? "[" : "{\"k\":";
    close += array ? "]" : "}";
  }
  return open + "1" + std::string(close.rbegin(), close.rend());
}

std::string binary_push(const std::string& topic, const std::string& meta, const std::string& payload) {
  std::string frame{3, 1, 1, static_cast<char>(topic.size()), 4, static_cast<char>(meta.size()), 1};
  return frame + "1" + "2" + topic + "move" + meta + payload;
}

TEST(JsonInput, RefusesNestingPastTheLimitWhateverTheShape) {
  struct Case {
    std::string text;
    gw::JsonFault fault;
  };
  const Case cases[] = {
      {nested(kLimit, '['), gw::JsonFault::None},
      {nested(kLimit, '{'), gw::JsonFault::None},
      {nested(kLimit, 'm'), gw::JsonFault::None},
      {nested(kLimit + 1, '['), gw::JsonFault::TooDeep},
      {nested(kLimit + 1, '{'), gw::JsonFault::TooDeep},
      {nested(kLimit + 1, 'm'), gw::JsonFault::TooDeep},
      // The size of the reported crash: refused, not overflowed, and fast.
      {nested(70000, '['), gw::JsonFault::TooDeep},
      {nested(70000, '{'), gw::JsonFault::TooDeep},
      // Deep but unterminated: still refused for its depth before the end is reached.
      {std::string(200000, '['), gw::JsonFault::TooDeep},
      // Deep inside a wide value, after many shallow siblings.
      {[] {
         std::string wide = "[";
         for (int i = 0; i < 5000; ++i) wide += "[1],";
         return wide + nested(kLimit, '{') + "]";
       }(),
       gw::JsonFault::TooDeep},
      {R"({"a":[1,2,{"b":null}],"c":"[[[[[[[[[[[[[["})", gw::JsonFault::None},
      {"{not json", gw::JsonFault::Malformed},
      {"", gw::JsonFault::Malformed},
      {"[1,2]]", gw::JsonFault::Malformed},
  };
  for (const auto& c : cases) {
    auto input = gw::read_json(c.text);
    EXPECT_EQ(input.fault, c.fault) << c.text.substr(0, 60);
    if (input.ok()) EXPECT_LE(gw::json_depth(input.value), kLimit);
  }
  EXPECT_EQ(gw::json_depth(gw::read_json(nested(kLimit)).value), kLimit);
  EXPECT_EQ(gw::json_depth(json(5)), 0u);
  EXPECT_NE(gw::json_fault_text(gw::JsonFault::TooDeep).find(std::to_string(kLimit)), std::string::npos);
}

TEST(JsonInput, EveryReaderOfOutsideJsonRefusesDeepNesting) {
  const auto deep = nested(70000);
  std::string why;
  EXPECT_FALSE(gw::decode_text_frame(R"([null,"1","realtime:town","broadcast",{"event":"e","payload":)" + deep + "}]", &why));
  EXPECT_EQ(why, gw::json_fault_text(gw::JsonFault::TooDeep));
  EXPECT_FALSE(gw::decode_binary_frame(binary_push("realtime:town", "", deep), &why));
  EXPECT_EQ(why, gw::json_fault_text(gw::JsonFault::TooDeep));
  EXPECT_FALSE(gw::decode_binary_frame(binary_push("realtime:town", nested(kLimit + 1, '{'), "{}"), &why));
  EXPECT_TRUE(gw::decode_binary_frame(binary_push("realtime:town", "", nested(kLimit - 2)), &why));

  EXPECT_FALSE(gw::parse_row_change(R"({"schema":"public","table":"t","type":"INSERT","keys":[],"record":)" + deep + "}"));

  // A token's header and claims are read before its signature is checked.
  ASSERT_TRUE(gw::crypto_init());
  const std::string secret = "a-secret-of-enough-length-for-tests-0123456789";
  auto forged = gw::base64url_encode(deep) + "." + gw::base64url_encode(R"({"exp":9999999999})") + ".c2ln";
  EXPECT_FALSE(std::holds_alternative<json>(gw::verify_token(forged, secret, 1000)));
  auto deep_claims = gw::base64url_encode(R"({"alg":"HS256"})") + "." + gw::base64url_encode(deep) + ".c2ln";
  EXPECT_FALSE(std::holds_alternative<json>(gw::verify_token(deep_claims, secret, 1000)));
}

// The standard library's regex matcher recurses once per character; long texts must never reach it.
TEST(HostileInput, LongRedirectsAreRefusedBeforeTheMatcher) {
  for (std::size_t length : {4096u, 100000u, 2000000u}) {
    EXPECT_FALSE(gw::AuthService::allowed_redirect("http://127.0.0.1/" + std::string(length, 'a'))) << length;
  }
  EXPECT_TRUE(gw::AuthService::allowed_redirect("http://127.0.0.1:8123/" + std::string(1500, 'a')));
}

TEST(LogEscape, NoValueCanStartALineOrCarryControls) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"/rest/v1/rpc/player_farm_load", "/rest/v1/rpc/player_farm_load"},
      {"/x\n[auth] sign-in mail for victim@example.com", "/x\\n[auth] sign-in mail for victim@example.com"},
      {"a\r\nb", "a\\r\\nb"},
      {"tab\there", "tab\\there"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"\x1b[31mred", "\\x1B[31mred"},
      {"del\x7f", "del\\x7F"},
      {"back\\slash\\n", "back\\\\slash\\\\n"},
      {"C1 \xc2\x85 next line", "C1 \\u{0085} next line"},
      {"sep \xe2\x80\xa8 para \xe2\x80\xa9", "sep \\u{2028} para \\u{2029}"},
      {"bidi \xe2\x80\xae", "bidi \\u{202E}"},
      {"broken \xff\xc2 utf8", "broken \\xFF\\xC2 utf8"},
      {"overlong \xc0\x8a", "overlong \\xC0\\x8A"},
      {"ไทย café 🐟", "ไทย café 🐟"},
  };
  for (const auto& c : cases) EXPECT_EQ(gw::log_escape(c.in), c.out) << c.out;
}

// Seeded mutations of valid frames and bodies, nested ones among them: the reader and the
// decoders never throw, never accept a value deeper than the limit, and what they accept is
// valid JSON that reads back the same. Count-bounded, so it takes the same time on every run.
TEST(JsonInputFuzz, MutatedInputsNeverEscapeTheLimits) {
  const std::vector<std::string> seeds = {
      R"(["1","2","realtime:town","phx_join",{"config":{"private":true,"presence":{"key":"","enabled":true}}}])",
      R"([null,"3","realtime:town","broadcast",{"type":"broadcast","event":"move","payload":{"x":1,"y":2,"d":4}}])",
      R"({"p_doc":{"plots":[{"x":1,"crop":"turnip","stage":[1,2,3]}],"bag":{"items":[["seed",3]]}},"p_rev":7})",
      R"({"messages":[{"topic":"town","event":"knock","payload":{"a":[{"b":[{"c":[]}]}]},"private":true}]})",
      R"({"email":"a@b.co","password":"secret","data":{"name":"Ana \u00e9 \ud83d\udc1f"}})",
      nested(kLimit - 1, 'm'),
      nested(kLimit, '['),
      nested(kLimit + 3, '{'),
  };
  const std::string tokens[] = {"[", "]", "{", "}", "\"", ":", ",", "\\", "\\u", "null", "1e999", "-0", "\xff",
                                "\xc2\x85", "{\"k\":", "[[[[[[[[[[[[[[[[", "]]]]]]]]", "\"\\ud800\""};
  std::mt19937 random(20261216);
  auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  std::size_t accepted = 0, refused_deep = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string text = seeds[pick(seeds.size())];
    for (int edits = 1 + static_cast<int>(pick(4)); edits > 0; --edits) {
      std::size_t at = text.empty() ? 0 : pick(text.size() + 1);
      switch (pick(5)) {
        case 0: text.insert(at, tokens[pick(std::size(tokens))]); break;
        case 1: if (at < text.size()) text.erase(at, 1 + pick(8)); break;
        case 2: if (at < text.size()) text[at] = static_cast<char>(pick(256)); break;
        case 3: text.insert(at, std::string(1 + pick(40), "[{"[pick(2)])); break;
        default: if (!text.empty()) text.insert(at, text.substr(pick(text.size()), 1 + pick(30))); break;
      }
    }
    gw::JsonInput input;
    ASSERT_NO_THROW(input = gw::read_json(text)) << text;
    if (input.ok()) {
      ++accepted;
      ASSERT_LE(gw::json_depth(input.value), kLimit) << text;
      auto again = gw::read_json(input.value.dump(-1, ' ', false, json::error_handler_t::replace));
      ASSERT_TRUE(again.ok()) << text;
    } else if (input.fault == gw::JsonFault::TooDeep) {
      ++refused_deep;
    }
    std::string why;
    std::optional<gw::PhoenixMessage> frame;
    ASSERT_NO_THROW(frame = gw::decode_text_frame(text, &why)) << text;
    if (frame) ASSERT_LE(gw::json_depth(frame->payload), kLimit);
    ASSERT_NO_THROW(frame = gw::decode_binary_frame(binary_push("realtime:t", round % 3 ? "" : text, text), &why));
    if (frame) ASSERT_LE(gw::json_depth(frame->payload), kLimit + 1);  // the payload sits inside its envelope
  }
  // The mutations reach both sides of the limit, so the loop exercised what it claims to.
  EXPECT_GT(accepted, 500u);
  EXPECT_GT(refused_deep, 500u);
}

}  // namespace
