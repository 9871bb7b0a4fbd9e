#include "comfort/adaptive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace vaporin::comfort {
namespace {

// Hourly rows over `days` days from day 0, the outdoor dry bulb of each day
// from `outdoor(day)`, indoors at `operative`.
template <class Outdoor>
std::vector<AdaptiveRow> Hourly(int days, Outdoor outdoor, double operative) {
  std::vector<AdaptiveRow> rows;
  for (int d = 0; d < days; ++d) {
    for (int h = 0; h < 24; ++h) rows.push_back({d, outdoor(d), operative});
  }
  return rows;
}

TEST(Adaptive, TheOutdoorMeanFollowsEachModelsDefinition) {
  // Ten days at 10 degC, then 20 degC.
  const auto step = [](int d) { return d < 10 ? 10.0 : 20.0; };
  const std::vector<AdaptiveRow> rows = Hourly(20, step, 24.0);
  const struct {
    AdaptiveModel model;
    AdaptiveClass limits;
    int day;
    double mean;
  } cases[] = {
      // ASHRAE 55: the plain mean of the 7 days before.
      {AdaptiveModel::kAshrae55, AdaptiveClass::kAshrae80, 7, 10.0},
      {AdaptiveModel::kAshrae55, AdaptiveClass::kAshrae80, 10, 10.0},
      {AdaptiveModel::kAshrae55, AdaptiveClass::kAshrae80, 12, (5 * 10.0 + 2 * 20.0) / 7},
      {AdaptiveModel::kAshrae55, AdaptiveClass::kAshrae80, 17, 20.0},
      // EN 16798-1: the running mean with alpha 0.8, started from the
      // standard's weighted seven-day mean.
      {AdaptiveModel::kEn16798, AdaptiveClass::kCategoryII, 7, 10.0},
      {AdaptiveModel::kEn16798, AdaptiveClass::kCategoryII, 10, 10.0},
      {AdaptiveModel::kEn16798, AdaptiveClass::kCategoryII, 11, 12.0},
      {AdaptiveModel::kEn16798, AdaptiveClass::kCategoryII, 12, 13.6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "model " << static_cast<int>(c.model) << " day " << c.day);
    const AdaptiveResult r = AdaptiveComfort(rows, {.model = c.model, .limits = c.limits});
    EXPECT_NEAR(r.hours[static_cast<std::size_t>(c.day) * 24 + 13].outdoorMean, c.mean, 1e-12);
  }
  // Before seven days of history there is no mean.
  const AdaptiveResult r = AdaptiveComfort(rows, {});
  EXPECT_EQ(r.hours[6 * 24 + 23].verdict, AdaptiveVerdict::kNoHistory);
  EXPECT_TRUE(std::isnan(r.hours[6 * 24 + 23].outdoorMean));
  EXPECT_DOUBLE_EQ(r.tally.noHistory, 7 * 24);
}

TEST(Adaptive, TheLimitsOfEachClassAtAKnownMean) {
  // A month at a steady 20 degC outdoors: t_pma = theta_rm = 20.
  const auto steady = [](int) { return 20.0; };
  const struct {
    AdaptiveModel model;
    AdaptiveClass limits;
    double comfort, lower, upper;
  } cases[] = {
      {AdaptiveModel::kAshrae55, AdaptiveClass::kAshrae80, 24.0, 20.5, 27.5},
      {AdaptiveModel::kAshrae55, AdaptiveClass::kAshrae90, 24.0, 21.5, 26.5},
      {AdaptiveModel::kEn16798, AdaptiveClass::kCategoryI, 25.4, 22.4, 27.4},
      {AdaptiveModel::kEn16798, AdaptiveClass::kCategoryII, 25.4, 21.4, 28.4},
      {AdaptiveModel::kEn16798, AdaptiveClass::kCategoryIII, 25.4, 20.4, 29.4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.limits));
    // Indoors just inside, just above and just below the band, a day each.
    std::vector<AdaptiveRow> rows = Hourly(10, steady, c.upper - 0.001);
    for (int h = 0; h < 24; ++h) rows.push_back({10, 20.0, c.upper + 0.01});
    for (int h = 0; h < 24; ++h) rows.push_back({11, 20.0, c.lower - 0.01});
    for (int h = 0; h < 48; ++h) rows.push_back({12, 20.0, c.lower + 0.001});
    const AdaptiveResult r =
        AdaptiveComfort(rows, {.model = c.model, .limits = c.limits, .hoursPerRow = 0.5});
    const AdaptiveHour& h = r.hours[8 * 24];
    EXPECT_NEAR(h.comfort, c.comfort, 1e-12);
    EXPECT_NEAR(h.lower, c.lower, 1e-12);
    EXPECT_NEAR(h.upper, c.upper, 1e-12);
    EXPECT_EQ(h.verdict, AdaptiveVerdict::kInside);
    // Half-hour rows: 3 days inside (days 7 to 9), then 24 half hours of
    // each fault, then 48 half hours just above the lower limit.
    EXPECT_DOUBLE_EQ(r.tally.inside, 3 * 12 + 24);
    EXPECT_DOUBLE_EQ(r.tally.tooWarm, 12);
    EXPECT_DOUBLE_EQ(r.tally.tooCold, 12);
    EXPECT_DOUBLE_EQ(r.tally.noHistory, 7 * 12);
  }
}

