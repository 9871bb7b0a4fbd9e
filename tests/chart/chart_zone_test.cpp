#include "chart/chart_zone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "chart/chart_curves.h"
#include "chart/chart_model.h"
#include "chart/chart_zone_file.h"
#include "chart/chart_zone_stats.h"
#include "comfort/pmv.h"
#include "engine/dew_point.h"
#include "engine/solved_state.h"
#include "engine/total_pressure.h"

namespace vaporin::chart {
namespace {

class ZoneTest : public ::testing::Test {
 protected:
  void SetUp() override { InitializeMoistAir(s); }
  ZoneValues AtRh(double db, double rh) { return ValuesAt(s, db, HumidityAtRelative(s, db, rh)); }
  const Zone& Builtin(const std::string& name) {
    for (const Zone& z : BuiltinZones().zones)
      if (z.Name() == name) return z;
    throw std::runtime_error("no zone " + name);
  }
  MoistAirState s{};
};

TEST_F(ZoneTest, BuiltInEnvelopesHoldTheirPublishedLimits) {
  const ZoneSet& set = BuiltinZones();
  ASSERT_EQ(set.zones.size(), 7u);
  EXPECT_NE(set.source.find("5th edition (2021)"), std::string::npos);
  EXPECT_NE(set.source.find("55-2020"), std::string::npos);
  struct Case {
    const char* zone;
    double db, x;
    bool inside;
  };
  const double dp15 = SaturationHumidity(s, 15), dpm9 = SaturationHumidity(s, -9);
  const double dpm12 = SaturationHumidity(s, -12), dp17 = SaturationHumidity(s, 17);
  const Case cases[] = {
      {"TC 9.9 推奨", 22, 0.008, true},
      {"TC 9.9 推奨", 18, 0.008, true},        // on the DB edge
      {"TC 9.9 推奨", 17.99, 0.008, false},
      {"TC 9.9 推奨", 22, dp15, true},         // on the dew-point edge: inside
      {"TC 9.9 推奨", 22, dp15 * 1.001, false},
      {"TC 9.9 推奨", 20, dpm9, true},
      {"TC 9.9 推奨", 20, dpm9 * 0.999, false},
      {"TC 9.9 推奨", 18.5, HumidityAtRelative(s, 18.5, 70) * 1.001, false},  // the RH cap
      // A1's lower edge: the dew point at 15 degC, 8 % RH at 32 degC.
      {"TC 9.9 A1", 15, dpm12, true},
      {"TC 9.9 A1", 15, dpm12 * 0.999, false},
      {"TC 9.9 A1", 32, HumidityAtRelative(s, 32, 8) * 1.001, true},
      {"TC 9.9 A1", 32, HumidityAtRelative(s, 32, 8) * 0.999, false},
      {"TC 9.9 A1", 25, dp17, true},
      {"TC 9.9 A1", 20, dp17, false},  // 17 degC DP at 20 degC is above 80 %
      {"TC 9.9 A4", 44, 0.018, true},
      {"TC 9.9 A2", 44, 0.018, false},
      {"快適域 夏 (0.5 clo)", 26, 0.010, true},
      {"快適域 夏 (0.5 clo)", 26, 0.013, false},
      {"快適域 冬 (1.0 clo)", 21, 0.006, true},
      {"快適域 冬 (1.0 clo)", 27, 0.006, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Builtin(c.zone).Contains(ValuesAt(s, c.db, c.x)), c.inside)
        << c.zone << " at " << c.db << " degC, " << c.x;
}

// A polygon is straight in its own two quantities: on the chart its edges
// follow the curves of those quantities, and each corner lands where the
// engine's relations give its two values. (A wet-bulb edge is drawn on the
// chart's wet-bulb line, which the engine's wet-bulb solve meets to within
// 0.02 degC.)
TEST_F(ZoneTest, PolygonCornersAndEdgesLieOnTheirQuantities) {
  using Q = ZoneQuantity;
  struct Case {
    Q a, b;
    std::vector<std::array<double, 2>> points;
  };
  const Case cases[] = {
      {Q::kDryBulb, Q::kRelativeHumidity, {{20, 30}, {26, 30}, {26, 60}, {20, 60}}},
      {Q::kHumidity, Q::kEnthalpy, {{0.006, 40}, {0.010, 45}, {0.008, 60}}},
      {Q::kRelativeHumidity, Q::kWetBulb, {{40, 15}, {60, 15}, {60, 20}, {40, 20}}},
      {Q::kWetBulb, Q::kDryBulb, {{15, 20}, {18, 25}, {15, 28}}},
  };
  for (const Case& c : cases) {
    const Zone zone = Zone::Polygon("z", c.a, c.b, c.points, s);
    const Polyline& outline = zone.Outline();
    ASSERT_EQ(outline.size(), c.points.size() * 24 + 1);
    const bool wetBulb = c.a == Q::kWetBulb || c.b == Q::kWetBulb;
    const auto tolerance = [&](Q q, double v) {
      return q == Q::kWetBulb ? 0.02 : 1e-6 * std::abs(v) + 1e-9;
    };
    for (std::size_t i = 0; i < c.points.size(); ++i) {
      const ChartPoint corner = outline[i * 24];
      const ZoneValues v = ValuesAt(s, corner.db, corner.x);
      EXPECT_NEAR(v[static_cast<int>(c.a)], c.points[i][0], tolerance(c.a, c.points[i][0]))
          << ZoneQuantityName(c.a) << ZoneQuantityName(c.b) << " corner " << i;
      EXPECT_NEAR(v[static_cast<int>(c.b)], c.points[i][1], tolerance(c.b, c.points[i][1]))
          << ZoneQuantityName(c.a) << ZoneQuantityName(c.b) << " corner " << i;
      if (!wetBulb) {
        EXPECT_TRUE(zone.Contains(v)) << "a corner is on the edge, so inside";
      }
    }
  }
  // The 60 % edge of the first is the 60 % curve, not a straight chord.
  const Zone room = Zone::Polygon("room", Q::kDryBulb, Q::kRelativeHumidity, cases[0].points, s);
  const ChartPoint mid = room.Outline()[2 * 24 + 12];  // half way from 26 to 20 degC at 60 %
  EXPECT_NEAR(mid.db, 23, 1e-12);
  EXPECT_NEAR(mid.x, HumidityAtRelative(s, 23, 60), 1e-15);
  const double chord = 0.5 * (HumidityAtRelative(s, 26, 60) + HumidityAtRelative(s, 20, 60));
  EXPECT_GT(chord - mid.x, 1e-5);
}

// The chart's dew point is the engine's, to the bit: the state's mark
// carries it, and a zone's dew-point limit holds a state whose engine dew
// point is on it. Below 760 mmHg water boils under 100 degC, where the
// saturation humidity turns negative: a dew point is still found there.
TEST_F(ZoneTest, DewPointsAreTheEnginesAtEveryPressure) {
  for (double kPa : {101.325, 84.5, 40.0}) {
    SCOPED_TRACE(kPa);
    MoistAirState high{};
    InitializeMoistAir(high, MmHgOfKPa(kPa));
    for (double dp : {-20.0, 0.0, 15.0, 30.0}) {
      const double x = SaturationHumidity(high, dp);
      const double mark = MarkOf(SolveEntry(high, 2, dp + 5, x, nullptr, {})).dp;
      EXPECT_EQ(mark, DewPointOf(high, x)) << dp;
      EXPECT_NEAR(mark, dp, 1e-9);
      const Zone zone = Zone::Limits(
          "dp", {{ZoneQuantity::kDryBulb, -60.0, 60.0}, {ZoneQuantity::kDewPoint, std::nullopt, dp}},
          high);
      EXPECT_TRUE(zone.Contains(ValuesAt(high, dp + 5, x))) << dp;
      EXPECT_FALSE(zone.Contains(ValuesAt(high, dp + 5, x + 1e-6))) << dp;
    }
    // The room state of the chart's figures: X 0.00987.
    EXPECT_EQ(MarkOf(SolveEntry(high, 2, 25, 0.00987, nullptr, {})).dp, DewPointOf(high, 0.00987));
  }
  // Dry air has none.
  EXPECT_EQ(MarkOf(SolveEntry(s, 2, 20, 0, nullptr, {})).dp, -INFINITY);
}

// At a lower pressure the same limits hold more water per kg of dry air:
// a zone added to the chart, or on it when the pressure changes, follows.
TEST_F(ZoneTest, ZonesFollowTheChartsPressure) {
  ChartModel model;
  model.AddZone(Builtin("TC 9.9 推奨"));
  const double top = std::max_element(model.Zones()[0].Outline().begin(),
                                      model.Zones()[0].Outline().end(),
                                      [](auto a, auto b) { return a.x < b.x; })->x;
  model.SetPressure(0.8 * model.Pressure());
  const Zone& thin = model.Zones()[0];
  const double thinTop = std::max_element(thin.Outline().begin(), thin.Outline().end(),
                                          [](auto a, auto b) { return a.x < b.x; })->x;
  EXPECT_NEAR(thinTop / top, 1.0 / 0.8, 0.02);  // 15 degC dew point at 80 % of the pressure
  EXPECT_EQ(thin.Name(), "TC 9.9 推奨");
}

TEST_F(ZoneTest, ZoneFilesGiveClearMessages) {
  using namespace std::string_literals;
  struct Case {
    std::string json;
    const char* message;
  };
  const Case cases[] = {
      {"{\"zones\": [", "JSON の誤り"},
      {"[]", "{\"zones\": [...]} の形ではありません"},
      {R"({"zones": [{"name": "a", "axes": ["DB", "DB"], "points": [[1,2],[3,4],[5,6]]}]})",
       "軸が同じ量です"},
      {R"({"zones": [{"name": "a", "axes": ["DB", "DP"], "points": [[1,2],[3,4],[5,6]]}]})",
       "多角形の軸は"},
      {R"({"zones": [{"name": "a", "axes": ["DB", "Q"], "points": [[1,2],[3,4],[5,6]]}]})",
       "axes の量は"},
      {R"({"zones": [{"name": "a", "axes": ["DB", "RH"], "points": [[20,30],[26,30]]}]})",
       "頂点は 3 つ以上です"},
      {R"({"zones": [{"name": "a", "axes": ["DB", "RH"], "points": [[20,"x"],[26,30],[1,1]]}]})",
       "頂点 は数ではありません"},
      {R"({"zones": [{"name": "a", "limits": {"RH": [20, 60]}}]})", "DB の下限と上限が要ります"},
      {R"({"zones": [{"name": "a", "limits": {"DB": [30, 20]}}]})", "DB の範囲が正しくありません"},
      {R"({"zones": [{"name": "a", "limits": {"DB": [20, 30], "T": [1, 2]}}]})",
       "T は DB, X, RH, H, WB, DP のどれでもありません"},
      {R"({"zones": [{"name": "a", "limits": {"DB": [20, 30]}, "axes": ["DB", "RH"]}]})",
       "どちらか一方"},
      {R"({"zones": [{"name": "a", "axes": ["DB", "WB"], "points": [[20,10],[26,30],[23,12]]}]})",
       "線図の上にない点があります"},  // a wet bulb above the dry bulb
      // A value past its range is named with its zone, its point and the
      // range, not as the arithmetic fault it would cause.
      {R"({"zones": [{"name": "a", "axes": ["DB", "RH"], "points": [[20,30],[1e308,30],[23,60]]}]})",
       "「a」: 2 番目の頂点の DB 1E308 ℃ は −60～100 ℃ の範囲にありません"},
      {R"({"zones": [{"name": "a", "axes": ["X", "H"], "points": [[0.01,40],[0.02,-500],[0.01,60]]}]})",
       "「a」: 2 番目の頂点の H −500.00 kJ/kg は −100～1000 kJ/kg の範囲にありません"},
      {R"({"zones": [{"name": "a", "axes": ["DB", "RH"], "points": [[20,30],[26,130],[23,60]]}]})",
       "「a」: 2 番目の頂点の RH 130.00 % は 0～100 % の範囲にありません"},
      {R"({"zones": [{"name": "a", "limits": {"DB": [-500, 30]}}]})",
       "「a」: 下限の DB −500.00 ℃ は −60～100 ℃ の範囲にありません"},
      {R"({"zones": [{"name": "a", "limits": {"DB": [20, 30], "DP": [null, 1e308]}}]})",
       "「a」: 上限の DP 1E308 ℃ は −60～100 ℃ の範囲にありません"},
      {R"({"zones": [{"name": "a", "axes": ["DB", "RH"], "points": [[20,30],[1e400,30],[23,60]]}]})",
       "JSON の数が大きすぎます"},
      // A doubled key would keep only its last value.
      {R"({"zones": [{"name": "a", "name": "b", "limits": {"DB": [20, 30]}}]})",
       "キー \"name\" が zones[0] に二つあります"},
      {R"({"zones": [{"name": "a", "limits": {"DB": [20, 30], "DB": [10, 12]}}]})",
       "キー \"DB\" が zones[0].limits に二つあります"},
      {R"({"zones": [], "zones": []})", "キー \"zones\" が 最上位 に二つあります"},
      // Files saved in another encoding than UTF-8.
      {"\xFF\xFE{\0}\0"s, "ファイルが UTF-16 です。UTF-8 で保存してください"},
      {"\xEF\xBB\xBF\xEF\xBB\xBF{\"zones\": []}"s, "バイト順マーク（EF BB BF）が二つあります"},
  };
  for (const Case& c : cases) {
    try {
      ReadZones(c.json, "z.json", s);
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const ZoneError& e) {
      const std::string what = e.what();
      EXPECT_EQ(what.rfind("ゾーンのファイル z.json を読めません: ", 0), 0u) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
  }
  const ZoneSet ok = ReadZones(
      R"({"source": "own", "zones": [{"axes": ["DB", "RH"], "points": [[20,30],[26,30],[23,60]],
          "note": "n"}, {"name": "r", "limits": {"DB": [20, 26], "DP": [null, 15]}}]})",
      "z.json", s);
  ASSERT_EQ(ok.zones.size(), 2u);
  EXPECT_EQ(ok.source, "own");
  EXPECT_EQ(ok.zones[0].Name(), "ゾーン 1");
  EXPECT_EQ(ok.zones[0].Note(), "n");
}

