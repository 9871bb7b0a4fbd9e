// The built-in envelopes as limits: every data-centre envelope of the zone
// data, with the limits the chart draws, found by its full or short name.
#include "zones/builtin_zones.h"

#include <cmath>

#include <gtest/gtest.h>

namespace vaporin::zones {
namespace {

TEST(BuiltinZones, TheDataCentreEnvelopesAreTheirLimits) {
  constexpr double kOpen = NAN;
  const struct {
    const char* name;
    LimitRange dryBulb, dewPoint, relativeHumidity;
  } expected[] = {
      {"TC 9.9 recommended", {18, 27}, {-9, 15}, {kOpen, 70}},
      {"TC 9.9 A1", {15, 32}, {-12, 17}, {8, 80}},
      {"TC 9.9 A2", {10, 35}, {-12, 21}, {8, 80}},
      {"TC 9.9 A3", {5, 40}, {-12, 24}, {8, 85}},
      {"TC 9.9 A4", {5, 45}, {-12, 24}, {8, 90}},
  };
  const std::vector<BuiltinEnvelope>& envelopes = BuiltinEnvelopes();
  ASSERT_EQ(envelopes.size(), std::size(expected));
  const auto same = [](const LimitRange& a, const LimitRange& b) {
    const auto eq = [](double x, double y) { return (std::isnan(x) && std::isnan(y)) || x == y; };
    return eq(a.min, b.min) && eq(a.max, b.max);
  };
  for (std::size_t k = 0; k < envelopes.size(); ++k) {
    const BuiltinEnvelope& e = envelopes[k];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(e.name, expected[k].name);
    EXPECT_TRUE(same(e.dryBulb, expected[k].dryBulb));
    EXPECT_TRUE(same(e.dewPoint, expected[k].dewPoint));
    EXPECT_TRUE(same(e.relativeHumidity, expected[k].relativeHumidity));
    EXPECT_TRUE(same(e.humidity, {}));
  }
}

TEST(BuiltinZones, AnEnvelopeIsFoundByItsFullOrShortName) {
  const struct {
    const char* asked;
    const char* found;  // null: none
  } cases[] = {
      {"TC 9.9 A1", "TC 9.9 A1"},
      {"a1", "TC 9.9 A1"},
      {"Recommended", "TC 9.9 recommended"},
      {"tc 9.9 a4", "TC 9.9 A4"},
      {"A5", nullptr},
      {"TC 9.9", nullptr},
      {"", nullptr},
      // A comfort zone is drawn as a polygon: no envelope of limits.
      {"Comfort zone, summer (0.5 clo)", nullptr},
  };
  for (const auto& c : cases) {
    const BuiltinEnvelope* e = BuiltinEnvelopeNamed(c.asked);
    if (!c.found) {
      EXPECT_EQ(e, nullptr) << c.asked;
    } else {
      ASSERT_NE(e, nullptr) << c.asked;
      EXPECT_EQ(e->name, c.found);
    }
  }
  // Every zone is named, the polygons among them.
  const std::vector<std::string> names = BuiltinZoneNames();
  EXPECT_EQ(names.size(), 7u);
  EXPECT_EQ(names.back(), "Comfort zone, winter (1.0 clo)");
}

}  // namespace
}  // namespace vaporin::zones
