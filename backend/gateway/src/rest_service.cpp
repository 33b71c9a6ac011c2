/*
 * Turns PostgREST-style requests into parameterized SQL and runs it as the caller. For a procedure
 * call, rpc collects argument names from the query string or JSON body, and lookup reads the
 * matching public function signatures from pg_proc, caching them per name. pick_overload then
 * chooses a signature and build_call_sql turns it into a call with named arguments bound as JSON
 * text. For a table read, build_table_query validates select, order, limit, offset and filters
 * into SQL whose filter values are bound parameters, and table checks that the relation exists.
 * Both paths execute inside a Transaction after set_caller has applied the role, claims and
 * timeout.
 */
#include "rest_service.hpp"

#include <algorithm>
#include <set>
#include <sstream>

#include "json_input.hpp"
#include "limits.hpp"

namespace gw {

using nlohmann::json;

namespace {

// Accepts 1 to 63 characters of lowercase ASCII letters, digits and underscore, not starting with
// a digit: "score_2" passes, "2x" and "Name" fail. Table, column and filter names from requests
// must pass this before being quoted.
bool is_identifier(const std::string& name) {
  if (name.empty() || name.size() > 63 || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  return std::all_of(name.begin(), name.end(), [](char c) { return std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_'; });
}

// Wraps the name in double quotes without doubling any quote inside it, so the result is a valid
// identifier only for names free of '"'.
std::string quote_ident(const std::string& name) { return "\"" + name + "\""; }

// {"a","b"} with ", " gives "a, b"; an empty vector gives "".
std::string join(const std::vector<std::string>& parts, const std::string& separator) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? separator : "") + parts[i];
  return out;
}

}  // namespace

// Returns the first candidate, in the given order, whose argument names include every given key
// and whose first `required` arguments are all given. Duplicate keys collapse in the set. lookup
// orders candidates by argument count, largest first, so among several matches the one with the
// most arguments wins. Example: keys {a} match f(a, b default) with required 1, but not g(a, b)
// with required 2.
std::optional<FunctionSignature> pick_overload(const std::vector<FunctionSignature>& candidates,
                                               const std::vector<std::string>& keys) {
  std::set<std::string> given(keys.begin(), keys.end());
  for (const auto& candidate : candidates) {
    std::set<std::string> names;
    for (const auto& a : candidate.arguments) names.insert(a.name);
    bool all_known = std::all_of(given.begin(), given.end(), [&](const auto& k) { return names.count(k) > 0; });
    bool required_given = true;
    // required counts the leading arguments without defaults, since PostgreSQL defaults can only
    // trail.
    for (int i = 0; i < candidate.required; ++i) required_given &= given.count(candidate.arguments[i].name) > 0;
    if (all_known && required_given) return candidate;
  }
  return std::nullopt;
}

// Emits one `"name" => expr` for each signature argument present in keys, in signature order,
// numbering placeholders from $1 in that same order. params must therefore follow signature order,
// as rpc builds them. Each parameter arrives as JSON text and is converted by the argument's type.
std::string build_call_sql(const FunctionSignature& signature, const std::vector<std::string>& keys) {
  std::vector<std::string> arguments;
  int index = 1;
  for (const auto& argument : signature.arguments) {
    if (std::find(keys.begin(), keys.end(), argument.name) == keys.end()) continue;
    std::string p = "$" + std::to_string(index++);
    std::string value;
    // json and jsonb take the text as is. A scalar, e.g. integer score with param "5", goes
    // through ("5"::jsonb #>> '{}')::integer, and a JSON string "\"hi\"" becomes hi the same way.
    if (argument.type == "jsonb" || argument.type == "json") {
      value = p + "::" + argument.type;
    } else if (argument.category == 'A') {
      value = "(case when " + p + "::jsonb = 'null' then null else array(select jsonb_array_elements_text(" + p +
              "::jsonb)) end)::" + argument.type;
    } else {
      value = "(" + p + "::jsonb #>> '{}')::" + argument.type;
    }
    arguments.push_back(quote_ident(argument.name) + " => " + value);
  }
  std::string call = signature.qualified_name + "(" + join(arguments, ", ") + ")";
  // Three result shapes: void runs a bare select, a set is aggregated into a jsonb array ('[]'
  // when no rows), and any other result is one value passed through to_jsonb.
  if (signature.returns_void) return "select " + call;
  if (signature.returns_set) return "select coalesce(jsonb_agg(r), '[]'::jsonb)::text from " + call + " as r";
  return "select to_jsonb(" + call + ")::text";
}

// Returns the query or an error message. Keys are visited in map order, so filter placeholders are
// numbered alphabetically by column. limit and offset are spliced as digits only after validation.
std::variant<TableQuery, std::string> build_table_query(const std::string& table,
                                                        const std::map<std::string, std::string>& query,
                                                        int max_rows) {
  TableQuery out;
  std::vector<std::string> columns;
  auto select_it = query.find("select");
  std::string select = select_it == query.end() ? "*" : select_it->second;
  std::stringstream select_stream(select);
  // Splits on commas after removing spaces: "id, name" gives "id" and "name" quoted. "a,,b" fails
  // on the empty column, and an empty select yields no columns and fails at the next check.
  for (std::string column; std::getline(select_stream, column, ',');) {
    column.erase(std::remove(column.begin(), column.end(), ' '), column.end());
    if (column == "*") {
      columns.push_back("*");
    } else if (is_identifier(column)) {
      columns.push_back(quote_ident(column));
    } else {
      return "failed to parse select parameter (" + select + ")";
    }
  }
  if (columns.empty()) return "failed to parse select parameter (" + select + ")";

  std::vector<std::string> conditions;
  std::vector<std::string> order;
  int limit = max_rows;
  long offset = 0;
  static const std::map<std::string, std::string> kOperators{{"eq", "="},  {"neq", "<>"}, {"gt", ">"},
                                                            {"gte", ">="}, {"lt", "<"},   {"lte", "<="}};
  for (const auto& [key, value] : query) {
    if (key == "select") continue;
    if (key == "order") {
      std::stringstream order_stream(value);
      // Each term is column[.asc|.desc][.nullsfirst|.nullslast]: "score.desc.nullslast" becomes
      // "score" desc nulls last, and a bare column sorts asc. Only three dot-separated parts are
      // read, so anything after the third is ignored.
      for (std::string term; std::getline(order_stream, term, ',');) {
        std::stringstream parts(term);
        std::string column, direction, nulls;
        std::getline(parts, column, '.');
        std::getline(parts, direction, '.');
        std::getline(parts, nulls, '.');
        if (!is_identifier(column) || !(direction.empty() || direction == "asc" || direction == "desc") ||
            !(nulls.empty() || nulls == "nullsfirst" || nulls == "nullslast")) {
          return "failed to parse order (" + value + ")";
        }
        std::string sql = quote_ident(column) + (direction == "desc" ? " desc" : " asc");
        if (!nulls.empty()) sql += nulls == "nullsfirst" ? " nulls first" : " nulls last";
        order.push_back(sql);
      }
    } else if (key == "limit" || key == "offset") {
      // At most 9 digits keeps the value below one billion, so stoi and stol cannot overflow, and
      // a sign can never get through.
      if (value.empty() || value.size() > 9 || !std::all_of(value.begin(), value.end(), ::isdigit)) {
        return "\"" + value + "\" is not a valid " + key;
      }
      // A limit can only lower max_rows: limit=5000 with a maximum of 1000 still gives 1000.
      if (key == "limit") limit = std::min(limit, std::stoi(value));
      else offset = std::stol(value);
    } else {
      // The key names the column and the value is op.operand: level=gte.3 becomes "level" >= $1
      // with "3" bound. A value with no dot is rejected.
      if (!is_identifier(key)) return "failed to parse filter (" + key + ")";
      auto dot = value.find('.');
      auto op = value.substr(0, dot);
      if (dot == std::string::npos) return "failed to parse filter (" + value + ")";
      auto operand = value.substr(dot + 1);
      // `is` takes only null, true or false, spliced as keywords, not bound.
      if (op == "is") {
        if (operand != "null" && operand != "true" && operand != "false") return "failed to parse filter (" + value + ")";
        conditions.push_back(quote_ident(key) + " is " + operand);
        continue;
      }
      auto it = kOperators.find(op);
      if (it == kOperators.end()) return "failed to parse filter (" + value + ")";
      // The placeholder number is the params size after the push, so numbering stays contiguous.
      // The operand is bound as text and typed by PostgreSQL from the comparison.
      out.params.emplace_back(operand);
      conditions.push_back(quote_ident(key) + " " + it->second + " $" + std::to_string(out.params.size()));
    }
  }
  std::string sql = "select " + join(columns, ", ") + " from public." + quote_ident(table);
  if (!conditions.empty()) sql += " where " + join(conditions, " and ");
  if (!order.empty()) sql += " order by " + join(order, ", ");
  sql += " limit " + std::to_string(limit) + " offset " + std::to_string(offset);
  // The outer select always returns one row: the rows as a JSON array (or '[]') and their count,
  // which table uses for Content-Range.
  out.sql = "select coalesce(jsonb_agg(t), '[]'::jsonb)::text, count(*) from (" + sql + ") as t";
  return out;
}

// set_config with true as its third argument scopes each setting to the current transaction. The
// role and claims end at commit or rollback instead of staying on the pooled connection, so this
// must run inside an open Transaction.
void set_caller(PGconn* conn, const Caller& caller, const std::string& method, const std::string& path) {
  exec(conn,
       "select set_config('role', $1, true), set_config('request.jwt.claims', $2, true), "
       "set_config('request.method', $3, true), set_config('request.path', $4, true), "
       "set_config('statement_timeout', $5, true)",
       {caller.role, caller.claims.dump(), method, path, std::to_string(limits::kCallerStatementTimeout.count())});
}

// Returns cached signatures unless refresh is set. The lock is released while the catalog query
// runs, so other threads are not held on the database. An empty result is cached too, until a
// refresh replaces it.
std::vector<FunctionSignature> RestService::lookup(PGconn* conn, const std::string& name, bool refresh) {
  {
    std::lock_guard lock(cache_mutex_);
    auto it = cache_.find(name);
    if (!refresh && it != cache_.end()) return it->second;
  }
  // Only functions in `public` that take IN arguments are callable, as the schema cache offers them.
  auto result = exec(conn, R"SQL(
    select quote_ident(n.nspname) || '.' || quote_ident(p.proname), p.pronargs - p.pronargdefaults,
           p.proretset, p.prorettype = 'void'::regtype, p.provolatile in ('s', 'i'),
           coalesce((select json_agg(json_build_object('name', a.name, 'type', format_type(a.type, null),
                                                       'category', t.typcategory) order by a.ord)
                     from unnest(p.proargtypes::oid[], (coalesce(p.proargnames, array[]::text[]))[1:p.pronargs])
                          with ordinality as a(type, name, ord)
                     join pg_type t on t.oid = a.type), '[]')::text
    from pg_proc p join pg_namespace n on n.oid = p.pronamespace
    where n.nspname = 'public' and p.proname = $1 and p.prokind = 'f' and p.proargmodes is null
    order by p.pronargs desc)SQL",
                     {name});
  std::vector<FunctionSignature> signatures;
  for (int row = 0; row < PQntuples(result.get()); ++row) {
    FunctionSignature s;
    s.qualified_name = PQgetvalue(result.get(), row, 0);
    // pronargs minus pronargdefaults, the count of leading arguments that must be given.
    s.required = std::stoi(PQgetvalue(result.get(), row, 1));
    s.returns_set = std::string(PQgetvalue(result.get(), row, 2)) == "t";
    s.returns_void = std::string(PQgetvalue(result.get(), row, 3)) == "t";
    s.read_only = std::string(PQgetvalue(result.get(), row, 4)) == "t";
    // Unnamed arguments get an empty name, and a missing or empty category falls back to 'S'.
    for (const auto& a : json::parse(PQgetvalue(result.get(), row, 5))) {
      auto category = a.value("category", "S");
      s.arguments.push_back({a["name"].is_string() ? a["name"].get<std::string>() : "", a["type"].get<std::string>(),
                             category.empty() ? 'S' : category[0]});
    }
    signatures.push_back(std::move(s));
  }
  std::lock_guard lock(cache_mutex_);
  cache_[name] = signatures;
  return signatures;
}

// GET takes its arguments from the query string and any other method from a JSON object body,
// where an empty body means no arguments. The call runs in the caller's role and answers 204 for
// void functions, or 200 with the JSON result.
Response RestService::rpc(const std::string& name, const Request& request, const Caller& caller) {
  json body;
  if (request.method == "GET") {
    body = json::object();
    // Every query value becomes a JSON string, so ?n=5 binds "\"5\"", which the scalar cast in
    // build_call_sql unwraps to 5.
    for (const auto& [k, v] : request.query) body[k] = v;
  } else {
    auto input = request.body.empty() ? JsonInput{json::object()} : read_json(request.body);
    if (input.fault == JsonFault::TooDeep) return postgrest_error(400, "PGRST102", json_fault_text(input.fault));
    if (!input.ok()) return postgrest_error(400, "PGRST102", "Empty or invalid json");
    body = std::move(input.value);
    if (!body.is_object()) return postgrest_error(400, "PGRST102", "the body must be a JSON object of named arguments");
  }
  if (body.size() > limits::kMaxFunctionArguments) return postgrest_error(400, "PGRST102", "too many arguments");
  std::vector<std::string> keys;
  std::vector<std::optional<std::string>> params;
  for (const auto& [key, value] : body.items()) keys.push_back(key);

  auto lease = pool_.acquire();
  PGconn* conn = lease.get();
  // Tries the cache first and refreshes only when nothing matches, so newly created functions are
  // found without a catalog query on every request.
  auto signature = pick_overload(lookup(conn, name, false), keys);
  if (!signature) signature = pick_overload(lookup(conn, name, true), keys);
  if (!signature) {
    auto sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    return postgrest_error(404, "PGRST202",
                           "Could not find the function public." + name + "(" + join(sorted, ", ") + ") in the schema cache",
                           "Searched for the function public." + name + " with parameters " + join(sorted, ", ") +
                               " or with a single unnamed json/jsonb parameter, but no matches were found in the schema cache.");
  }
  if (request.method == "GET" && !signature->read_only) {
    // A GET must not change data: only functions declared STABLE or IMMUTABLE answer it.
    return postgrest_error(405, "PGRST101",
                           "public." + name + " is not declared STABLE or IMMUTABLE, so it can only be called with POST");
  }
  // params and used are filtered and ordered identically by signature, which keeps params aligned
  // with the $n placeholders build_call_sql numbers; keys, in body order, are not used for this.
  for (const auto& argument : signature->arguments) {
    if (body.contains(argument.name)) params.emplace_back(body[argument.name].dump());
  }
  std::vector<std::string> used;
  for (const auto& argument : signature->arguments) {
    if (body.contains(argument.name)) used.push_back(argument.name);
  }
  try {
    Transaction tx(conn);
    // Read-only calls also run in a read-only transaction, as a second guard.
    if (request.method == "GET") exec(conn, "set transaction read only");
    // SET TRANSACTION must come before any other query in the transaction, so set_caller's select
    // has to follow it.
    set_caller(conn, caller, request.method, request.path);
    auto result = exec(conn, build_call_sql(*signature, used), params);
    tx.commit();
    if (signature->returns_void) return empty_response(204);
    auto value = scalar(result);
    // A null result yields the body null.
    return Response{200, "application/json", {}, value ? *value : "null"};
  } catch (const DbException& e) {
    return db_error_response(e.error(), caller.authenticated());
  }
}

// The query is parsed before a connection is taken, so malformed input costs no database work. The
// existence check runs before set_caller, so the 404 does not depend on the caller's privileges.
Response RestService::table(const std::string& name, const Request& request, const Caller& caller) {
  auto query = build_table_query(name, request.query, limits::kMaxTableRows);
  if (auto* message = std::get_if<std::string>(&query)) return postgrest_error(400, "PGRST100", *message);
  auto& table_query = std::get<TableQuery>(query);
  auto lease = pool_.acquire();
  PGconn* conn = lease.get();
  auto exists = scalar(exec(conn,
                            "select 1 from pg_class c join pg_namespace n on n.oid = c.relnamespace "
                            "where n.nspname = 'public' and c.relname = $1 and c.relkind in ('r', 'v', 'm', 'p', 'f')",
                            {name}));
  if (!exists) {
    return postgrest_error(404, "PGRST205", "Could not find the table 'public." + name + "' in the schema cache");
  }
  try {
    Transaction tx(conn);
    set_caller(conn, caller, request.method, request.path);
    auto result = exec(conn, table_query.sql, table_query.params);
    tx.commit();
    // The coalesced aggregate always yields one non-null value, so scalar has one to dereference.
    Response r{200, "application/json", {}, *scalar(result)};
    long rows = std::stol(PQgetvalue(result.get(), 0, 1));
    r.headers.emplace_back("Content-Range", rows == 0 ? "*/*" : "0-" + std::to_string(rows - 1) + "/*");
    // HEAD runs the same query and keeps the headers, but sends no body.
    if (request.method == "HEAD") r.body.clear();
    return r;
  } catch (const DbException& e) {
    return db_error_response(e.error(), caller.authenticated());
  }
}

}  // namespace gw
