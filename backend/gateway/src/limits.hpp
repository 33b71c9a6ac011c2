// Every limit the gateway enforces, in one place.
#pragma once
#include <chrono>
#include <cstddef>
#include <string_view>

#include "rate_limit.hpp"

namespace gw::limits {

inline constexpr std::size_t kMaxHeaderBytes = 16 * 1024;
// Largest request body (a farm save is well below; page-unload saves are capped at 60,000 characters).
inline constexpr std::size_t kMaxBodyBytes = 2 * 1024 * 1024;
inline constexpr std::chrono::seconds kHttpIdleTimeout{60};
// After refusing an oversized body the rest of it is read and dropped, up to these bounds.
inline constexpr std::chrono::seconds kDrainTimeout{5};
inline constexpr std::size_t kMaxDrainBytes = 64 * 1024 * 1024;
inline constexpr std::size_t kMaxWsMessageBytes = 256 * 1024;
inline constexpr std::size_t kMaxWsQueuedMessages = 512;
inline constexpr std::size_t kMaxChannelsPerSocket = 100;
inline constexpr std::size_t kMaxTopicLength = 255;
inline constexpr std::chrono::seconds kWsHeartbeatTimeout{60};
inline constexpr std::size_t kMaxPresencePayloadBytes = 16 * 1024;
inline constexpr std::size_t kDbPoolSize = 24;
inline constexpr std::size_t kDbWorkerThreads = 24;
inline constexpr int kMaxTableRows = 1000;
inline constexpr std::chrono::seconds kAccessTokenLifetime{3600};
inline constexpr std::chrono::minutes kAuthCodeLifetime{10};
inline constexpr std::chrono::minutes kEmailLinkLifetime{60};
inline constexpr std::size_t kMinPasswordLength = 6;
inline constexpr std::size_t kMaxPasswordLength = 256;
inline constexpr std::size_t kMaxEmailLength = 254;
inline constexpr std::size_t kMaxRedirectLength = 2048;
inline constexpr std::size_t kMaxFunctionArguments = 32;
inline constexpr std::size_t kMaxStaticFileBytes = 512 * 1024 * 1024;
// User metadata (sign-up `data`) as stored and copied into every access token.
inline constexpr std::size_t kMaxUserMetadataBytes = 4 * 1024;
// Wrong guesses a mailed 6-digit code survives; the next one kills it.
inline constexpr int kMaxCodeAttempts = 5;
// Argon2id takes 64 MB per hash: this many run at once, this many more may wait, the rest get 429.
inline constexpr std::size_t kPasswordHashSlots = 2;
// One may wait: with 4 auth workers, password checks never hold them all, so refreshes and sign-outs
// still get through while a burst of sign-ins is turned away.
inline constexpr std::size_t kPasswordHashQueue = 1;

// Per-client (remote address) and per-e-mail-address request budgets of the auth endpoints.
// The defaults hold for players at home (a household shares one address); a test runner that must
// make many accounts from 127.0.0.1 raises one with `--limit name=burst/per_hour`.
struct AuthLimits {
  Rate signups_per_client{30, 30};     // anonymous and password accounts
  Rate signins_per_client{30, 360};    // password sign-ins
  Rate signins_per_address{10, 60};
  Rate mails_per_client{10, 30};       // sign-in, sign-up and notice mails
  Rate mails_per_address{3, 6};
  Rate verifies_per_client{30, 360};   // code and link checks
  Rate updates_per_client{30, 360};    // changes of e-mail, password and metadata by a signed-in player
};

// Applies one "name=burst/per_hour" setting; false when the name or the numbers are not valid.
bool set_auth_limit(AuthLimits& limits, std::string_view setting);
// Deepest nesting of objects and arrays accepted in any JSON read from outside (bodies, frames,
// tokens, notifications); a farm save is about ten levels deep.
inline constexpr std::size_t kMaxJsonDepth = 64;
// Longest a statement run as a caller (RPC, table read, channel checks) may take.
inline constexpr std::chrono::milliseconds kCallerStatementTimeout{8000};
// Auth has its own workers and connections, so slow procedures never hold up sign-in.
inline constexpr std::size_t kAuthPoolSize = 4;
inline constexpr std::size_t kAuthWorkerThreads = 4;
// Requests queued or running on a lane's workers; beyond this the request is refused at once
// (auth 429, data 503) instead of piling up in memory behind slow work.
inline constexpr std::size_t kMaxAuthInFlight = 64;
inline constexpr std::size_t kMaxDataInFlight = 1024;

}  // namespace gw::limits
