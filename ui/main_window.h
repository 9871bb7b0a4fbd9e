// The calculator's one window: six labelled fields for the state of moist air,
// the command buttons, the settings panel under the input panel, and the
// embossed credit line. Handlers are named after control and event; each may
// throw, and every binding to a Qt signal or event runs it under the error
// display, so nothing escapes into the event loop.
#pragma once

#include <functional>
#include <string_view>

#include <QString>
#include <QWidget>

#include "credit_label.h"
#include "form_seams.h"
#include "moist_air.h"
#include "radio_group.h"
#include "state_solver.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStyle;

namespace vaporin {

// The maker's home page, offered by a click on the credit line.
inline const char kHomePageAddress[] = "https://tessaro.example/vaporin/";

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // Builds every control in its designed state. Reads no settings: that is
  // FormCreate's work, which the application runs before the first show.
  explicit TForm1(FormSeams seams, QWidget* parent = nullptr);
  ~TForm1() override;

  // Controls, stacked in creation order (a later one lies on top).
  ClickableLabel* tessaro_b;  // light layer of the credit line
  ClickableLabel* tessaro_f;  // dark layer, one pixel right and down
  RadioGroup* SI;             // unit system: 0 conventional, 1 SI
  QPushButton* CAL;
  QPushButton* AC;
  QPushButton* CB;
  QPushButton* OFF;
  QPushButton* Button1;       // "SET": swaps input and settings panels
  QGroupBox* GroupBox2;
  QCheckBox* DisTop;          // stay on top
  QGroupBox* GroupBox1;       // the input panel, over SI and GroupBox2
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label7;
  QLabel* Label6;
  QLineEdit* DB;  // dry-bulb temperature, degC
  QLineEdit* RH;  // relative humidity, %
  QLineEdit* X;   // absolute humidity, kg/kg'
  QLineEdit* H;   // specific enthalpy, kcal/kg (kJ/kg when SIMode)
  QLineEdit* WB;  // wet-bulb temperature, degC
  QLineEdit* V;   // specific volume, m3/kg

  bool SIMode = false;
  QString ClipText;
  bool SavedCALEnabled = false;
  bool SavedACEnabled = false;
  bool SavedCBEnabled = false;
  MoistAirState State{};

  // Decimal separator of every number read or shown; the user's one by
  // default, taken once at construction.
  QString DecimalSeparator() const { return decimalSeparator_; }
  void SetDecimalSeparator(const QString& separator);

  // Window style: keeps the window above others while on. Changing it keeps
  // the window shown at its position.
  void SetStayOnTop(bool on);
  bool StayOnTop() const;

  // Handlers. Sender is the control that raised the event, or the window
  // itself when one handler calls another.
  void FormCreate(QObject* Sender);
  void FormClose(QObject* Sender);
  void OFFClick(QObject* Sender);
  void DBChange(QObject* Sender);
  void CALClick(QObject* Sender);
  void SIClick(QObject* Sender);
  // Key is a Qt::Key code; it is never consumed.
  void DBKeyDown(QObject* Sender, int Key);
  // Key is the character typed ('\r' for Enter); set to QChar() to consume.
  void DBKeyPress(QObject* Sender, QChar& Key);
  void ACClick(QObject* Sender);
  void DBEnter(QObject* Sender);
  void SIEnter(QObject* Sender);
  void CBClick(QObject* Sender);
  void Button1Click(QObject* Sender);
  void DisTopClick(QObject* Sender);
  void tessaro_bClick(QObject* Sender);

  // Moves the keyboard focus to the next (or previous) control of the tab
  // order that can take it, wrapping at the ends; stays when none can.
  void MoveFocus(bool forward);

 signals:
  // A calculation has written its six results into State and the fields.
  void StateCalculated();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Shows the solver's refusal in an information box.
  class RefusalBox final : public RefusalNotice {
   public:
    explicit RefusalBox(TForm1& form) : form_(form) {}
    void ShowRefusal(std::string_view text, std::string_view caption) override;

   private:
    TForm1& form_;
  };

  void BuildControls();
  void BindEvents();
  // Runs `action` under the error display.
  void Guard(const std::function<void()>& action);
  // Places a field label right-aligned against the fields, sized to its text.
  void PlaceLabel(QLabel* label, int fieldTop);
  void SetLabel5Caption(const QString& caption);
  // Sets the input panel's caption, drawn closer together when the
  // substitute font would run it past the frame.
  void SetGroupBox1Caption(const QString& caption);
  QLineEdit* Field(int index) const;
  bool IsField(QObject* object) const;
  bool InputPanelShown() const;
  bool AllFieldsFilled() const;
  QString Format(double value, int decimals) const;

  FormSeams seams_;
  QString decimalSeparator_;
  RefusalBox refusal_;
  QStyle* style_;  // shared, not owned
  bool inRelease_ = false;
};

}  // namespace vaporin
