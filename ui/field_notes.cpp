#include "ui/field_notes.h"
#include "platform/words.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionFrame>


namespace vaporin::ui {
namespace {

// QLineEdit keeps this many pixels free on each side inside its contents.
constexpr int kLineEditMargin = 2;

}  // namespace

void FieldNotes::MarkResult(const std::vector<text::VerdictNote>& notes) {
  for (const text::VerdictNote& note : notes) {
    const QString text = QString::fromStdString(note.text);
    for (int index = 0; index < 6; ++index)
      if (note.quantities & (1u << index)) Add(index, text);
  }
}

void FieldNotes::MarkNotANumber(int index) {
  const QString reason = platform::QTr("Not readable as a number");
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
