// The Content Security Policy sent with every served page.
#pragma once

#include <string>
#include <string_view>

#include "policy/origins.h"

namespace qm {

// `ipc_sources` lists the bridge's own scheme and origin when it has any (ours talks through script
// message handlers and needs none).
std::string build_csp(const Origins& origins, std::string_view ipc_sources = {});

}  // namespace qm
