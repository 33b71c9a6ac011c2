/*
 * Creates, loads and publishes the release tool's two signing keys, one for content and one for
 * updates. ensure_keys writes both secrets with owner-only permissions and a public.json
 * describing their public halves, unless both secret files exist, and reports whether it made new
 * keys. load_keys reads both back and fails on the first file that is unreadable or does not
 * decode to 64 bytes.
 */
#include "keys.h"

#include <nlohmann/json.hpp>

#include "files.h"
#include "lib/crypto.h"
#include "updates/minisign.h"

namespace qm::release {
namespace {

constexpr auto kSecret = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

Result<KeyPair> read_secret(const std::filesystem::path& file) {
  const auto text = read_file(file);
  // Only the first line is decoded, so the newline ensure_keys appends is ignored; an unreadable
  // file leaves raw empty.
  const auto raw = text ? base64_decode(text->substr(0, text->find('\n'))) : std::nullopt;
  if (!raw || raw->size() != 64) {
    return Error{"not a signing key: " + file.string()};
  }
  // The secret holds the 32-byte seed followed by the public key.
  return KeyPair{raw->substr(32), *raw};
}

}  // namespace

Result<bool> ensure_keys(const std::filesystem::path& folder) {
  const auto content = folder / "content.secret";
  const auto update = folder / "update.secret";
  // New keys are made when either secret is missing, and then both files are written anew.
  if (std::filesystem::exists(content) && std::filesystem::exists(update)) {
    return false;
  }
  const Keys keys{make_key_pair(), make_key_pair()};
  for (const auto& [file, pair] : {std::pair{content, &keys.content}, std::pair{update, &keys.update}}) {
    if (auto written = write_file_atomically(file, base64_encode(pair->secret_key) + "\n", kSecret);
        !written) {
      return Error{written.error()};
    }
  }
  // public.json is written last, with the default readable permissions, after both secrets are in
  // place.
  if (auto written = write_file_atomically(folder / "public.json", public_settings(keys));
      !written) {
    return Error{written.error()};
  }
  return true;
}

Result<Keys> load_keys(const std::filesystem::path& folder) {
  auto content = read_secret(folder / "content.secret");
  if (!content) {
    return Error{content.error()};
  }
  auto update = read_secret(folder / "update.secret");
  if (!update) {
    return Error{update.error()};
  }
  return Keys{std::move(content).value(), std::move(update).value()};
}

std::string public_settings(const Keys& keys) {
  const nlohmann::ordered_json settings{
      {"contentTrustedKey", base64_encode(keys.content.public_key)},
      {"contentKeyId", content_key_id(keys.content.public_key)},
      {"updatePublicKey", minisign_public_key_setting(keys.update)},
      {"updateKeyId", minisign_key_id_text(minisign_key_id(keys.update))},
  };
  // Indented by two spaces with a trailing newline; ordered_json keeps the keys in the order
  // listed.
  return settings.dump(2) + "\n";
}

}  // namespace qm::release
