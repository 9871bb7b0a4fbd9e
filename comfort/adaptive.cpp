#include "comfort/adaptive.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace vaporin::comfort {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ASHRAE 55-2020, 5.4: neutral temperature and applicability [degC].
constexpr double kAshraeSlope = 0.31;
constexpr double kAshraeIntercept = 17.8;
constexpr double kAshraeLowest = 10.0;    // exclusive
constexpr double kAshraeHighest = 33.5;   // exclusive
// EN 16798-1:2019, B.2.2: neutral temperature, running-mean weight and
// applicability [degC].
constexpr double kEnSlope = 0.33;
constexpr double kEnIntercept = 18.8;
constexpr double kEnAlpha = 0.8;
constexpr double kEnLowest = 10.0;
constexpr double kEnHighest = 30.0;
// The standard's start for theta_rm from the seven days before: weights of
// days d-1 ... d-7, over their sum 3.8.
constexpr double kEnStartWeights[7] = {1.0, 0.8, 0.6, 0.5, 0.4, 0.3, 0.2};
constexpr double kEnStartSum = 3.8;

struct Band {
  double below, above;  // K under and over the neutral temperature
};

Band BandOf(AdaptiveClass c) {
  switch (c) {
    case AdaptiveClass::kAshrae80: return {3.5, 3.5};
    case AdaptiveClass::kAshrae90: return {2.5, 2.5};
    case AdaptiveClass::kCategoryI: return {3.0, 2.0};
    case AdaptiveClass::kCategoryII: return {4.0, 3.0};
    case AdaptiveClass::kCategoryIII: return {5.0, 4.0};
  }
  return {0, 0};
}

bool IsAshraeClass(AdaptiveClass c) {
  return c == AdaptiveClass::kAshrae80 || c == AdaptiveClass::kAshrae90;
}

struct Day {
  std::int64_t day;
  double sum = 0;
  int count = 0;
  // Over the day's rows that have an outdoor temperature; NaN for none.
  double Mean() const { return count > 0 ? sum / count : kNaN; }
};

// The outdoor mean for each day, from the daily means before it; NaN where
// the history is short or broken.
std::vector<double> OutdoorMeans(const std::vector<Day>& days, const AdaptiveOptions& o) {
  std::vector<double> means(days.size(), kNaN);
  const auto consecutive = [&](std::size_t i, int back) {
    // Days i-back ... i-1 exist, are consecutive up to day i and have means.
    if (i < static_cast<std::size_t>(back)) return false;
    for (int k = 1; k <= back; ++k) {
      const Day& d = days[i - k];
      if (d.day != days[i].day - k || std::isnan(d.Mean())) return false;
    }
    return true;
  };
  if (o.model == AdaptiveModel::kAshrae55) {
    for (std::size_t i = 0; i < days.size(); ++i) {
      if (!consecutive(i, o.prevailingDays)) continue;
      double sum = 0;
      for (int k = 1; k <= o.prevailingDays; ++k) sum += days[i - k].Mean();
      means[i] = sum / o.prevailingDays;
    }
    return means;
  }
  for (std::size_t i = 0; i < days.size(); ++i) {
    if (i > 0 && !std::isnan(means[i - 1]) && consecutive(i, 1)) {
      means[i] = (1.0 - kEnAlpha) * days[i - 1].Mean() + kEnAlpha * means[i - 1];
    } else if (consecutive(i, 7)) {
      double sum = 0;
      for (int k = 1; k <= 7; ++k) sum += kEnStartWeights[k - 1] * days[i - k].Mean();
      means[i] = sum / kEnStartSum;
    }
  }
  return means;
}

}  // namespace

AdaptiveResult AdaptiveComfort(const std::vector<AdaptiveRow>& rows, const AdaptiveOptions& o) {
  if (IsAshraeClass(o.limits) != (o.model == AdaptiveModel::kAshrae55)) {
    throw std::invalid_argument(o.model == AdaptiveModel::kAshrae55
                                    ? "ASHRAE 55 takes 80 or 90 % acceptability"
                                    : "EN 16798-1 takes category I, II or III");
  }
  if (o.prevailingDays < 7 || o.prevailingDays > 30) {
    throw std::invalid_argument("the prevailing mean takes 7 to 30 days");
  }
  if (!(o.hoursPerRow > 0) || !std::isfinite(o.hoursPerRow)) {
    throw std::invalid_argument("a row must be worth more than 0 hours");
  }

  // Daily means, and each row's day among them.
  std::vector<Day> days;
  std::vector<std::size_t> dayOfRow(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const AdaptiveRow& r = rows[i];
    if (!days.empty() && r.day < days.back().day) {
      throw std::invalid_argument("row " + std::to_string(i + 1) + " is earlier than the row before it");
    }
    if (days.empty() || r.day != days.back().day) days.push_back(Day{r.day});
    Day& d = days.back();
    if (std::isfinite(r.outdoor)) {
      d.sum += r.outdoor;
      ++d.count;
    }
    dayOfRow[i] = days.size() - 1;
  }
  const std::vector<double> means = OutdoorMeans(days, o);

  const bool ashrae = o.model == AdaptiveModel::kAshrae55;
  const Band band = BandOf(o.limits);
  AdaptiveResult result;
  result.hours.resize(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    AdaptiveHour& h = result.hours[i];
    h.outdoorMean = means[dayOfRow[i]];
    h.comfort = h.lower = h.upper = kNaN;
    const double top = rows[i].operative;
    if (!std::isfinite(top)) {
      h.verdict = AdaptiveVerdict::kMissing;
      result.tally.missing += o.hoursPerRow;
      continue;
    }
    if (std::isnan(h.outdoorMean)) {
      h.verdict = AdaptiveVerdict::kNoHistory;
      result.tally.noHistory += o.hoursPerRow;
      continue;
    }
    const double t = h.outdoorMean;
    const bool applicable = ashrae ? (t > kAshraeLowest && t < kAshraeHighest)
                                   : (t >= kEnLowest && t <= kEnHighest);
    h.comfort = ashrae ? kAshraeSlope * t + kAshraeIntercept : kEnSlope * t + kEnIntercept;
    h.lower = h.comfort - band.below;
    h.upper = h.comfort + band.above;
    if (!applicable) {
      h.verdict = AdaptiveVerdict::kNotApplicable;
      result.tally.notApplicable += o.hoursPerRow;
    } else if (top > h.upper) {
      h.verdict = AdaptiveVerdict::kTooWarm;
      result.tally.tooWarm += o.hoursPerRow;
    } else if (top < h.lower) {
      h.verdict = AdaptiveVerdict::kTooCold;
      result.tally.tooCold += o.hoursPerRow;
    } else {
      h.verdict = AdaptiveVerdict::kInside;
      result.tally.inside += o.hoursPerRow;
    }
  }
  return result;
}

}  // namespace vaporin::comfort
