#include "cli/progress_bar.h"

#include <gtest/gtest.h>

namespace vaporin::cli {
namespace {

using std::chrono::milliseconds;

struct FakeClock {
  ProgressBar::Clock::time_point now{};
  std::function<ProgressBar::Clock::time_point()> Source() {
    return [this] { return now; };
  }
};

TEST(ProgressBar, RedrawsAtMostEveryTenthOfASecondAndWipesItself) {
  StringSink err;
  FakeClock clock;
  {
    ProgressBar bar(err, 1000, clock.Source());
    clock.now += milliseconds(500);
    bar.Update(100, 250);  // the first update shows at once
    EXPECT_EQ(err.text, "\r100 rows  200 rows/s  [#######.......................] 2 s left\x1b[K");
    err.text.clear();
    clock.now += milliseconds(99);
    bar.Update(150, 300);
    EXPECT_EQ(err.text, "");
    clock.now += milliseconds(1);
    bar.Update(600, 1000);
    EXPECT_EQ(err.text, "\r600 rows  1000 rows/s  [##############################] 0 s left\x1b[K");
    err.text.clear();
  }
  EXPECT_EQ(err.text, "\r\x1b[K");
}

TEST(ProgressBar, UnknownSizeGivesNoBarAndSilenceLeavesNothing) {
  StringSink err;
  FakeClock clock;
  {
    ProgressBar bar(err, 0, clock.Source());
    clock.now += milliseconds(2000);
    bar.Update(50, 4096);
  }
  EXPECT_EQ(err.text, "\r50 rows  25 rows/s\x1b[K\r\x1b[K");
  StringSink quiet;
  { ProgressBar bar(quiet, 1000, clock.Source()); }
  EXPECT_EQ(quiet.text, "");
  // Bytes past the known size (a file that grew) show no bar either.
  StringSink grown;
  {
    ProgressBar bar(grown, 10, clock.Source());
    bar.Update(1, 20);
  }
  EXPECT_EQ(grown.text, "\r1 rows  0 rows/s\x1b[K\r\x1b[K");
}

}  // namespace
}  // namespace vaporin::cli
