// Opens links in the user's default browser and folders in the file manager through GIO: the
// handler's command line is spawned as an argument list, never through a shell.
#pragma once

#include "lib/commands.h"

namespace qm {

class GioLinkOpener : public LinkOpener {
 public:
  bool open_url(const std::string& url) override;
  bool open_folder(const std::filesystem::path& folder) override;
};

}  // namespace qm
