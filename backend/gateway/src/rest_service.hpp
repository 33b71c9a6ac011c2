// PostgREST's two calls the game makes: POST /rest/v1/rpc/<procedure> with named arguments,
// and a table read with select, order, limit and eq-style filters. Each runs in a transaction
// as the caller's role with the caller's claims set, so auth.uid() and row policies hold.
#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "caller.hpp"
#include "db.hpp"
#include "http_types.hpp"

namespace gw {

struct FunctionArgument {
  std::string name;
  std::string type;      // format_type() text, safe to splice into SQL
  char category = 'S';   // pg_type.typcategory
};

struct FunctionSignature {
  std::string qualified_name;  // quoted schema.name
  std::vector<FunctionArgument> arguments;
  int required = 0;  // leading arguments without defaults
  bool returns_set = false;
  bool returns_void = false;
  bool read_only = false;  // declared STABLE or IMMUTABLE: may be called with GET
};

// Pure parts, table-tested.
std::optional<FunctionSignature> pick_overload(const std::vector<FunctionSignature>& candidates,
                                               const std::vector<std::string>& keys);
std::string build_call_sql(const FunctionSignature& signature, const std::vector<std::string>& keys);

struct TableQuery {
  std::string sql;
  std::vector<std::optional<std::string>> params;
};
// nullopt plus a message when the query string is malformed.
std::variant<TableQuery, std::string> build_table_query(const std::string& table,
                                                        const std::map<std::string, std::string>& query,
                                                        int max_rows);

class RestService {
 public:
  explicit RestService(Pool& pool) : pool_(pool) {}
  Response rpc(const std::string& name, const Request& request, const Caller& caller);
  Response table(const std::string& name, const Request& request, const Caller& caller);

 private:
  std::vector<FunctionSignature> lookup(PGconn* conn, const std::string& name, bool refresh);
  Pool& pool_;
  std::mutex cache_mutex_;
  std::map<std::string, std::vector<FunctionSignature>> cache_;
};

// Acts as the caller inside the open transaction: role and claims as PostgREST sets them, and
// the statement timeout every caller's statements run under.
void set_caller(PGconn* conn, const Caller& caller, const std::string& method = "", const std::string& path = "");

}  // namespace gw