// A polygon of `points` points round a room of 20-26 degC and 30-60 % RH.
std::string RoundZone(const std::string& name, std::size_t points) {
  std::string json = R"({"name": ")" + name + R"(", "axes": ["DB", "RH"], "points": [)";
  for (std::size_t k = 0; k < points; ++k) {
    const double a = 2 * M_PI * static_cast<double>(k) / static_cast<double>(points);
    json += (k ? ", [" : "[") + std::to_string(23 + 3 * std::cos(a)) + ", " +
            std::to_string(45 + 15 * std::sin(a)) + "]";
  }
  return json + "]}";
}

// The limits of a zone file are checked before its zones are built, so a
// file of a hundred thousand points (1.7 MB) is refused at once instead of
// keeping the chart busy for minutes; files at the limits are read.
TEST_F(ZoneTest, ZoneFilesPastTheirLimitsAreRefusedUnbuilt) {
  const auto refusal = [&](const std::string& json) {
    try {
      ReadZones(json, "big.json", s);
    } catch (const ZoneError& e) {
      return std::string(e.what());
    }
    return std::string("accepted");
  };
  const auto file = [](const std::vector<std::string>& zones) {
    std::string json = R"({"zones": [)";
    for (std::size_t k = 0; k < zones.size(); ++k) json += (k ? ", " : "") + zones[k];
    return json + "]}";
  };
  const std::string huge = file({RoundZone("huge", 100000)});
  ASSERT_GT(huge.size(), kLargestZoneFile);
  EXPECT_EQ(refusal(huge),
            "ゾーンのファイル big.json を読めません: 大きすぎます。ゾーンのファイルは "
            "1,048,576 バイトまでです");
  EXPECT_EQ(refusal(file({RoundZone("a", 10), RoundZone("many", 1001)})),
            "ゾーンのファイル big.json を読めません: 「many」: 頂点が 1,001 あります。"
            "一つのゾーンの頂点は 1,000 までです");
  std::vector<std::string> full(10, RoundZone("z", 1000));
  EXPECT_EQ(ReadZones(file(full), "big.json", s).zones.size(), 10u);
  full.push_back(RoundZone("last", 3));
  EXPECT_EQ(refusal(file(full)),
            "ゾーンのファイル big.json を読めません: 「last」までの頂点が 10,003 あります。"
            "一つのファイルの頂点は 10,000 までです");
  const std::vector<std::string> crowd(101, R"({"limits": {"DB": [20, 26]}})");
  EXPECT_EQ(refusal(file(crowd)),
            "ゾーンのファイル big.json を読めません: ゾーンが 101 あります。"
            "一つのファイルのゾーンは 100 までです");
}

