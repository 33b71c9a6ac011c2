/*
 * Builds the one configured libcurl handle behind Content and registers the host's shared state
 * objects in a fixed order. Content::build applies the user agent, the timeouts and, for an https
 * content origin, an https-only protocol limit. Content frees the handle on destruction, and each
 * request works on a copy taken from duplicate_handle.
 */
#include "lib/state.h"

#include <curl/curl.h>

namespace qm {

Result<std::shared_ptr<Content>> Content::build(const BuildConstants& constants,
                                                const Origins& origins) {
  // A function-local static makes curl_global_init run once, thread-safely, on the first build. If
  // that call failed, every later build fails too, with no retry.
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!initialised) {
    return Error{"content HTTP client"};
  }
  CURL* handle = curl_easy_init();
  if (handle == nullptr) {
    return Error{"content HTTP client"};
  }
  const bool https_only = origins.content_origin && origins.content_origin->starts_with("https://");
  const std::string user_agent(constants.content_user_agent);
  bool configured =
      curl_easy_setopt(handle, CURLOPT_USERAGENT, user_agent.c_str()) == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS,
                       static_cast<long>(std::chrono::milliseconds(kConnectTimeout).count())) ==
          CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS,
                       static_cast<long>(std::chrono::milliseconds(kRequestTimeout).count())) ==
          CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
  if (configured && https_only) {
    configured = curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https") == CURLE_OK &&
                 curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https") == CURLE_OK;
  }
  // Any failed option frees the handle here, so no half-configured Content is ever built.
  if (!configured) {
    curl_easy_cleanup(handle);
    return Error{"content HTTP client"};
  }
  return std::shared_ptr<Content>(new Content(user_agent, https_only, handle));
}

Content::~Content() { curl_easy_cleanup(static_cast<CURL*>(handle_)); }

// curl_easy_duphandle copies the options already set; the caller must free the copy with
// curl_easy_cleanup, and it is null when the copy fails.
void* Content::duplicate_handle() const { return curl_easy_duphandle(static_cast<CURL*>(handle_)); }

Status register_shared_state(StateRegistry& registry, const BuildConstants& constants,
                             const Origins& origins) {
  registry.manage("Updates", std::make_shared<Updates>());
  auto content = Content::build(constants, origins);
  // When this fails, Updates is already registered and Origins, OAuth and Minimized are not.
  if (!content) {
    return Error{content.error()};
  }
  registry.manage("Content", std::move(content).value());
  registry.manage("Origins", std::make_shared<Origins>(origins));
  registry.manage("OAuth", std::make_shared<OAuth>());
  registry.manage("Minimized", std::make_shared<Minimized>());
  return ok_status();
}

}  // namespace qm
