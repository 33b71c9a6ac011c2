// A fixed pool of libpq connections used from the worker threads. Calls block.
#pragma once
#include <libpq-fe.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "postgrest_errors.hpp"

namespace gw {

class DbException : public std::runtime_error {
 public:
  explicit DbException(DbError error) : std::runtime_error(error.message), error_(std::move(error)) {}
  [[nodiscard]] const DbError& error() const { return error_; }

 private:
  DbError error_;
};

struct ResultDeleter {
  void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// Runs one statement; nullopt parameters are SQL nulls. Throws DbException on failure.
Result exec(PGconn* conn, const std::string& sql, const std::vector<std::optional<std::string>>& params = {});
// The first column of the first row, or nullopt for no row or a null.
std::optional<std::string> scalar(const Result& result);

class Pool {
 public:
  Pool(std::string conninfo, std::size_t size);
  ~Pool();
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  class Lease {
   public:
    Lease(Pool& pool, PGconn* conn) : pool_(&pool), conn_(conn) {}
    Lease(Lease&& other) noexcept : pool_(other.pool_), conn_(other.conn_) { other.conn_ = nullptr; }
    ~Lease() {
      if (conn_) pool_->release(conn_);
    }
    PGconn* get() const { return conn_; }

   private:
    Pool* pool_;
    PGconn* conn_;
  };

  Lease acquire();
  [[nodiscard]] const std::string& conninfo() const { return conninfo_; }

 private:
  void release(PGconn* conn);
  std::string conninfo_;
  std::mutex mutex_;
  std::condition_variable available_;
  std::vector<PGconn*> idle_;
  std::vector<PGconn*> all_;
};

// One transaction on a leased connection: begin on construction, rollback unless committed.
class Transaction {
 public:
  explicit Transaction(PGconn* conn);
  ~Transaction();
  void commit();

 private:
  PGconn* conn_;
  bool done_ = false;
};

}  // namespace gw
