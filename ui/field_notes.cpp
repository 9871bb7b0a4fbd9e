#include "ui/field_notes.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionFrame>

#include "engine/pair_code.h"
#include "engine/physical_check.h"

namespace vaporin::ui {
namespace {

// QLineEdit keeps this many pixels free on each side inside its contents.
constexpr int kLineEditMargin = 2;

}  // namespace

void FieldNotes::MarkResult(const MoistAirState& state, SolveOutcome outcome,
                            std::int32_t pairCode) {
  const PairTraits* pair = TraitsOf(pairCode);
  if (outcome == SolveOutcome::kAtBound && pair != nullptr) {
    for (int index = 0; index < 6; ++index)
      if (index != pair->first && index != pair->second)
        Add(index, QString::fromUtf8(kNoSolutionText));
  }
  const unsigned reasons = NotPhysicalReasons(state, outcome);
  const struct {
    NotPhysicalReason reason;
    int fields[2];
  } affected[] = {
      {kRelativeHumidityAbove100, {kRH, -1}},
      {kHumidityBelowZero, {kX, -1}},
      {kVolumeNotPositive, {kV, -1}},
      {kWetBulbAboveDryBulb, {kWB, kDB}},
  };
  for (const auto& a : affected) {
    if ((reasons & a.reason) == 0) continue;
    const QString text = QString::fromUtf8(kNotPhysicalHeading) + QStringLiteral("：") +
                         QString::fromUtf8(NotPhysicalText(a.reason));
    for (int index : a.fields)
      if (index >= 0) Add(index, text);
  }
}

void FieldNotes::MarkNotANumber(int index) {
  const QString reason = QStringLiteral("数値として読み取れません");
  if (reasons_[index] == QStringList{reason}) return;
  Clear(index);
  Add(index, reason);
}

void FieldNotes::Add(int index, const QString& reason) {
  if (!reasons_[index].contains(reason)) reasons_[index] << reason;
  Apply(index);
}

void FieldNotes::Clear(int index) {
  if (reasons_[index].isEmpty()) return;
  reasons_[index].clear();
  Apply(index);
}

void FieldNotes::ClearAll() {
  for (int index = 0; index < 6; ++index) Clear(index);
}

void FieldNotes::Apply(int index) {
  QLineEdit* field = fields_[index];
  if (reasons_[index].isEmpty()) {
    // An empty palette takes everything from the parent again.
    field->setPalette(QPalette());
  } else {
    QPalette palette;
    palette.setColor(QPalette::Text, QColor::fromRgb(kWarningTextRgb));
    field->setPalette(palette);
  }
  field->setAccessibleDescription(Reasons(index));
  Refresh(index);
}

void FieldNotes::ShowFromStart(int index) {
  fields_[index]->setCursorPosition(0);
  Refresh(index);
}

void FieldNotes::Refresh(int index) {
  QLineEdit* field = fields_[index];
  QStringList lines;
  if (TextIsCut(*field)) lines << field->text();
  lines << reasons_[index];
  const QString tip = lines.join(u'\n');
  if (field->toolTip() != tip) field->setToolTip(tip);
}

bool TextIsCut(const QLineEdit& field) {
  if (field.text().isEmpty()) return false;
  QStyleOptionFrame option;
  option.initFrom(&field);
  option.lineWidth = field.hasFrame()
                         ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field)
                         : 0;
  QRect room = field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field);
  room = room.marginsRemoved(field.textMargins());
  const int width = room.width() - 2 * kLineEditMargin;
  return QFontMetrics(field.font()).horizontalAdvance(field.text()) > width;
}

}  // namespace vaporin::ui
