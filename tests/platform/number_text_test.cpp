// The QString edge of the number text; the reading and formatting rules
// themselves are tested on the plain C++ core.
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <optional>

namespace vaporin::platform {
namespace {

TEST(NumberTextEdge, ReadsQStringsAsTheCoreDoes) {
  const struct {
    QString text;
    QString separator;
    std::optional<double> expected;
  } cases[] = {
      {QStringLiteral(" 25 "), QStringLiteral("."), 25.0},
      {QStringLiteral("-0,25e1"), QStringLiteral(","), -2.5},
      {QStringLiteral("1,5"), QStringLiteral("."), std::nullopt},
      {QStringLiteral("２５．５"), QStringLiteral("."), 25.5},
      {QStringLiteral("−１\t"), QStringLiteral("."), -1.0},
      {QStringLiteral("\u3000"
                      "25\n"),
       QStringLiteral("."), 25.0},
      {QString(), QStringLiteral("."), std::nullopt},
      // A lone surrogate is no character of a number.
      {QString(QChar(0xD800)) + QStringLiteral("1"), QStringLiteral("."), std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadNumber(c.text, c.separator), c.expected) << c.text.toStdString();
  }
}

TEST(NumberTextEdge, FormatsWithTheGivenSeparator) {
  EXPECT_EQ(FormatFixed(0.125, 2, QStringLiteral(".")), QStringLiteral("0.13"));
  EXPECT_EQ(FormatFixed(1234.5, 2, QStringLiteral(",")), QStringLiteral("1234,50"));
  EXPECT_EQ(FormatFixed(1.5e20, 2, QStringLiteral(",")), QStringLiteral("1,5E20"));
  EXPECT_EQ(FormatFixed(-2.5, 1, QStringLiteral("٫")), QStringLiteral("-2٫5"));
}

TEST(NumberTextEdge, UserSeparatorIsNeverEmpty) { EXPECT_FALSE(UserDecimalSeparator().isEmpty()); }

}  // namespace
}  // namespace vaporin::platform
