// A group box of exclusive radio items laid out in columns, with a selected
// index: the window's unit-system chooser.
#pragma once

#include <vector>

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace vaporin::ui {

class RadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  RadioGroup(const QString& caption, const QStringList& items, int columns,
             QWidget* parent = nullptr);

  // The selected item, -1 when none.
  int ItemIndex() const;
  // Selects item `index`; emits itemClicked() when the selection changes (never
  // when `index` is already selected or out of range).
  void SetItemIndex(int index);

  // The selected item's button (the group's one focus stop), or null.
  QRadioButton* SelectedButton() const;
  QRadioButton* Button(int index) const;
  int Count() const { return static_cast<int>(buttons_.size()); }

 signals:
  // The selected item changed, by the user or the program.
  void itemClicked();
  // The keyboard focus entered one of the items.
  void itemEntered();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ArrangeButtons();

  QButtonGroup* group_;
  std::vector<QRadioButton*> buttons_;
  int columns_;
};

}  // namespace vaporin::ui
