// The headless backend that counts the game's sleeps, to tell a sleeping wait from a spinning one.
#pragma once
#include "platform/headless/headless_platform.h"

namespace zubs::testing {

class CountingPlatform : public HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;
  void WaitUntil(int64_t deadline_us) override {
    ++waits;
    HeadlessPlatform::WaitUntil(deadline_us);
  }
  int waits = 0;
};

}  // namespace zubs::testing
