/*
 * Unit tests of the gateway's protective limits: a per-key token bucket, the parsing of auth limit
 * settings, a concurrency gate with a bounded wait queue, constant-time comparison and keyed code
 * hashing. The rate limiter reads time through a lambda over a local variable, so each test moves
 * the clock by exact seconds instead of sleeping. The gate test runs a second thread and checks
 * the refusal only once that thread is counted as waiting.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "crypto.hpp"
#include "limits.hpp"
#include "rate_limit.hpp"

namespace {

TEST(RateLimiter, SpendsTheBurstThenRefillsAtTheRatePerKey) {
  double now = 1000;
  gw::RateLimiter limiter({3, 60}, [&] { return now; });  // one token a minute
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.take("a@x.test")) << i;
  EXPECT_FALSE(limiter.take("a@x.test"));
  // Once the three-token burst is spent, the wait reported is the time until one more token, 60
  // seconds here.
  EXPECT_NEAR(limiter.wait_seconds("a@x.test"), 60, 1e-6);
  EXPECT_TRUE(limiter.take("b@x.test")) << "another key has its own bucket";
  // At 59 seconds less than a whole token has refilled; at 60 exactly one is back, and the next
  // take spends it again.
  now += 59;
  EXPECT_FALSE(limiter.take("a@x.test"));
  now += 1;
  EXPECT_TRUE(limiter.take("a@x.test"));
  EXPECT_FALSE(limiter.take("a@x.test"));
  now += 3600;  // a long pause refills to the burst, never beyond
  // 3600 seconds would refill 60 tokens at this rate, yet only 3 takes pass, so the bucket stops
  // at its burst.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.take("a@x.test")) << i;
  EXPECT_FALSE(limiter.take("a@x.test"));
}

TEST(RateLimiter, ManyKeysDoNotResetTheBucketsInUse) {
  double now = 0;
  // The clock never moves in this test, so no spent bucket ever refills.
  gw::RateLimiter limiter({1, 1}, [&] { return now; });
  EXPECT_TRUE(limiter.take("victim@x.test"));
  // Flooding with fresh keys drops only buckets that have refilled, so the spent one stays spent.
  for (int i = 0; i < 30000; ++i) EXPECT_EQ(limiter.wait_seconds("idle" + std::to_string(i)), 0);
  // Every one of these buckets is spent and stays spent, so none of them can be dropped.
  for (int i = 0; i < 30000; ++i) limiter.take("spent" + std::to_string(i));
  EXPECT_FALSE(limiter.take("victim@x.test"));
  EXPECT_FALSE(limiter.take("spent7"));
  // The caller cannot tell a kept full bucket from a dropped one, since both allow the take.
  EXPECT_TRUE(limiter.take("idle7")) << "a dropped bucket comes back full, as it was";
}

TEST(AuthLimits, SettingsNameARateOrAreRefused) {
  gw::limits::AuthLimits limits;
  // A setting reads name=burst/per_hour.
  EXPECT_TRUE(gw::limits::set_auth_limit(limits, "signups_per_client=500/100000"));
  EXPECT_EQ(limits.signups_per_client.burst, 500);
  EXPECT_EQ(limits.signups_per_client.per_hour, 100000);
  // Refused in turn: zero burst, no rate, unknown name, non-numeric burst, negative rate, empty
  // name.
  for (const char* bad : {"signups_per_client=0/1", "signups_per_client=5", "nothing=1/1", "signups_per_client=a/1",
                          "mails_per_address=1/-2", "=1/1"}) {
    EXPECT_FALSE(gw::limits::set_auth_limit(limits, bad)) << bad;
  }
  EXPECT_EQ(limits.signups_per_client.burst, 500) << "a refused setting changes nothing";
}

TEST(ConcurrencyGate, AdmitsSlotsQueuesUpToTheLimitAndRefusesTheRest) {
  // Two slots and a queue for one waiter, as the cases below show.
  gw::ConcurrencyGate gate(2, 1);
  auto first = gate.enter();
  auto second = gate.enter();
  ASSERT_TRUE(first && second);
  std::atomic<bool> queued_entered{false};
  std::thread waiter([&] {
    auto ticket = gate.enter();  // waits for a slot
    queued_entered = ticket.has_value();
  });
  while (gate.waiting() == 0) std::this_thread::yield();
  // The queue is full: the next caller is refused at once instead of waiting.
  EXPECT_FALSE(gate.enter().has_value());
  EXPECT_FALSE(queued_entered);
  // Releasing a ticket frees a slot, which lets the queued enter() return; join waits for it
  // before the flag is read.
  first.reset();
  waiter.join();
  EXPECT_TRUE(queued_entered);
}

TEST(ConstantTime, EqualOnlyForTheSameBytesAndLength) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  };
  const Case cases[] = {{"123456", "123456", true}, {"123456", "123457", false}, {"123456", "12345", false},
                        {"", "", true},             {"a", "", false}};
  for (const auto& c : cases) EXPECT_EQ(gw::constant_time_equal(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

TEST(CodeHash, KeyedSoTheStoredHashDoesNotGiveTheCodeAway) {
  ASSERT_TRUE(gw::crypto_init());
  // The stored value is 64 hex characters, a 32-byte HMAC-SHA256 of the address and the code.
  auto stored = gw::hmac_sha256_hex("secret-one", "ann@x.test:123456");
  EXPECT_EQ(stored.size(), 64u);
  EXPECT_EQ(stored.find("123456"), std::string::npos);
  EXPECT_EQ(stored, gw::hmac_sha256_hex("secret-one", "ann@x.test:123456"));
  EXPECT_NE(stored, gw::hmac_sha256_hex("secret-two", "ann@x.test:123456")) << "another install's key";
  EXPECT_NE(stored, gw::sha256_hex("ann@x.test:123456")) << "not a plain hash anyone can recompute";
  EXPECT_NE(stored, gw::hmac_sha256_hex("secret-one", "bob@x.test:123456")) << "bound to the address";
}

}  // namespace
