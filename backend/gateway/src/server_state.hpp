// What every session shares: settings, the database pools, the services and the worker pools
// that run blocking database calls off the network thread. Auth has a pool and workers of its
// own, so a flood of slow procedure calls cannot hold up signing in.
#pragma once
#include <boost/asio/thread_pool.hpp>

#include <atomic>
#include <cstddef>
#include <memory>

#include "auth_service.hpp"
#include "config.hpp"
#include "db.hpp"
#include "rest_service.hpp"

namespace gw {

class RealtimeHub;

struct ServerState {
  Config config;
  std::unique_ptr<Pool> pool;
  std::unique_ptr<Pool> auth_pool;
  std::unique_ptr<AuthService> auth;
  std::unique_ptr<RestService> rest;
  std::shared_ptr<RealtimeHub> realtime;
  boost::asio::thread_pool workers;
  boost::asio::thread_pool auth_workers;
  // Requests queued or running on each lane (see limits::kMaxAuthInFlight).
  std::atomic<std::size_t> auth_in_flight{0};
  std::atomic<std::size_t> data_in_flight{0};

  ServerState(std::size_t worker_threads, std::size_t auth_threads) : workers(worker_threads), auth_workers(auth_threads) {}
};

std::int64_t now_seconds();
std::int64_t now_millis();

}  // namespace gw
