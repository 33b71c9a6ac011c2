// The local gateway: the hosted project's HTTP and WebSocket surfaces over the local cluster.
#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iostream>

#include "crypto.hpp"
#include "limits.hpp"
#include "listener.hpp"
#include "log.hpp"
#include "realtime_hub.hpp"
#include "server_state.hpp"

namespace {

// This is the length passed to random_token for a new secret; a secret read back from disk must
// still hold at least 32 characters.
constexpr std::size_t kSecretBytes = 48;

// The per-install signing secret: made at first start, kept in the data folder with mode 0600.
std::string load_or_create_secret(const std::filesystem::path& data_dir) {
  auto dir = data_dir / "secrets";
  std::filesystem::create_directories(dir);
  ::chmod(dir.c_str(), 0700);
  auto path = dir / "jwt-secret";
  // O_EXCL lets creation succeed only when no file exists yet, so the first start writes a fresh
  // secret and later starts fall through to read the one already there.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd >= 0) {
    auto secret = gw::random_token(kSecretBytes);
    // A short write counts as a failure and stops startup.
    bool written = ::write(fd, secret.data(), secret.size()) == static_cast<ssize_t>(secret.size());
    ::close(fd);
    if (!written) throw std::runtime_error("could not write " + path.string());
    return secret;
  }
  std::ifstream in(path);
  std::string secret;
  // Only the first line of the file is taken as the secret.
  std::getline(in, secret);
  if (secret.size() < 32) throw std::runtime_error("the secret in " + path.string() + " is missing or too short");
  return secret;
}

void usage() {
  std::cerr << "usage: quillowmeade-gateway --port N --data DIR --db CONNINFO [--content DIR] [--updates DIR] "
               "[--public-key KEY] [--stand-in-provider on|off] [--autoconfirm on|off] [--limit NAME=BURST/PER_HOUR]...\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (!gw::crypto_init()) {
    gw::log_line() << "[gateway] libsodium failed to start";
    return 1;
  }
  gw::Config config;
  // Flags come in flag and value pairs. Example: "prog --port 8080 --data" has argc 4, so the loop
  // stops after --port and the argc check below rejects the dangling --data.
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string flag = argv[i];
    std::string value = argv[i + 1];
    if (flag == "--port") {
      int port = std::atoi(value.c_str());
      // atoi gives 0 for text that is not a number, so "abc" fails the same range check as 0.
      if (port <= 0 || port > 65535) return usage(), 2;
      config.port = static_cast<unsigned short>(port);
    } else if (flag == "--data") {
      config.data_dir = value;
    } else if (flag == "--db") {
      config.db_conninfo = value;
    } else if (flag == "--content") {
      config.content_dir = value;
    } else if (flag == "--updates") {
      config.updates_dir = value;
    } else if (flag == "--public-key") {
      config.public_key = value;
    } else if (flag == "--stand-in-provider" || flag == "--autoconfirm") {
      if (value != "on" && value != "off") return usage(), 2;
      (flag == "--autoconfirm" ? config.autoconfirm : config.stand_in_provider) = value == "on";
    } else if (flag == "--limit") {
      if (!gw::limits::set_auth_limit(config.auth_limits, value)) return usage(), 2;
    } else {
      return usage(), 2;
    }
  }
  if (argc % 2 == 0 || config.data_dir.empty() || config.db_conninfo.empty()) return usage(), 2;

  try {
    config.jwt_secret = load_or_create_secret(config.data_dir);
    // The concurrency hint of 1 tells asio that a single thread runs this context, and the loop
    // below is that thread.
    boost::asio::io_context io{1};
    auto state = std::make_shared<gw::ServerState>(gw::limits::kDbWorkerThreads, gw::limits::kAuthWorkerThreads);
    state->config = config;
    state->pool = std::make_unique<gw::Pool>(config.db_conninfo, gw::limits::kDbPoolSize);
    state->auth_pool = std::make_unique<gw::Pool>(config.db_conninfo, gw::limits::kAuthPoolSize);
    // AuthService is built only after config is copied into state, and it is handed state->config
    // rather than the local copy.
    state->auth = std::make_unique<gw::AuthService>(state->config, *state->auth_pool, &gw::now_seconds);
    state->rest = std::make_unique<gw::RestService>(*state->pool);
    // make_shared is needed because the hub calls shared_from_this() when it starts its listener
    // thread and when it posts later work.
    state->realtime = std::make_shared<gw::RealtimeHub>(io, *state);
    state->realtime->start_change_listener();

    auto endpoint = boost::asio::ip::tcp::endpoint(boost::asio::ip::make_address(config.host), config.port);
    // The listener stays alive through the shared pointers its pending accepts hold, even though
    // nothing here keeps it.
    std::make_shared<gw::Listener>(io, endpoint, state)->run();
    boost::asio::signal_set signals(io, SIGINT, SIGTERM);
    // Stopping the context makes io.run() below return, even while accepts and other work are
    // still pending.
    signals.async_wait([&](const boost::system::error_code&, int) { io.stop(); });
    gw::log_line() << "[gateway] listening on " << config.origin();
    // A handler that throws is a bug; log it and keep serving everyone else.
    for (;;) {
      try {
        // If a handler throws, run() exits with the exception, and calling it again resumes the
        // remaining work; it returns normally once stop() has been called.
        io.run();
        break;
      } catch (const std::exception& e) {
        gw::log_line() << "[gateway] a handler failed: " << e.what();
      }
    }
    // Once the loop ends, the hub's listener thread is stopped and joined, and then both worker
    // pools are joined before state is released.
    state->realtime->stop();
    state->workers.join();
    state->auth_workers.join();
    gw::log_line() << "[gateway] stopped";
  } catch (const std::exception& e) {
    gw::log_line() << "[gateway] could not start: " << e.what();
    return 1;
  }
  return 0;
}
