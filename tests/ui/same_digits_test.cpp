// One pressure for one entry: the window at a pressure or an altitude typed
// in SET shows, for every state, the digits vaporin-calc prints with the
// same --pressure or --altitude.
#include <random>

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include "tests/ui/window_fixture.h"

namespace vaporin::testing_support {
namespace {

class SameDigits : public WindowTest {
 protected:
  // Types `text` into the pressure field with the unit `item` and takes it.
  void EnterPressure(int item, const QString& text) {
    Click(controls.Button1);
    auto* unit = ControlNamed<QComboBox>(*form, "PressureUnit");
    auto* value = ControlNamed<QLineEdit>(*form, "PressureValue");
    unit->setCurrentIndex(item);
    value->setFocus(Qt::OtherFocusReason);
    value->selectAll();
    Type(text);
    Press(Qt::Key_Return);
    Click(controls.Button1);
  }
};

// Rows "A,B" of the pair in `header`; the six shown texts of each, as the
// batch prints them with `option`.
std::vector<QStringList> CalcDigits(const QStringList& option, const QString& header,
                                    const std::vector<QStringList>& rows) {
  QString input = header + QLatin1Char('\n');
  for (const QStringList& row : rows) input += row.join(QLatin1Char(',')) + QLatin1Char('\n');
  QProcess calc;
  calc.start(QStringLiteral(VAPORIN_CALC_PATH), QStringList{"--batch", "-"} + option);
  calc.write(input.toUtf8());
  calc.closeWriteChannel();
  EXPECT_TRUE(calc.waitForFinished(60000));
  const QStringList lines =
      QString::fromUtf8(calc.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  std::vector<QStringList> digits;
  for (int k = 1; k < lines.size(); ++k) digits.push_back(lines[k].split(QLatin1Char(',')).mid(2, 6));
  EXPECT_EQ(digits.size(), rows.size()) << calc.readAllStandardError().toStdString();
  return digits;
}

TEST_F(SameDigits, TheWindowAndVaporinCalcShowTheSameDigitsAtOnePressure) {
  Open();
  // Room-range entries with the window's decimals: DB with RH (closed form)
  // and DB with WB (the wet-bulb solver).
  std::mt19937 rng(24);
  std::uniform_real_distribution<double> db(-10.0, 45.0);
  std::uniform_real_distribution<double> share(0.05, 1.0);
  const auto text = [](double v) { return QString::number(v, 'f', 2); };
  std::vector<QStringList> rhRows;
  std::vector<QStringList> wbRows;
  for (int k = 0; k < 100; ++k) rhRows.push_back({text(db(rng)), text(100.0 * share(rng))});
  for (int k = 0; k < 20; ++k) {
    const double d = db(rng);
    wbRows.push_back({text(d), text(d - 8.0 * share(rng))});
  }

  const struct {
    int item;  // of the unit list: kPa, hPa, mmHg, m
    QString typed;
    QStringList option;
  } entries[] = {
      {3, "500", {"--altitude", "500"}},
      {3, "1600", {"--altitude", "1600"}},
      {3, "-250.5", {"--altitude", "-250.5"}},
      {0, "84.5", {"--pressure", "84.5kPa"}},
      {1, "845.123", {"--pressure", "845.123hPa"}},
      {2, "633.8", {"--pressure", "633.8mmHg"}},
  };
  for (const auto& entry : entries) {
    EnterPressure(entry.item, entry.typed);
    for (const auto& [header, rows, second] :
         {std::tuple{QStringLiteral("DB,RH"), &rhRows, 1}, std::tuple{QStringLiteral("DB,WB"), &wbRows, 4}}) {
      const std::vector<QStringList> expected = CalcDigits(entry.option, header, *rows);
      ASSERT_EQ(expected.size(), rows->size());
      int differing = 0;
      for (std::size_t k = 0; k < rows->size(); ++k) {
        QStringList typed(6);
        typed[0] = (*rows)[k][0];
        typed[second] = (*rows)[k][1];
        SetTexts(typed);
        Click(controls.CAL);
        if (Texts() != expected[k]) {
          if (++differing <= 3)
            ADD_FAILURE() << entry.typed.toStdString() << ": " << header.toStdString() << " "
                          << (*rows)[k].join(',').toStdString() << ": window "
                          << Texts().join(' ').toStdString() << ", vaporin-calc "
                          << expected[k].join(' ').toStdString();
        }
      }
      EXPECT_EQ(differing, 0) << entry.typed.toStdString() << " " << header.toStdString();
    }
  }
  EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
}  // namespace vaporin::testing_support
