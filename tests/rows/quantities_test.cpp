#include "rows/quantities.h"

#include <gtest/gtest.h>

namespace vaporin::rows {
namespace {

TEST(Quantities, NamesAndHeaders) {
  const struct {
    const char* text;
    std::optional<int> named;
    std::optional<int> header;
  } cases[] = {
      {"DB", 0, 0},          {"rh", 1, 1},        {"x", 2, 2},       {"H", 3, 3},
      {"Wb", 4, 4},          {"v", 5, 5},         {"DB[°C]", {}, 0}, {" rh (%) ", {}, 1},
      {"X [kg/kg']", {}, 2}, {"H[kJ/kg]", {}, 3}, {"DBX", {}, {}},   {"T", {}, {}},
      {"", {}, {}},          {"[°C]", {}, {}},    {"DB]", {}, {}},   {"DB[a][b]", {}, {}},
      {"ｄｂ", {}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QuantityNamed(c.text), c.named) << c.text;
    EXPECT_EQ(QuantityOfHeader(c.text), c.header) << c.text;
  }
}

TEST(Quantities, PairIsFormedLowerIndexFirst) {
  const struct {
    int a;
    double va;
    int b;
    double vb;
    std::int32_t code;
    double first;
    double second;
  } cases[] = {
      {0, 25, 1, 50, 1, 25, 50},  {1, 50, 0, 25, 1, 25, 50},      {5, 0.85, 4, 20, 45, 20, 0.85},
      {3, 12, 4, 17, 34, 12, 17}, {2, 0.01, 1, 50, 12, 50, 0.01},
  };
  for (const auto& c : cases) {
    const EnteredPair pair = FormPair(c.a, c.va, c.b, c.vb);
    EXPECT_EQ(pair.code, c.code);
    EXPECT_EQ(pair.first, c.first);
    EXPECT_EQ(pair.second, c.second);
  }
  EXPECT_EQ(UnitOf(3, false), "kcal/kg");
  EXPECT_EQ(UnitOf(3, true), "kJ/kg");
  EXPECT_EQ(UnitOf(0, true), "°C");
}

}  // namespace
}  // namespace vaporin::rows
