// Every limit the gateway enforces, in one place.
#pragma once
#include <chrono>
#include <cstddef>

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
inline constexpr std::size_t kMaxFunctionArguments = 32;
inline constexpr std::size_t kMaxStaticFileBytes = 512 * 1024 * 1024;

}  // namespace gw::limits
