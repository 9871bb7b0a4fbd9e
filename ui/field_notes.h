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

#include "engine/moist_air.h"
#include "engine/solve_control.h"

class QLineEdit;

namespace vaporin::ui {

// The colour of a marked field's text.
inline constexpr unsigned kWarningTextRgb = 0xC00000;

class FieldNotes {
 public:
  explicit FieldNotes(const std::array<QLineEdit*, 6>& fields) : fields_(fields) {}

  // Marks the fields of a solved state: the reasons it is not real air, and
  // for a scan that met no trial every field but the entered pair's two.
  void MarkResult(const MoistAirState& state, SolveOutcome outcome, std::int32_t pairCode);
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
