// The window's close request, held while the page saves. The page is told once; it closes the window
// itself when its last save is done, and the host closes it anyway after the grace period, so a page that
// hangs or never listened cannot keep the window open.
#pragma once

#include <chrono>

namespace qm {

// The page waits at most 3 s for its last save; the host allows for the reply on top of that.
inline constexpr std::chrono::milliseconds kCloseGrace{5000};

class CloseGate {
 public:
  enum class Decision {
    kCloseNow,    // nobody listens: let the window close
    kTellPage,    // hold the close, tell the page and start the grace period
    kKeepHolding  // the page is already saving: a second request changes nothing
  };

  // A close request of the window (its close button, the window manager, Alt+F4).
  Decision request(bool page_listens) {
    if (pending_) {
      return Decision::kKeepHolding;
    }
    if (!page_listens) {
      return Decision::kCloseNow;
    }
    pending_ = true;
    return Decision::kTellPage;
  }

  // The grace period ended: answers whether the window must still be closed.
  bool expired() {
    const bool was_pending = pending_;
    pending_ = false;
    return was_pending;
  }

 private:
  bool pending_ = false;
};

}  // namespace qm
