/*
 * Runs SQL through libpq and lends connections from a fixed pool. exec turns each failed statement
 * into a DbException carrying the SQLSTATE and messages, which Transaction relies on for begin and
 * commit. Pool opens its connections up front and lends them as Lease objects that give them back
 * on destruction. It reconnects a lost connection on acquire and resets one left mid-transaction
 * on release.
 */
#include "db.hpp"

namespace gw {

namespace {
// Absent diagnostic fields become empty strings, so DbError members are never null.
std::string field(const PGresult* r, int code) {
  const char* value = PQresultErrorField(r, code);
  return value ? value : "";
}

// Frees the failed handle before throwing with SQLSTATE 08006, the connection-failure code.
PGconn* connect(const std::string& conninfo) {
  PGconn* conn = PQconnectdb(conninfo.c_str());
  if (PQstatus(conn) != CONNECTION_OK) {
    std::string message = PQerrorMessage(conn);
    PQfinish(conn);
    throw DbException(DbError{"08006", "database connection failed: " + message, "", ""});
  }
  return conn;
}
}  // namespace

Result exec(PGconn* conn, const std::string& sql, const std::vector<std::optional<std::string>>& params) {
  std::vector<const char*> values;
  values.reserve(params.size());
  // A nullopt becomes a null pointer, which libpq sends as SQL NULL; the pointers stay valid
  // because params outlives the call.
  for (const auto& p : params) values.push_back(p ? p->c_str() : nullptr);
  Result result(PQexecParams(conn, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(), nullptr,
                             nullptr, 0));
  auto status = PQresultStatus(result.get());
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
  DbError error;
  // PQexecParams can return no result at all; then the fields stay empty and the fallbacks below
  // fill them.
  if (result) {
    error.code = field(result.get(), PG_DIAG_SQLSTATE);
    error.message = field(result.get(), PG_DIAG_MESSAGE_PRIMARY);
    error.detail = field(result.get(), PG_DIAG_MESSAGE_DETAIL);
    error.hint = field(result.get(), PG_DIAG_MESSAGE_HINT);
  }
  // A failure with no SQLSTATE, such as a dropped connection, is reported as 08006 with libpq's
  // connection message.
  if (error.code.empty()) error.code = "08006";
  if (error.message.empty()) error.message = PQerrorMessage(conn);
  throw DbException(std::move(error));
}

std::optional<std::string> scalar(const Result& result) {
  if (PQntuples(result.get()) < 1 || PQnfields(result.get()) < 1 || PQgetisnull(result.get(), 0, 0)) {
    return std::nullopt;
  }
  return std::string(PQgetvalue(result.get(), 0, 0), PQgetlength(result.get(), 0, 0));
}

Pool::Pool(std::string conninfo, std::size_t size) : conninfo_(std::move(conninfo)) {
  for (std::size_t i = 0; i < size; ++i) {
    PGconn* conn = connect(conninfo_);
    idle_.push_back(conn);
    all_.push_back(conn);
  }
}

Pool::~Pool() {
  for (PGconn* conn : all_) PQfinish(conn);
}

Pool::Lease Pool::acquire() {
  std::unique_lock lock(mutex_);
  // Blocks until a connection is idle; the predicate also covers spurious wakeups.
  available_.wait(lock, [this] { return !idle_.empty(); });
  PGconn* conn = idle_.back();
  idle_.pop_back();
  // Unlocked before any reset, so a slow reconnect does not stall other threads.
  lock.unlock();
  // A connection lost while idle (server restart) is re-established before use.
  if (PQstatus(conn) != CONNECTION_OK) PQreset(conn);
  return Lease(*this, conn);
}

void Pool::release(PGconn* conn) {
  // A connection left inside a transaction (a failed rollback) is reset, never reused as is.
  if (PQtransactionStatus(conn) != PQTRANS_IDLE) PQreset(conn);
  {
    std::lock_guard lock(mutex_);
    idle_.push_back(conn);
  }
  available_.notify_one();
}

Transaction::Transaction(PGconn* conn) : conn_(conn) { exec(conn_, "begin"); }

Transaction::~Transaction() {
  // The rollback result is discarded so the destructor never throws; release still resets a
  // connection left inside a transaction.
  if (!done_) PQclear(PQexec(conn_, "rollback"));
}

void Transaction::commit() {
  // done_ is set only after commit succeeds, so a failed commit is still rolled back by the
  // destructor.
  exec(conn_, "commit");
  done_ = true;
}

}  // namespace gw
