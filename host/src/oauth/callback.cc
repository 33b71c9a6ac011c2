/*
 * Decides whether one raw HTTP request is the sign-in redirect, and builds the reply.
 * read_callback takes the request line and requires GET on the callback path. It then decodes the
 * query into name/value pairs and checks the state with a comparison whose time does not depend on
 * where the bytes differ. Finally it turns an error parameter or a well-formed code into the
 * result. The listener answers with callback_answer, depending on whether a result came back.
 */
#include "oauth/callback.h"

#include <utility>
#include <vector>

#include "policy/url.h"

namespace qm::oauth {
namespace {

bool is_alnum(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Letters, digits, "-" and "_": the URL-safe Base64 alphabet, without padding.
bool is_state_char(char c) { return is_alnum(c) || c == '-' || c == '_'; }

bool is_code_char(char c) { return is_alnum(c) || c == '-' || c == '_' || c == '.' || c == '~'; }

// Form decoding: "+" is a space, "%XY" a byte; a broken escape stays as it was written.
std::string form_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 &&
               hex_value(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2])));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs decode_query(std::string_view query) {
  Pairs pairs;
  while (!query.empty()) {
    const auto amp = query.find('&');
    const auto part = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
    // Empty pieces from "&&" or a trailing "&" are skipped. A piece without "=" becomes a name
    // with an empty value.
    if (part.empty()) {
      continue;
    }
    const auto eq = part.find('=');
    if (eq == std::string_view::npos) {
      pairs.emplace_back(form_decode(part), std::string{});
    } else {
      pairs.emplace_back(form_decode(part.substr(0, eq)), form_decode(part.substr(eq + 1)));
    }
  }
  return pairs;
}

// When a name repeats, the first occurrence wins, so "state=a&state=b" is judged by "a".
const std::string* first(const Pairs& pairs, std::string_view name) {
  for (const auto& [key, value] : pairs) {
    if (key == name) {
      return &value;
    }
  }
  return nullptr;
}

// Cuts to at most `limit` characters without splitting a UTF-8 sequence.
std::string first_characters(const std::string& text, std::size_t limit) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // Bytes of the form 10xxxxxx continue a sequence, so only lead bytes are counted. With a limit
    // of 2, "aéb" (61 C3 A9 62) is cut before 62, which keeps "aé".
    if ((byte & 0xC0U) != 0x80U) {
      if (count == limit) {
        return text.substr(0, i);
      }
      ++count;
    }
  }
  return text;
}

bool same_bytes(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  unsigned char difference = 0;
  // Every byte is visited even after a difference is found, so the time depends only on the
  // length.
  for (std::size_t i = 0; i < a.size(); ++i) {
    difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  }
  return difference == 0;
}

}  // namespace

bool valid_state(std::string_view state) {
  if (state.size() < kStateMin || state.size() > kStateMax) {
    return false;
  }
  for (const char c : state) {
    if (!is_state_char(c)) {
      return false;
    }
  }
  return true;
}

bool request_complete(std::string_view buffer) {
  return buffer.size() >= kHeaderLimit || buffer.find("\r\n\r\n") != std::string_view::npos;
}

std::optional<Result<std::string>> read_callback(std::string_view request,
                                                 std::string_view expected_state) {
  // Only the request line is read. Splitting it on single spaces makes fields[1] the request
  // target.
  auto line = request.substr(0, request.find('\n'));
  if (line.ends_with('\r')) {
    line.remove_suffix(1);
  }
  std::vector<std::string_view> fields;
  while (true) {
    const auto space = line.find(' ');
    fields.push_back(line.substr(0, space));
    if (space == std::string_view::npos) {
      break;
    }
    line = line.substr(space + 1);
  }
  if (fields.size() < 2 || fields[0] != "GET") {
    return std::nullopt;
  }
  // A local origin is prefixed so parse_url sees an absolute URL; the path must then equal
  // kCallbackPath exactly.
  const auto url = parse_url("http://127.0.0.1" + std::string(fields[1]));
  if (!url || url->path != kCallbackPath) {
    return std::nullopt;
  }
  const Pairs pairs = decode_query(url->query.value_or(""));
  const std::string* state = first(pairs, "state");
  // The state is checked before anything else in the query, so a request with a wrong or missing
  // state never ends the sign-in, whatever else it carries.
  if (state == nullptr || !same_bytes(*state, expected_state)) {
    return std::nullopt;
  }
  // An error parameter wins over any code. The text is the description when one is given,
  // otherwise the error itself, cut to kProviderErrorMax characters.
  if (const std::string* error = first(pairs, "error")) {
    const std::string* description = first(pairs, "error_description");
    return Result<std::string>(
        Error{first_characters(description != nullptr ? *description : *error, kProviderErrorMax)});
  }
  const std::string* code = first(pairs, "code");
  if (code == nullptr) {
    return std::nullopt;
  }
  bool well_formed = !code->empty() && code->size() <= kCodeMax;
  for (const char c : *code) {
    well_formed = well_formed && is_code_char(c);
  }
  // A code that is present but malformed ends the sign-in with a failure, unlike a missing code,
  // which is ignored.
  if (!well_formed) {
    return Result<std::string>(Error{"malformed authorization code"});
  }
  return Result<std::string>(*code);
}

std::string_view answer_page() {
  static constexpr std::string_view kPage =
      "<!doctype html><meta charset=utf-8><title>Quillowmeade</title>"
      "<body style=\"font-family:sans-serif;background:#f6eedb;color:#4a2c17;text-align:center;"
      "padding:4rem\"><h1>Quillowmeade</h1>"
      "<p>กลับไปที่เกมได้เลย ปิดหน้านี้ได้</p>"
      "<p>You can return to the game and close this tab.</p></body>";
  return kPage;
}

std::string callback_answer(bool is_callback) {
  const std::string_view body = is_callback ? answer_page() : std::string_view{};
  // The 404 carries Content-Length 0. Connection: close matches the listener closing each
  // connection after one answer.
  std::string answer = is_callback ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n";
  answer += "Content-Type: text/html; charset=utf-8\r\n";
  answer += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  answer += "Cache-Control: no-store\r\nReferrer-Policy: no-referrer\r\nConnection: close\r\n\r\n";
  answer += body;
  return answer;
}

}  // namespace qm::oauth
