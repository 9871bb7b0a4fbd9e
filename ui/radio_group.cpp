#include "radio_group.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace vaporin {

RadioGroup::RadioGroup(const QString& caption, const QStringList&, int columns,
                       QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)), columns_(columns) {}
int RadioGroup::ItemIndex() const { return -1; }
void RadioGroup::SetItemIndex(int) {}
QRadioButton* RadioGroup::SelectedButton() const { return nullptr; }
QRadioButton* RadioGroup::Button(int) const { return nullptr; }
bool RadioGroup::eventFilter(QObject* w, QEvent* e) { return QGroupBox::eventFilter(w, e); }
void RadioGroup::resizeEvent(QResizeEvent* e) { QGroupBox::resizeEvent(e); }
void RadioGroup::ArrangeButtons() {}

}  // namespace vaporin