// A small set of rows checked by hand against a room of 20-26 degC and
// 30-60 % RH: rows on an edge or a corner count once, as inside.
TEST_F(ZoneTest, StatisticsOfAHandMadeTable) {
  const Zone room = Zone::Polygon("room", ZoneQuantity::kDryBulb, ZoneQuantity::kRelativeHumidity,
                                  {{20, 30}, {26, 30}, {26, 60}, {20, 60}}, s);
  const auto row = [&](double db, double rh, int month) {
    DataPoint p;
    p.db = db;
    p.rh = rh;
    p.x = HumidityAtRelative(s, db, rh);
    p.h = static_cast<double>(EnthalpyOf(s, db, p.x));
    p.wb = NAN;  // computed
    p.month = month;
    return p;
  };
  const std::vector<DataPoint> points = {
      row(23, 45, 1),  // inside
      row(20, 40, 1),  // on the 20 degC edge
      row(26, 60, 2),  // on a corner
      row(23, 70, 2),  // above
      row(23, 20, 7),  // below
      row(15, 50, 7),  // colder
      row(30, 50, 0),  // warmer, no month
  };
  const DataStats stats =
      ZoneStatistics({room, Builtin("TC 9.9 推奨")}, points, ValuesOfPoints(s, points), 0.5);
  const ZoneStats& z = stats.zones[0];
  EXPECT_EQ(z.inside.rows, 3u);
  EXPECT_DOUBLE_EQ(z.inside.hours, 1.5);
  EXPECT_EQ(z.above.rows, 1u);
  EXPECT_EQ(z.below.rows, 1u);
  EXPECT_EQ(z.colder.rows, 1u);
  EXPECT_EQ(z.warmer.rows, 1u);
  EXPECT_EQ(z.insideByMonth[0].rows, 2u);
  EXPECT_EQ(z.insideByMonth[1].rows, 1u);
  EXPECT_EQ(stats.all.rows, 7u);
  EXPECT_EQ(stats.byMonth[6].rows, 2u);
  // Every row is in exactly one place for each zone.
  for (const ZoneStats& each : stats.zones)
    EXPECT_EQ(each.inside.rows + each.above.rows + each.below.rows + each.colder.rows +
                  each.warmer.rows,
              points.size());

  const std::string tsv = StatisticsTsv(stats, ',');
  EXPECT_EQ(tsv.substr(0, tsv.find('\n')),
            "ゾーン\t内 (行)\t内 (時間)\t上 湿り (行)\t下 乾き (行)\t低温側 (行)\t高温側 (行)\t内の割合 (%)");
  EXPECT_NE(tsv.find("room\t3\t1,50\t1\t1\t1\t1\t42,86\n"), std::string::npos) << tsv;
  EXPECT_NE(tsv.find("room\t2\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n"), std::string::npos) << tsv;
  const std::string csv = StatisticsCsv(stats);
  EXPECT_NE(csv.find("\"room\",inside,3,1.50\n"), std::string::npos) << csv;
  EXPECT_NE(StatisticsJson(stats).find("\"inside_by_month\""), std::string::npos);
  // Rows of ten minutes: hours in JSON with the CSV's two decimals.
  const DataStats tenMinutes =
      ZoneStatistics({room}, points, ValuesOfPoints(s, points), 1.0 / 6.0);
  const std::string json = StatisticsJson(tenMinutes);
  EXPECT_NE(json.find("\"hours\": 1.17,\n"), std::string::npos) << json;
  EXPECT_NE(json.find("\"hours\": 0.5\n"), std::string::npos) << json;
  EXPECT_NE(StatisticsCsv(tenMinutes).find("\"room\",inside,3,0.50\n"), std::string::npos);
}

