// One line inside the window, over the credit line, for what the window has
// to say without a box: the progress of a long calculation with how to stop
// it, or a short note (three values typed where two calculate). Hidden
// otherwise, so that the window looks as it always does.
#pragma once

#include <QLabel>
#include <QString>

class QTimer;

namespace vaporin::ui {

class StatusLine final : public QLabel {
  Q_OBJECT

 public:
  // Lies over `covered` (the credit line), the same place and size.
  StatusLine(QWidget* parent, const QRect& covered);

  // Shows `text` until Hide.
  void ShowFixed(const QString& text);
  // Shows `text` for a few seconds, or until Hide or the next text.
  void ShowNote(const QString& text);
  void Hide();

 private:
  QTimer* expiry_;
};

// The note for more than two typed values.
inline constexpr char kTwoValuesOnly[] = "Enter only two values";

}  // namespace vaporin::ui
