// What every session shares: settings, the database pool, the services and the worker pool
// that runs blocking database calls off the network thread.
#pragma once
#include <boost/asio/thread_pool.hpp>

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
  std::unique_ptr<AuthService> auth;
  std::unique_ptr<RestService> rest;
  std::shared_ptr<RealtimeHub> realtime;
  boost::asio::thread_pool workers;

  explicit ServerState(std::size_t worker_threads) : workers(worker_threads) {}
};

std::int64_t now_seconds();
std::int64_t now_millis();

}  // namespace gw