TEST(Adaptive, HistoryBreaksAtAMissingDayAndOutsideItsRangeNoVerdict) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Day 8 has no rows: days 9 to 15 lack a full week before them.
  std::vector<AdaptiveRow> rows;
  for (int d = 0; d < 20; ++d) {
    if (d != 8) rows.push_back({d, 20.0, 24.0});
  }
  const AdaptiveResult gap = AdaptiveComfort(rows, {});
  EXPECT_EQ(gap.hours[7].verdict, AdaptiveVerdict::kInside);  // day 7
  EXPECT_EQ(gap.hours[8].verdict, AdaptiveVerdict::kNoHistory);  // day 9
  EXPECT_EQ(gap.hours[14].verdict, AdaptiveVerdict::kNoHistory);  // day 15
  EXPECT_EQ(gap.hours[15].verdict, AdaptiveVerdict::kInside);  // day 16

  // A cold spell outside ASHRAE 55's range; a missing indoor reading.
  std::vector<AdaptiveRow> cold;
  for (int d = 0; d < 10; ++d) cold.push_back({d, 5.0, 22.0});
  cold.push_back({10, 5.0, nan});
  const AdaptiveResult c = AdaptiveComfort(cold, {});
  EXPECT_EQ(c.hours[8].verdict, AdaptiveVerdict::kNotApplicable);
  EXPECT_EQ(c.hours[10].verdict, AdaptiveVerdict::kMissing);
  EXPECT_DOUBLE_EQ(c.tally.notApplicable, 3);
  EXPECT_DOUBLE_EQ(c.tally.missing, 1);
}

TEST(Adaptive, OptionsAndOrderAreChecked) {
  const std::vector<AdaptiveRow> rows = {{0, 20, 24}, {2, 20, 24}, {1, 20, 24}};
  const struct {
    AdaptiveOptions options;
    const char* message;
  } cases[] = {
      {{.model = AdaptiveModel::kAshrae55, .limits = AdaptiveClass::kCategoryI},
       "ASHRAE 55 takes 80 or 90 % acceptability"},
      {{.model = AdaptiveModel::kEn16798, .limits = AdaptiveClass::kAshrae80},
       "EN 16798-1 takes category I, II or III"},
      {{.prevailingDays = 31}, "the prevailing mean takes 7 to 30 days"},
      {{.hoursPerRow = 0}, "a row must be worth more than 0 hours"},
      {{}, "row 3 is earlier than the row before it"},
  };
  for (const auto& c : cases) {
    try {
      AdaptiveComfort(rows, c.options);
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace vaporin::comfort
