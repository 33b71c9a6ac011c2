#include "lib/close_gate.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using Decision = CloseGate::Decision;

TEST(CloseGate, ClosesAtOnceWhenNoPageListens) {
  CloseGate gate;
  EXPECT_EQ(gate.request(false), Decision::kCloseNow);
  EXPECT_FALSE(gate.expired());
}

TEST(CloseGate, TellsThePageOnceAndClosesAfterTheGrace) {
  CloseGate gate;
  EXPECT_EQ(gate.request(true), Decision::kTellPage);
  // a second click on the close button while the page saves
  EXPECT_EQ(gate.request(true), Decision::kKeepHolding);
  EXPECT_EQ(gate.request(false), Decision::kKeepHolding);
  EXPECT_TRUE(gate.expired());
  EXPECT_FALSE(gate.expired());
}

}  // namespace
}  // namespace qm
