// The content type of an embedded file, chosen by its extension.
#pragma once

#include <string_view>

namespace qm {

std::string_view content_type_for(std::string_view path);

// True when the type is text-like, so the embed tool spends more effort compressing it.
bool is_compressible(std::string_view content_type);

}  // namespace qm
