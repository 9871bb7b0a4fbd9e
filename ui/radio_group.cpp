#include "ui/radio_group.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFontMetrics>
#include <QRadioButton>

namespace vaporin::ui {

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, int columns,
                       QWidget* parent)
    : QGroupBox(caption, parent),
      group_(new QButtonGroup(this)),
      columns_(columns < 1 ? 1 : columns) {
  group_->setExclusive(true);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], this);
    button->installEventFilter(this);
    group_->addButton(button, i);
    buttons_.push_back(button);
  }
  connect(group_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked) emit itemClicked();
  });
  ArrangeButtons();
}

int RadioGroup::ItemIndex() const { return group_->checkedId(); }

void RadioGroup::SetItemIndex(int index) {
  if (index < 0 || index >= Count() || index == ItemIndex()) return;
  buttons_[index]->setChecked(true);
}

QRadioButton* RadioGroup::SelectedButton() const {
  const int index = ItemIndex();
  return index < 0 ? nullptr : buttons_[index];
}

QRadioButton* RadioGroup::Button(int index) const {
  return index < 0 || index >= Count() ? nullptr : buttons_[index];
}

bool RadioGroup::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) emit itemEntered();
  return QGroupBox::eventFilter(watched, event);
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  ArrangeButtons();
}

// Items fill the box below its caption line: equal columns from 8 px in,
// rows sharing the height that is left.
void RadioGroup::ArrangeButtons() {
  if (buttons_.empty()) return;
  const int count = Count();
  const int perColumn = (count + columns_ - 1) / columns_;
  const int textHeight = QFontMetrics(font()).height();
  const int free = height() - textHeight - 5;
  const int rowHeight = free / perColumn;
  const int topMargin = textHeight + 1 + (free % perColumn) / 2;
  const int columnWidth = (width() - 10) / columns_;
  for (int i = 0; i < count; ++i) {
    buttons_[i]->setGeometry((i / perColumn) * columnWidth + 8,
                             (i % perColumn) * rowHeight + topMargin, columnWidth, rowHeight);
  }
}

}  // namespace vaporin::ui
