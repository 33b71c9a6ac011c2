/*
 * Reads minisign key and signature text and checks a message against them. Both parsers split the
 * text with lines_of and require an exact line count. They then Base64-decode the payload line,
 * whose first two bytes name the algorithm and the next eight the key id, with the key or
 * signature after them. verify_minisign requires three things: matching key ids, the signature
 * holding over the BLAKE2b-512 digest of the message, and the global signature holding over those
 * signature bytes followed by the trusted comment.
 */
#include "updates/minisign.h"

#include <vector>

#include "lib/crypto.h"

namespace qm {
namespace {

constexpr std::string_view kUntrusted = "untrusted comment: ";
constexpr std::string_view kTrusted = "trusted comment: ";
constexpr std::size_t kMaxLine = 1024;

// Splits text made of lines that each end in "\n" (a final line without it is accepted, as files
// edited by hand often lose it); a "\r" before the "\n" is dropped.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  // A closing "\n" leaves the text empty and ends the loop, so "a\r\nb\n" gives {"a","b"}. A blank
  // line still counts, though: "a\n\n" gives {"a",""}, which fails the exact line counts below.
  while (!text.empty()) {
    const auto end = text.find('\n');
    auto line = text.substr(0, end);
    if (line.ends_with('\r')) {
      line.remove_suffix(1);
    }
    lines.push_back(line);
    if (end == std::string_view::npos) {
      break;
    }
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace

Result<MinisignKey> parse_minisign_key(std::string_view text) {
  const auto lines = lines_of(text);
  // Exactly two lines are required, so a trailing blank line makes three and is refused. The
  // comment line is capped at kMaxLine characters.
  if (lines.size() != 2 || !lines[0].starts_with(kUntrusted) || lines[0].size() > kMaxLine) {
    return Error{"the public key is not a minisign key file"};
  }
  const auto raw = base64_decode(lines[1]);
  // The payload is two algorithm bytes, eight key-id bytes, then the key; any other length is
  // refused before the copies below index into it.
  if (!raw || raw->size() != 2 + 8 + kEd25519PublicKeyBytes || raw->substr(0, 2) != "Ed") {
    return Error{"the public key is not an Ed25519 minisign key"};
  }
  MinisignKey key;
  std::copy(raw->begin() + 2, raw->begin() + 10, key.key_id.begin());
  key.public_key = raw->substr(10);
  return key;
}

Result<MinisignKey> decode_minisign_key(std::string_view base64_text) {
  const auto text = base64_decode(base64_text);
  if (!text) {
    return Error{"the public key is not base64"};
  }
  return parse_minisign_key(*text);
}

Result<MinisignSignature> parse_minisign_signature(std::string_view text) {
  const auto lines = lines_of(text);
  if (lines.size() != 4 || !lines[0].starts_with(kUntrusted) || !lines[2].starts_with(kTrusted) ||
      lines[0].size() > kMaxLine || lines[2].size() > kMaxLine) {
    return Error{"the signature is not a minisign signature"};
  }
  const auto raw = base64_decode(lines[1]);
  if (!raw || raw->size() != 2 + 8 + kEd25519SignatureBytes) {
    return Error{"the signature is not a minisign signature"};
  }
  if (raw->substr(0, 2) != "ED") {
    // "Ed" signs the raw file: the legacy form, refused.
    return Error{"the signature uses the legacy algorithm"};
  }
  const auto global = base64_decode(lines[3]);
  if (!global || global->size() != kEd25519SignatureBytes) {
    return Error{"the signature is not a minisign signature"};
  }
  MinisignSignature signature;
  std::copy(raw->begin() + 2, raw->begin() + 10, signature.key_id.begin());
  signature.signature = raw->substr(10);
  signature.trusted_comment = std::string(lines[2].substr(kTrusted.size()));
  signature.global_signature = *global;
  return signature;
}

Status verify_minisign(const MinisignKey& key, const MinisignSignature& signature,
                       std::string_view message) {
  if (signature.key_id != key.key_id) {
    return Error{"signed by key " + minisign_key_id_text(signature.key_id) + ", not the key " +
                 minisign_key_id_text(key.key_id) + " of this channel"};
  }
  const auto digest = blake2b512(message);
  const std::string_view prehashed(reinterpret_cast<const char*>(digest.data()), digest.size());
  if (!ed25519_verify(signature.signature, prehashed, key.public_key)) {
    return Error{"the signature does not match"};
  }
  // Signing the signature together with the comment ties the trusted comment, and the version it
  // names, to this very signature.
  if (!ed25519_verify(signature.global_signature, signature.signature + signature.trusted_comment,
                      key.public_key)) {
    return Error{"the trusted comment is not signed"};
  }
  return ok_status();
}

std::string minisign_key_id_text(const std::array<std::uint8_t, 8>& key_id) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  // Bytes are printed last first, so a key id stored as 01 02 … 08 prints as "0807060504030201".
  for (auto it = key_id.rbegin(); it != key_id.rend(); ++it) {
    out.push_back(kDigits[*it >> 4U]);
    out.push_back(kDigits[*it & 0xfU]);
  }
  return out;
}

}  // namespace qm
