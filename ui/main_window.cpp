#include "ui/main_window.h"

#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QWindow>

#include "platform/number_text.h"
#include "text/version.h"
#include "ui/calculation_view.h"
#include "ui/captions.h"
#include "ui/details_line.h"
#include "ui/field_notes.h"
#include "ui/fields_and_keys.h"
#include "ui/pressure_panel.h"
#include "ui/settings_panel.h"
#include "ui/status_line.h"
#include "platform/words.h"
#include "text/message_catalog.h"

// The window icon lives in this library's resources; a static library has to
// register them by hand.
static void RegisterWindowResources() { Q_INIT_RESOURCE(vaporin_ui); }

namespace vaporin::ui {
namespace {

// The right edge of every field label: the left edge of the fields.
constexpr int kLabelRightEdge = 128;
// A label's top lies this far below its field's top.
constexpr int kLabelDrop = 4;
constexpr int kLabelHeight = 12;

const char kCreditLine[] = "(C) Tessaro Software Works";
// Where the credit line's layers lie (the dark one a pixel right and down);
// the status line covers both.
const QRect kCreditArea(8, 140, 166, 11);

QFont WindowFont(int pixelSize, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                    QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  // Set explicitly, so that no control takes the spacing of its parent's font.
  font.setLetterSpacing(QFont::PercentageSpacing, 100);
  return font;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text,
                        const QRect& geometry, const QString& hint, bool enabled) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setFont(WindowFont(12, true));
  button->setGeometry(geometry);
  button->setToolTip(hint);
  button->setAutoDefault(false);
  button->setEnabled(enabled);
  return button;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignRight | Qt::AlignTop);
  // Its own font, so that a tightened panel caption does not reach it.
  label->setFont(WindowFont(12, false));
  return label;
}

QLineEdit* MakeField(QWidget* parent, const char* name, int top) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QString::fromLatin1(name));
  field->setFont(WindowFont(12, true));
  field->setGeometry(128, top, 54, 20);
  field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Narrower inner margins, as a native edit has: five decimals of X must fit
  // the 54 px field in the substitute font, cursor included.
  field->setTextMargins(-1, 0, -2, 0);
  return field;
}

ClickableLabel* MakeCreditLayer(QWidget* parent, const char* name, QPoint at,
                                QPalette::ColorRole tone) {
  auto* label = new ClickableLabel(QString::fromUtf8(kCreditLine), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setFont(WindowFont(11, true));
  label->setGeometry(QRect(at, kCreditArea.size()));
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label->setAutoFillBackground(false);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, parent->palette().color(tone));
  label->setPalette(palette);
  label->setToolTip(platform::QTr("Check for the latest version!"));
  label->setCursor(Qt::PointingHandCursor);
  return label;
}

// One style object for every window, owned by the application so that it
// outlives the widgets that use it.
QStyle* SharedWindowsStyle() {
  static QPointer<QStyle> style;
  if (style.isNull()) {
    style = QStyleFactory::create(QStringLiteral("Windows"));
    if (style != nullptr) style->setParent(QCoreApplication::instance());
  }
  return style.data();
}

}  // namespace

