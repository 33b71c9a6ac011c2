/*
 * Hands URLs and folders to the desktop's default handler through GIO. Both paths share one launch
 * helper, which logs any failure to stderr and returns false.
 */
#include "shell/gio_link_opener.h"

#include <gio/gio.h>

#include <cstdio>

namespace qm {
namespace {

bool launch(const char* uri) {
  GError* error = nullptr;
  // The launch context is null, so no display or startup details are passed; the GError is freed
  // after logging.
  const bool launched = g_app_info_launch_default_for_uri(uri, nullptr, &error) != FALSE;
  if (!launched) {
    std::fprintf(stderr, "[desktop] could not open %s: %s\n", uri,
                 error != nullptr ? error->message : "unknown error");
    g_clear_error(&error);
  }
  return launched;
}

}  // namespace

bool GioLinkOpener::open_url(const std::string& url) { return launch(url.c_str()); }

bool GioLinkOpener::open_folder(const std::filesystem::path& folder) {
  // The path is turned into a file URI first. Nothing is launched when that conversion fails.
  gchar* uri = g_filename_to_uri(folder.c_str(), nullptr, nullptr);
  if (uri == nullptr) {
    return false;
  }
  const bool launched = launch(uri);
  g_free(uri);
  return launched;
}

}  // namespace qm