// A comfort zone of kind pmv: its edges are where Fanger's vote is -0.5 and
// +0.5, saturation bounds it above; states are judged by the vote itself.
TEST_F(ZoneTest, PmvZoneEdgesLieOnTheVoteLimits) {
  const ZoneSet set = ReadZones(
      R"({"zones": [{"name": "PMV", "kind": "pmv", "met": 1.2, "clo": 0.5, "speed": 0.1}]})",
      "pmv.json", s);
  ASSERT_EQ(set.zones.size(), 1u);
  const Zone& zone = set.zones[0];
  ASSERT_TRUE(zone.PmvParameters());
  // The vote at a chart point, from the engine's vapour pressure of its X.
  const auto vote = [&](const MoistAirState& at, double db, double x, std::optional<double> tr) {
    return comfort::PmvPpd({.airTemperature = db,
                            .radiantTemperature = tr.value_or(db),
                            .airSpeed = 0.1,
                            .vapourPressure = comfort::VapourPressurePaOf(at, x),
                            .met = 1.2,
                            .clo = 0.5})
        .pmv;
  };
  const auto checkEdges = [&](const Zone& z, const MoistAirState& at, std::optional<double> tr) {
    const Polyline& outline = z.Outline();
    ASSERT_GT(outline.size(), 20u);
    int cold = 0, warm = 0;
    for (const ChartPoint& p : outline) {
      const double rh = ValuesAt(at, p.db, p.x)[static_cast<int>(ZoneQuantity::kRelativeHumidity)];
      if (rh > 99.999) continue;  // the saturation part
      const double v = vote(at, p.db, p.x, tr);
      // Solved to 1e-6 K: a few 1e-7 of the vote.
      EXPECT_NEAR(std::fabs(v), 0.5, 1e-5) << p.db << " " << p.x;
      (v < 0 ? cold : warm)++;
    }
    EXPECT_GT(cold, 10);
    EXPECT_GT(warm, 10);
  };
  checkEdges(zone, s, std::nullopt);
  // At 84.5 kPa the same humidity is another vapour pressure.
  MoistAirState high{};
  InitializeMoistAir(high, MmHgOfKPa(84.5));
  checkEdges(zone.At(high), high, std::nullopt);
  const Zone fixedTr = Zone::Pmv("tr 20", {.radiant = 20.0}, s);
  checkEdges(fixedTr, s, 20.0);

  // Either side of the warm edge at X = 0.008, beyond saturation, and the
  // statistics count the zone like any other.
  const double edge = *PmvEdgeDryBulb(s, *zone.PmvParameters(), 0.008, 0.5);
  const double coldEdge = *PmvEdgeDryBulb(s, *zone.PmvParameters(), 0.008, -0.5);
  const struct {
    double db, x;
    ZoneSide side;
  } cases[] = {
      {edge - 0.01, 0.008, ZoneSide::kInside},  {edge + 0.01, 0.008, ZoneSide::kWarmer},
      {coldEdge + 0.01, 0.008, ZoneSide::kInside}, {coldEdge - 0.01, 0.008, ZoneSide::kColder},
      {25.0, 0.0215, ZoneSide::kAbove},  // 107 % RH
  };
  std::vector<DataPoint> points;
  std::vector<ZoneValues> values;
  for (const auto& c : cases) {
    const ZoneValues v = ValuesAt(s, c.db, c.x);
    EXPECT_EQ(zone.SideOf(v), c.side) << c.db << " " << c.x;
    DataPoint p;
    p.db = c.db;
    p.x = c.x;
    points.push_back(p);
    values.push_back(v);
  }
  const DataStats stats = ZoneStatistics({zone}, points, values, 0.5);
  ASSERT_EQ(stats.zones.size(), 1u);
  EXPECT_EQ(stats.zones[0].inside.rows, 2u);
  EXPECT_EQ(stats.zones[0].inside.hours, 1.0);
  EXPECT_EQ(stats.zones[0].warmer.rows, 1u);
  EXPECT_EQ(stats.zones[0].colder.rows, 1u);
  EXPECT_EQ(stats.zones[0].above.rows, 1u);
}

