#include "app/settings_restore.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/app/fake_settings_store.h"

namespace vaporin::app {
namespace {

using testing::FakeSettingsStore;

// Records what the restore does to the window, in order.
class RecordingWindow final : public RestoreTarget {
 public:
  int screenWidth = 1024, screenHeight = 768;
  int outerWidth = 233, outerHeight = 181;
  std::vector<std::string> actions;

  int ScreenWidth() const override { return screenWidth; }
  int ScreenHeight() const override { return screenHeight; }
  int OuterWidth() const override { return outerWidth; }
  int OuterHeight() const override { return outerHeight; }
  void SetTop(int top) override { Add("Top=" + std::to_string(top)); }
  void SetLeft(int left) override { Add("Left=" + std::to_string(left)); }
  void SelectUnitSystem(int index) override { Add("SI=" + std::to_string(index)); }
  void KeepOnTop() override { Add("OnTop"); }

 private:
  void Add(std::string s) { actions.push_back(std::move(s)); }
};

using Values = std::map<QString, QString>;

void Restore(FakeSettingsStore& store, RecordingWindow& window) {
  ApplySettings(LoadSettings(store), window);
}

Values Stored(const QString& top, const QString& left, const QString& width, const QString& height,
              const QString& si = "0", const QString& stayTop = "0") {
  return {{"Top", top},       {"Left", left}, {"Width", width},
          {"Height", height}, {"SI", si},     {"StayTop", stayTop}};
}

Values Without(Values v, const QString& name) {
  v.erase(name);
  return v;
}

struct RestoreCase {
  const char* name;
  std::optional<Values> stored;
  int screenWidth, screenHeight;
  int outerWidth, outerHeight;
  std::vector<std::string> expected;
};

void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.name; }

class RestoreTable : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(RestoreTable, SetsWindowAsStored) {
  const RestoreCase& c = GetParam();
  FakeSettingsStore store;
  store.values = c.stored;
  RecordingWindow window;
  window.screenWidth = c.screenWidth;
  window.screenHeight = c.screenHeight;
  window.outerWidth = c.outerWidth;
  window.outerHeight = c.outerHeight;

  Restore(store, window);

