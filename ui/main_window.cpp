#include "main_window.h"

#include <QCloseEvent>

#include "number_text.h"

namespace vaporin {

TForm1::TForm1(FormSeams seams, QWidget* parent)
    : QWidget(parent),
      seams_(seams),
      decimalSeparator_(QStringLiteral(".")),
      refusal_(*this),
      style_(nullptr) {}

TForm1::~TForm1() = default;

void TForm1::SetDecimalSeparator(const QString& separator) { decimalSeparator_ = separator; }
void TForm1::SetStayOnTop(bool) {}
bool TForm1::StayOnTop() const { return false; }
void TForm1::FormCreate(QObject*) {}
void TForm1::FormClose(QObject*) {}
void TForm1::OFFClick(QObject*) {}
void TForm1::DBChange(QObject*) {}
void TForm1::CALClick(QObject*) {}
void TForm1::SIClick(QObject*) {}
void TForm1::DBKeyDown(QObject*, int) {}
void TForm1::DBKeyPress(QObject*, QChar&) {}
void TForm1::ACClick(QObject*) {}
void TForm1::DBEnter(QObject*) {}
void TForm1::SIEnter(QObject*) {}
void TForm1::CBClick(QObject*) {}
void TForm1::Button1Click(QObject*) {}
void TForm1::DisTopClick(QObject*) {}
void TForm1::tessaro_bClick(QObject*) {}
void TForm1::MoveFocus(bool) {}
bool TForm1::eventFilter(QObject* w, QEvent* e) { return QWidget::eventFilter(w, e); }
bool TForm1::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }
void TForm1::closeEvent(QCloseEvent* e) { e->ignore(); }
void TForm1::RefusalBox::ShowRefusal(std::string_view, std::string_view) {}

}  // namespace vaporin
