// Process start: builds the shared state, the window and the bridge, then runs the event loop.
#pragma once

namespace qm {

// Returns only when the last window has closed; aborts with a message when start-up fails.
int run();

}  // namespace qm