  EXPECT_EQ(window.actions, c.expected);
}

// Screen 1024 x 768 and a stored outer size of 233 x 181 unless stated.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, RestoreTable,
    ::testing::Values(
        // 587 spare pixels either way give 293, not 294.
        RestoreCase{"FirstRunCentredTruncating", std::nullopt, 814, 768, 227,
                    181, {"Top=293", "Left=293", "SI=0"}},
        // Larger than the screen: -81/2 and -27/2 truncate toward zero and
        // the result is not clamped.
        RestoreCase{"FirstRunLargerThanScreenNotClamped", std::nullopt, 200,
                    100, 227, 181, {"Top=-40", "Left=-13", "SI=0"}},
        RestoreCase{"AllStored", Stored("100", "200", "233", "181", "1", "1"),
                    1024, 768, 227, 153,
                    {"Top=100", "Left=200", "SI=1", "OnTop"}},
        RestoreCase{"ExactlyOnRightAndBottomEdge",
                    Stored("587", "791", "233", "181"), 1024, 768, 227, 153,
                    {"Top=587", "Left=791", "SI=0"}},
        RestoreCase{"OnePixelPastEdges", Stored("588", "792", "233", "181"),
                    1024, 768, 227, 153, {"Top=587", "Left=791", "SI=0"}},
        RestoreCase{"SecondScreenRight", Stored("300", "1500", "233", "181"),
                    1024, 768, 227, 153, {"Top=300", "Left=791", "SI=0"}},
        RestoreCase{"SecondScreenBelow", Stored("900", "10", "233", "181"),
                    1024, 768, 227, 153, {"Top=587", "Left=10", "SI=0"}},
        RestoreCase{"NegativeEdgesBecomeZero",
                    Stored("-5", "-20", "233", "181"), 1024, 768, 227, 153,
                    {"Top=0", "Left=0", "SI=0"}},
        RestoreCase{"WiderAndTallerThanScreen",
                    Stored("10", "10", "1200", "900"), 1024, 768, 227, 153,
                    {"Top=0", "Left=0", "SI=0"}},
        // Edge sums beyond the 32-bit range must still clamp correctly.
        RestoreCase{"ExtremeValues",
                    Stored(QString::number(INT_MAX), QString::number(INT_MAX),
                           QString::number(INT_MAX), QString::number(INT_MAX)),
                    1024, 768, 227, 153, {"Top=0", "Left=0", "SI=0"}},
        // A stored size smaller than the window (zero or negative from a
        // damaged file) clamps with the window's own 227 x 153.
        RestoreCase{"NegativeSizeFarOffScreen",
                    Stored("5000", "5000", "-5000", "-5000"), 1024, 768, 227,
                    153, {"Top=615", "Left=797", "SI=0"}},
        RestoreCase{"ZeroSizeOnTheEdge", Stored("768", "1024", "0", "0"), 1024,
                    768, 227, 153, {"Top=615", "Left=797", "SI=0"}},
        RestoreCase{"SizeSmallerThanWindow", Stored("767", "1023", "1", "1"),
                    1024, 768, 227, 153, {"Top=615", "Left=797", "SI=0"}},
        RestoreCase{"NegativeSizeOnScreenStays",
                    Stored("10", "20", "-5000", "-5000"), 1024, 768, 227, 153,
                    {"Top=10", "Left=20", "SI=0"}},
        RestoreCase{"UnitTwoIsInchPound",
                    Stored("1", "2", "233", "181", "2"), 1024, 768, 227, 153,
                    {"Top=1", "Left=2", "SI=2"}},
        RestoreCase{"UnitThreeIsConventional",
                    Stored("1", "2", "233", "181", "3"), 1024, 768, 227, 153,
                    {"Top=1", "Left=2", "SI=0"}},
        RestoreCase{"UnitMinusOneIsConventional",
                    Stored("1", "2", "233", "181", "-1"), 1024, 768, 227, 153,
                    {"Top=1", "Left=2", "SI=0"}},
        RestoreCase{"UnitTextIsConventional",
                    Stored("1", "2", "233", "181", "SI", "1"), 1024, 768, 227,
                    153, {"Top=1", "Left=2", "SI=0", "OnTop"}},
        // A failing position read keeps the form's own position and skips the
        // unit read, even though "SI" = 1 is stored; "StayTop" still counts.
        RestoreCase{"TopMissing",
                    Without(Stored("1", "2", "233", "181", "1", "1"), "Top"),
                    1024, 768, 227, 153, {"SI=0", "OnTop"}},
        RestoreCase{"HeightNotInteger",
                    Stored("1", "2", "233", "tall", "1", "0"), 1024, 768, 227,
                    153, {"SI=0"}},
        RestoreCase{"StayTopFiveIsOn",
                    Stored("1", "2", "233", "181", "1", "5"), 1024, 768, 227,
                    153, {"Top=1", "Left=2", "SI=1", "OnTop"}},
        RestoreCase{"StayTopMissing",
                    Without(Stored("1", "2", "233", "181", "1"), "StayTop"),
                    1024, 768, 227, 153, {"Top=1", "Left=2", "SI=1"}},
        RestoreCase{"EmptyStore", Values{}, 1024, 768, 227, 153, {"SI=0"}}),
    [](const ::testing::TestParamInfo<RestoreCase>& info) {
      return std::string(info.param.name);
    });
// clang-format on

TEST(Restore, ReadsInFixedOrderAndWritesNothing) {
  FakeSettingsStore store;
  store.values = Stored("1", "2", "233", "181", "1", "1");
  RecordingWindow window;

  Restore(store, window);

  const std::vector<std::string> expected = {"open Software\\Tessaro\\Vaporin",
                                             "read Top",
                                             "read Left",
                                             "read Width",
                                             "read Height",
                                             "read SI",
                                             "read StayTop",
                                             "read Pressure"};
  EXPECT_EQ(store.log, expected);
}

TEST(Restore, FirstRunReadsNothingAndCreatesNoStore) {
  FakeSettingsStore store;
  RecordingWindow window;

  Restore(store, window);

  EXPECT_EQ(store.log, std::vector<std::string>{"open Software\\Tessaro\\Vaporin"});
  EXPECT_FALSE(store.values.has_value());
}

}  // namespace
}  // namespace vaporin::app
