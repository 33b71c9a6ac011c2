// The release executable has no test seams: links open in the real browser, and standard input is
// never read.
#include "shell/shell.h"

namespace qm {

std::unique_ptr<LinkOpener> make_test_link_opener() { return nullptr; }
void attach_test_hooks(void* /*web_view*/) {}

}  // namespace qm
