// What the six fields say beyond their text. A result that is no real state
// of air, or an entry with no solution, is shown as it came but marked: a
// warning text colour, and the reason in Japanese as tooltip and accessible
// description. A text wider than its field shows from its start, its full
// text in the tooltip. An unmarked field whose text fits has neither colour
// nor tooltip.
#pragma once

#include <array>
#include <cstdint>

#include <QString>
#include <QStringList>

#include <vector>

#include "engine/moist_air.h"
#include "text/verdict_text.h"

class QLineEdit;

namespace vaporin::ui {

// The colour of a marked field's text.
inline constexpr unsigned kWarningTextRgb = 0xC00000;

class FieldNotes {
 public:
  explicit FieldNotes(const std::array<QLineEdit*, 6>& fields) : fields_(fields) {}

  // Marks the fields of a solved state with what the engine's verdict says
  // of it (text::VerdictNotes): each note on the fields it concerns.
  void MarkResult(const std::vector<text::VerdictNote>& notes);
  // Marks field `index` as holding no number (a text that is not empty).
  void MarkNotANumber(int index);
  void Clear(int index);
  void ClearAll();
  // The reasons of field `index`, one a line; empty when unmarked.
  QString Reasons(int index) const { return reasons_[index].join(u'\n'); }

  // Scrolls field `index` back to the start of its text and brings its
  // tooltip up to date: for a field that is not being edited.
  void ShowFromStart(int index);
  // Brings the tooltip up to date after the text changed.
  void Refresh(int index);

 private:
  void Add(int index, const QString& reason);
  void Apply(int index);

  std::array<QLineEdit*, 6> fields_;
  std::array<QStringList, 6> reasons_;
};

// Whether `field` is too narrow to show all of its text at once.
bool TextIsCut(const QLineEdit& field);

}  // namespace vaporin::ui
