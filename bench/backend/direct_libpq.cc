// The same procedure calls the gateway makes, straight over libpq: one connection per client,
// each call a transaction with the caller's role and claims set. Prints one JSON line.
//   direct_libpq CONNINFO load|save|sell CLIENTS SECONDS USERS_FILE
// `sell` sells one rice a call from the bag the benchmark stocked (40 slots of 99), slot after slot.
#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Returns true only for a command or a row-returning query. On any other status it writes the
// server's error text to stderr and returns false, so callers just stop.
bool ok(PGresult* r) {
  auto status = PQresultStatus(r);
  bool good = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
  if (!good) std::cerr << PQresultErrorMessage(r);
  return good;
}

// Sends every parameter as text and asks for a text result. Only on success with at least one row
// does it copy the first column of the first row into `out`; otherwise `out` keeps its old value.
// The copy is made before PQclear, since PQgetvalue points into the result that PQclear frees.
bool run(PGconn* c, const char* sql, std::vector<const char*> params = {}, std::string* out = nullptr) {
  PGresult* r = PQexecParams(c, sql, static_cast<int>(params.size()), nullptr, params.data(), nullptr, nullptr, 0);
  bool good = ok(r);
  if (good && out && PQntuples(r) > 0) *out = PQgetvalue(r, 0, 0);
  PQclear(r);
  return good;
}

// Each save writes the same fixed empty farm and 500 gold. Only the expected revision in $1
// changes, so a save succeeds only while the client holds the latest revision.
const char* kSave =
    "select to_jsonb(public.player_farm_save(p_plots => '{}'::jsonb, p_inventory => internal.empty_bag(), "
    "p_gold => 500, p_last_processed_day => 1, p_time_state => '{}'::jsonb, p_house => '{}'::jsonb, "
    "p_skills => '{}'::jsonb, p_stamina => '{}'::jsonb, p_forest => '{}'::jsonb, p_mine => null, "
    "p_expected_revision => $1::integer))::text";

// gen_random_uuid() gives every call a new first argument. $1 is the bag slot and $2 the expected
// revision. The `->> 'revision'` text becomes the revision for the next call.
const char* kSell =
    "select public.market_sell(gen_random_uuid(), $1::integer, 'rice', 1, $2::integer, null) ->> 'revision'";

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: direct_libpq CONNINFO load|save|sell CLIENTS SECONDS USERS_FILE\n";
    return 2;
  }
  std::string conninfo = argv[1], procedure = argv[2];
  int clients = std::stoi(argv[3]);
  double seconds = std::stod(argv[4]);
  std::vector<std::string> users;
  std::ifstream in(argv[5]);
  for (std::string line; std::getline(in, line);) if (!line.empty()) users.push_back(line);
  // Each client signs in as its own line of the file, so clients never share a user. Extra lines
  // are ignored. The comma expression prints the message and then returns 2.
  if (static_cast<int>(users.size()) < clients) return std::cerr << "not enough users\n", 2;

  // Each thread appends only to its own entry, indexed by `i`, so no lock is needed. The vectors
  // are read only after every thread is joined.
  std::vector<std::vector<double>> latencies(clients);
  std::atomic<bool> failed{false};
  std::vector<std::thread> threads;
  // The deadline is fixed before any thread connects, so connection time counts against the run's
  // length.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (int i = 0; i < clients; ++i) {
    threads.emplace_back([&, i] {
      PGconn* c = PQconnectdb(conninfo.c_str());
      // A client that cannot connect marks the whole run failed and records no calls, but the
      // other clients keep running.
      if (PQstatus(c) != CONNECTION_OK) return failed = true, PQfinish(c);
      std::string claims = R"({"role":"authenticated","sub":")" + users[i] + "\"}";
      std::string revision;
      // Sell position: `slot` is the bag slot being sold from, and `left` is how many units remain
      // in it.
      int slot = 0, left = 99;
      // The current revision, read the same way the client does.
      run(c, "begin");
      // The third argument `true` makes both settings local to the transaction. That is why every
      // call below opens its own transaction and sets them again.
      run(c, "select set_config('role', 'authenticated', true), set_config('request.jwt.claims', $1, true)", {claims.c_str()});
      run(c, "select (public.player_farm_load() ->> 'revision')", {}, &revision);
      run(c, "commit");
      while (std::chrono::steady_clock::now() < deadline) {
        // A client stops early once the last slot is empty. For example, after 99 sales from slot
        // 39, `left` is 0.
        if (procedure == "sell" && slot == 39 && left == 0) break;  // the stocked bag is sold out
        auto started = std::chrono::steady_clock::now();
        // The timed span covers four round trips: begin, the settings, the procedure call and
        // commit.
        bool good = run(c, "begin") &&
                    run(c, "select set_config('role', 'authenticated', true), set_config('request.jwt.claims', $1, true)",
                        {claims.c_str()});
        if (procedure == "load") {
          good = good && run(c, "select to_jsonb(public.player_farm_load())::text");
        } else if (procedure == "sell") {
          // When a slot is empty, move to the next one before selling. After 99 sales from slot 0,
          // this call sells from slot 1, which leaves 98 units there.
          if (left == 0) slot += 1, left = 99;
          std::string at = std::to_string(slot), next;
          good = good && run(c, kSell, {at.c_str(), revision.c_str()}, &next);
          // The revision and the count change only on success, so a failed sale is not counted.
          if (good) revision = next, left -= 1;
        } else {
          std::string next;
          good = good && run(c, kSave, {revision.c_str()}, &next);
          if (good) revision = next;
        }
        good = good && run(c, "commit");
        // The first failure ends this client and marks the run failed. The failed call's latency
        // is not recorded.
        if (!good) {
          failed = true;
          break;
        }
        latencies[i].push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
      }
      PQfinish(c);
    });
  }
  for (auto& t : threads) t.join();
  std::vector<double> all;
  for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
  std::sort(all.begin(), all.end());
  // The index is floor(p × count), capped at the last element. With 200 calls, p99 reads index 198
  // and p50 reads index 100. With a single call, both read index 0. With no calls, both are 0.
  auto pct = [&](double p) { return all.empty() ? 0.0 : all[std::min(all.size() - 1, static_cast<size_t>(p * all.size()))]; };
  std::cout << "{\"calls\":" << all.size() << ",\"seconds\":" << seconds << ",\"p50\":" << pct(0.5) << ",\"p99\":" << pct(0.99)
            << ",\"failed\":" << (failed ? "true" : "false") << "}" << std::endl;
  // The JSON line is printed even when a client failed; the exit status of 1 reports the failure.
  return failed ? 1 : 0;
}
