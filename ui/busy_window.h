// The window while a calculation runs: input is held back (not queued), Esc
// asks for a cancel, and past 150 ms a wait cursor, the share done in the
// title and in the window's status line ("Esc で中止"), and the fields and
// buttons that take no input drawn disabled say that the calculator is
// working. A calculation that ends sooner changes nothing that can be seen.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QString>

class QTimer;
class QWidget;

namespace vaporin::ui {

class StatusLine;

class BusyWindow final : public QObject {
  Q_OBJECT

 public:
  // `percent` gives the share done, read on every title update; `line`, when
  // given, shows it inside the window too.
  BusyWindow(QWidget& window, std::function<int()> percent, StatusLine* line = nullptr);
  ~BusyWindow() override;

  // From now on keys and clicks meant for the window are dropped, except
  // clicks on `clickable` (they stay usable) and Esc, which runs `onEscape`.
  void Begin(std::vector<QWidget*> clickable, std::function<void()> onEscape);
  // Input passes again; cursor and title are as they were before Begin.
  void End();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowWorking();
  void UpdateTitle();
  void DimInputs();
  void RestoreInputs();
  bool InWindow(const QObject* object) const;
  bool Clickable(const QWidget* widget) const;

  QWidget& window_;
  std::function<int()> percent_;
  QTimer* delay_;
  QTimer* progress_;
  std::vector<QWidget*> clickable_;
  std::function<void()> onEscape_;
  StatusLine* line_;
  // The widgets drawn disabled, with the palette each had and whether it was
  // its own.
  struct Dimmed {
    QPointer<QWidget> widget;
    QPalette palette;
    bool ownPalette;
  };
  std::vector<Dimmed> dimmed_;
  QString title_;
  bool active_ = false;
  bool shown_ = false;
};

}  // namespace vaporin::ui