TForm1::TForm1(FormSeams seams, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      seams_(seams),
      statusLine_(new StatusLine(this, kCreditArea.adjusted(0, 0, 1, 1))) {
  RegisterWindowResources();
  numbers_.separator = platform::UserDecimalSeparator();
  if (numbers_.separator.isEmpty()) numbers_.separator = QStringLiteral(".");
  QStyle* const style = SharedWindowsStyle();
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Vaporin Ver") + QString::fromUtf8(text::kVersion));
  setWindowIcon(QIcon(QStringLiteral(":/vaporin/vaporin.svg")));
  setFont(WindowFont(12, false));
  setFixedSize(227, 153);
  move(212, 124);
  BuildControls();
  statusLine_->setFont(WindowFont(11, false));
  BuildParts();
  if (style != nullptr) {
    // A widget's style does not pass to its children: give it to each.
    setStyle(style);
    for (QWidget* child : findChildren<QWidget*>()) child->setStyle(style);
  }
  BindEvents();
}

// The worker is stopped and waited for before the controls go. The
// controls outlive this part of the form: QWidget's destructor closes the
// window, and the focus leaving a field then would emit editingFinished
// into a handler of a form no longer there; so the controls' signals and
// events stop reaching the form first.
TForm1::~TForm1() {
  calculation_.reset();
  for (QObject* child : findChildren<QObject*>()) {
    QObject::disconnect(child, nullptr, this, nullptr);
    child->removeEventFilter(this);
  }
}

// Creation order is stacking order: each control lies over the ones before.
void TForm1::BuildControls() {
  tessaro_b = MakeCreditLayer(this, "tessaro_b", {8, 140}, QPalette::Light);
  tessaro_f = MakeCreditLayer(this, "tessaro_f", {9, 141}, QPalette::Dark);

  SI = new RadioGroup(platform::QTr("Units"),
                      {platform::QTr("Conv."), platform::QTr("SI"), QStringLiteral("IP")}, 3, this);
  SI->setObjectName(QStringLiteral("SI"));
  for (int i = 0; i < SI->Count(); ++i)
    SI->Button(i)->setObjectName(QStringLiteral("SI_%1").arg(i));
  SI->setGeometry(0, 0, 185, 41);
  SI->SetItemIndex(0);

  CAL = MakeButton(this, "CAL", QStringLiteral("CAL"), {192, 6, 33, 25}, platform::QTr("Calculate"),
                   false);
  AC = MakeButton(this, "AC", QStringLiteral("AC"), {192, 37, 33, 25},
                  platform::QTr("All clear"), false);
  CB = MakeButton(this, "CB", QStringLiteral("CB"), {192, 67, 33, 25},
                  platform::QTr("Copy to the clipboard"), false);
  OFF = MakeButton(this, "OFF", QStringLiteral("OFF"), {192, 128, 33, 25},
                   platform::QTr("Quit"), true);
  Button1 = MakeButton(this, "Button1", QStringLiteral("SET"), {192, 98, 33, 25},
                       platform::QTr("Settings"), true);

  GroupBox2 = new QGroupBox(platform::QTr("Display"), this);
  GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
  GroupBox2->setGeometry(0, 48, 185, 41);
  DisTop = new QCheckBox(platform::QTr("Stay on top"), GroupBox2);
  DisTop->setObjectName(QStringLiteral("DisTop"));
  DisTop->setGeometry(16, 16, 113, 17);
  // Each language named in itself: whoever cannot read the one on show
  // still finds their own. It lies over the empty right end of the box's
  // field, past its text in either language, wide enough for "English"
  // beside the arrow.
  Language = new QComboBox(GroupBox2);
  Language->setObjectName(QStringLiteral("Language"));
  Language->setGeometry(112, 14, 68, 21);
  Language->addItem(QString::fromUtf8(text::LanguageName(text::Language::kJapanese)));
  Language->addItem(QString::fromUtf8(text::LanguageName(text::Language::kEnglish)));
  Language->setCurrentIndex(text::MessageLanguage() == text::Language::kJapanese ? 0 : 1);
  Language->setToolTip(platform::QTr("The window's language, from its next start"));
  // Beneath the unit system and the display box, inside the settings panel
  // that the input panel covers.
  GroupBox3 = new QGroupBox(platform::QTr("Pressure, altitude"), this);
  GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
  GroupBox3->setGeometry(0, 92, 185, 44);
  pressure_ = std::make_unique<PressurePanel>(*GroupBox3, numbers_, seams_.boxes);

  GroupBox1 = new QGroupBox(this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(0, 0, 185, 137);
  SetGroupBox1Caption(platform::QTr(captions::kInputPanelConventional));
  // The input panel is opaque: it hides the settings panel beneath it.
  GroupBox1->setAutoFillBackground(true);

  const auto caption = [](int q) {
    return platform::QTr(captions::FieldCaption(q, text::UnitSystem::kConventional));
  };
  Label2 = MakeLabel(GroupBox1, "Label2", caption(0));
  Label3 = MakeLabel(GroupBox1, "Label3", caption(1));
  Label4 = MakeLabel(GroupBox1, "Label4", caption(2));
  Label5 = MakeLabel(GroupBox1, "Label5", caption(3));
  Label7 = MakeLabel(GroupBox1, "Label7", caption(5));
  Label6 = MakeLabel(GroupBox1, "Label6", caption(4));

  DB = MakeField(GroupBox1, "DB", 16);
  RH = MakeField(GroupBox1, "RH", 35);
  X = MakeField(GroupBox1, "X", 53);
  H = MakeField(GroupBox1, "H", 72);
  WB = MakeField(GroupBox1, "WB", 90);
  V = MakeField(GroupBox1, "V", 109);

  const std::pair<QLabel*, QLineEdit*> buddies[] = {{Label2, DB}, {Label3, RH}, {Label4, X},
                                                    {Label5, H},  {Label6, WB}, {Label7, V}};
  for (const auto& [label, field] : buddies) {
    label->setBuddy(field);
    PlaceLabel(label, field->y());
  }

  // Qt's own focus chain in the tab order too: it decides the first focus
  // and what assistive technology reads as the order.
  QWidget* const chain[] = {DB,  RH, X,  H,   WB,      V,     SI->Button(0), SI->Button(1),
                            CAL, AC, CB, OFF, Button1, DisTop};
  for (std::size_t i = 1; i < std::size(chain); ++i) setTabOrder(chain[i - 1], chain[i]);
  setTabOrder(DisTop, Language);
  setTabOrder(Language, pressure_->ValueField());
  setTabOrder(pressure_->ValueField(), pressure_->UnitList());
  DB->setFocus(Qt::OtherFocusReason);
  details_ = std::make_unique<DetailsLine>(*this, numbers_);
}

// The parts that do the window's work, over the controls just built.
void TForm1::BuildParts() {
  const std::array<QLineEdit*, 6> fields = {DB, RH, X, H, WB, V};
  notes_ = std::make_unique<FieldNotes>(fields);
  settings_ = std::make_unique<SettingsPanel>(*this, *GroupBox1,
                                              std::array<QPushButton*, 3>{CAL, AC, CB}, *DisTop);
  FieldsAndKeys::Actions actions{
      .clearAll = [this] { ACClick(this); },
      .calculate = [this](std::function<void()> then) { calculation_->Start(std::move(then)); },
      .moveFocus = [this](bool forward, bool ontoButtons) { MoveFocus(forward, ontoButtons); },
      .inputPanelShown = [this] { return settings_->InputPanelShown(); },
  };
  fields_ = std::make_unique<FieldsAndKeys>(*this, fields, FieldsAndKeys::Commands{CAL, AC, CB},
                                            *notes_, *statusLine_, numbers_, seams_.boxes,
                                            std::move(actions));
  CalculationView::Listener listener{
      .shown =
          [this](const SolvedState& solved, bool again) {
            UpdateDetails();
            if (again) {
              emit StateSolvedAgain(solved);
            } else {
              emit StateCalculated(solved);
            }
          },
      .cleared =
          [this] {
            UpdateDetails();
            emit ShownStateCleared();
          },
  };
  // AC cancels and OFF ends the program while a solve runs.
  calculation_ = std::make_unique<CalculationView>(*this, fields, std::vector<QWidget*>{AC, OFF},
                                                   *notes_, numbers_, seams_.boxes, seams_.solver,
                                                   statusLine_, std::move(listener));
}

void TForm1::PlaceLabel(QLabel* label, int fieldTop) {
  const QSize fit = label->sizeHint();
  const int width = fit.width();
  const int height = std::max(kLabelHeight, fit.height());
  label->setGeometry(kLabelRightEdge - width, fieldTop + kLabelDrop, width, height);
}

void TForm1::SetLabel5Caption(const QString& caption) {
  Label5->setText(caption);
  PlaceLabel(Label5, H->y());
}

void TForm1::SetFieldCaptions() {
  const std::array<std::pair<QLabel*, QLineEdit*>, 6> labels = {
      {{Label2, DB}, {Label3, RH}, {Label4, X}, {Label5, H}, {Label6, WB}, {Label7, V}}};
  for (int q = 0; q < 6; ++q) {
    labels[q].first->setText(platform::QTr(captions::FieldCaption(q, numbers_.system)));
    PlaceLabel(labels[q].first, labels[q].second->y());
  }
}

void TForm1::SetGroupBox1Caption(const QString& caption) {
  // The caption starts 8 px in and must end inside the frame.
  constexpr int kCaptionRoom = 185 - 8 - 4;
  QFont font = WindowFont(12, false);
  const int excess = QFontMetrics(font).horizontalAdvance(caption) - kCaptionRoom;
  if (excess > 0 && caption.size() > 1) {
    const qreal quarters = std::ceil(4.0 * excess / (caption.size() - 1));
    font.setLetterSpacing(QFont::AbsoluteSpacing, -quarters / 4);
  }
  GroupBox1->setFont(font);
  GroupBox1->setTitle(caption);
}

void TForm1::UpdateGroupBox1Caption() {
  SetGroupBox1Caption(InputPanelCaption(pressure_->Entry(), numbers_));
}

void TForm1::UpdateDetails() {
  if (details_ != nullptr && calculation_ != nullptr) details_->Update(calculation_->Result());
}

}  // namespace vaporin::ui
