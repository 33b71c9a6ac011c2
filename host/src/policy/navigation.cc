#include "policy/navigation.h"

#include "lib/build_constants.h"
#include "policy/url.h"

namespace qm {

bool NavigationRule::allows(std::string_view url) const {
  if (url == "about:blank") {
    return true;
  }
  const auto parsed = parse_url(url);
  if (!parsed || !parsed->has_authority) {
    return false;
  }
  // The embedded files are served only under our own scheme, so an http(s) address with the same
  // host name would reach some other server: it is not the app.
  if (parsed->scheme == kAppScheme && parsed->host == kAppHost && !parsed->port &&
      !parsed->has_userinfo) {
    return true;
  }
  return dev_origin_ && parsed->origin() == *dev_origin_;
}

}  // namespace qm