TEST_F(ZoneTest, PmvZoneFileErrors) {
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"zones": [{"name": "a", "kind": "adaptive"}]})",
       "ゾーンのファイル pmv.json を読めません: 「a」: kind は pmv だけです (PMV の快適域)"},
      {R"({"zones": [{"name": "a", "kind": "pmv", "limits": {"DB": [20, 26]}}]})",
       "ゾーンのファイル pmv.json を読めません: 「a」: kind pmv のゾーンに points, axes, limits は書きません"},
      {R"({"zones": [{"name": "a", "kind": "pmv", "met": "x"}]})",
       "ゾーンのファイル pmv.json を読めません: 「a」の met は数ではありません"},
      {R"({"zones": [{"name": "a", "kind": "pmv", "met": 0}]})",
       "ゾーンのファイル pmv.json を読めません: ゾーン「a」: 代謝量は 0 met より大きくなければなりません"},
      {R"({"zones": [{"name": "a", "kind": "pmv", "limit": 0}]})",
       "ゾーンのファイル pmv.json を読めません: ゾーン「a」: PMV の限度は 0 より大きく 3.00 以下にしてください"},
      {R"({"zones": [{"name": "a", "kind": "pmv", "limit": 5}]})",
       "ゾーンのファイル pmv.json を読めません: ゾーン「a」: PMV の限度は 0 より大きく 3.00 以下にしてください"},
      {R"({"zones": [{"name": "a", "kind": "pmv", "tr": 80}]})",
       "ゾーンのファイル pmv.json を読めません: ゾーン「a」: 快適域の平均放射温度 tr は 10.00〜40.00 °C の範囲です"},
  };
  for (const auto& c : cases) {
    try {
      ReadZones(c.json, "pmv.json", s);
      ADD_FAILURE() << c.json;
    } catch (const ZoneError& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.json;
    }
  }
}

}  // namespace
}  // namespace vaporin::chart
