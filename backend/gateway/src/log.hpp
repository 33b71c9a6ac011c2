// The gateway's log (standard error, which the service appends to log/gateway.log). Every line
// is written through LogLine: each value is escaped (controls, DEL, C1, line separators and
// invalid UTF-8 become \n, \xNN or \u{NNNN}; a backslash is doubled) so nothing a client sends can
// start a line of its own or steer a terminal, and the line is written in one piece.
#pragma once
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace gw {

std::string log_escape(std::string_view value);

class LogLine {
 public:
  LogLine() = default;
  LogLine(const LogLine&) = delete;
  LogLine& operator=(const LogLine&) = delete;
  ~LogLine();

  template <typename T>
  LogLine& operator<<(const T& value) {
    if constexpr (std::is_same_v<T, char>) {
      out_ << log_escape(std::string_view(&value, 1));
    } else if constexpr (std::is_arithmetic_v<T>) {
      out_ << value;
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      out_ << log_escape(std::string_view(value));
    } else {
      std::ostringstream text;
      text << value;
      out_ << log_escape(text.str());
    }
    return *this;
  }

 private:
  std::ostringstream out_;
};

// log_line() << "[gateway] " << method << " " << path;  the line ends with the statement.
inline LogLine log_line() { return {}; }

}  // namespace gw
