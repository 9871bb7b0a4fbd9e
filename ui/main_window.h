// The calculator's one window, as its designer named it: TForm1 and its
// controls (CAL, AC, CB, OFF, Button1 for SET, GroupBox1 the input panel,
// GroupBox2 and GroupBox3 the settings, Label2 to Label7 the field labels,
// tessaro_b and tessaro_f the credit line). Tests and assistive technology
// find the controls by these object names, and the handlers keep the
// designer's names too; each handler hands its work to the part that does it.
// Every binding to a Qt signal or event runs its handler under the error
// display, so nothing escapes into the event loop.
//
// The window's parts, each a plain class:
//   FieldsAndKeys     the six fields, their keys and the pair they give
//   CalculationView   the record, the solve on the worker and its display
//   PressurePanel     the total pressure in the settings panel
//   SettingsPanel     SET's swap of the panels, stay on top
//   DetailsLine       DP, PV, mu, rho and X in g/kg' under the fields
// The shell's own files: main_window.cpp (building the controls and the
// parts, the captions), handlers.cpp (the designer's handlers and what the
// views beside the window use), event_binding.cpp (signals and events to
// handlers), focus_order.cpp (the tab order). ui/README.md has the map.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <QString>
#include <QWidget>

#include "engine/moist_air.h"
#include "engine/solved_state.h"
#include "engine/state_solver.h"
#include "engine/total_pressure.h"
#include "ui/credit_label.h"
#include "ui/form_seams.h"
#include "ui/number_style.h"
#include "ui/radio_group.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vaporin::ui {

class CalculationView;
class DetailsLine;
class FieldNotes;
class FieldsAndKeys;
class PressurePanel;
class SettingsPanel;
class StatusLine;

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // Builds every control in its initial state. Reads no settings: that is
  // FormCreate's work, which the application runs before the first show.
  explicit TForm1(FormSeams seams, QWidget* parent = nullptr);
  ~TForm1() override;

  // What the views beside the window (the chart, the settings) use; the
  // controls themselves are the window's own, found by their object names
  // (the designer names below) where a test needs one.

  // As typed over the display: clears the fields, types DB and X with their
  // shown decimals and calculates when CAL can be pressed.
  void EnterDryBulbAndHumidity(double db, double x);
  // The record of the last calculation: the entered pair and the six results
  // (H in kcal/kg).
  const MoistAirState& CurrentState() const;
  // Whether H is shown in kJ/kg (the SI unit system) rather than kcal/kg.
  bool SIUnits() const { return numbers_.SI(); }
  text::UnitSystem UnitSystem() const { return numbers_.system; }
  // The item of the unit-system group: 0 conventional, 1 SI, 2 IP. Selecting one
  // switches the captions and H as a click on it does.
  int UnitSystemIndex() const;
  void SelectUnitSystem(int itemIndex);
  // The "stay on top" box of the settings panel, ticked with its style.
  bool StaysOnTop() const;
  void KeepOnTop();
  // The language picked in the settings panel this session (1 Japanese,
  // 2 English), to be saved; none when the user has not picked one. The
  // window speaks it from its next start.
  std::optional<std::int32_t> ChosenLanguage() const { return chosenLanguage_; }
  // The text CB puts on the clipboard: the last field entered with two or
  // more characters.
  const QString& TextForClipboard() const;

  // Decimal separator of every number read or shown; the user's one by
  // default, taken once at construction.
  void SetDecimalSeparator(const QString& separator);
  // The separator in use, for views that show the calculator's numbers.
  QString DecimalSeparator() const { return numbers_.separator; }

  // Window style: keeps the window above others while on. Changing it keeps
  // the window shown at its position.
  void SetStayOnTop(bool on);

  // The total pressure in force, as it was entered: 760 mmHg unless set
  // otherwise. Setting it re-initializes the record's constants and bounds
  // at TotalPressureOf(entry), renames the input panel, shows it in the
  // settings panel and solves the result on show again at the new pressure
  // (or clears it, keeping the entered pair, when it no longer solves); an
  // entry outside 400 to 1,100 hPa is refused (false), nothing changed.
  const PressureEntry& Pressure() const;
  bool SetPressure(const PressureEntry& entry);
  // Whether the settings file held the pressure when the window started: it
  // is then written back even at 760 mmHg.
  bool PressureFromFile = false;

  // The details line under the six fields (DP, PV, mu, rho and X in g/kg'):
  // off at start, toggled by F3 and by the window's context menu, whose one
  // entry is DetailsToggle().
  bool DetailsShown() const;
  void ShowDetails(bool on);
  QAction* DetailsToggle() const;

  // Whether a calculation started by CAL or Enter is still running. While it
  // runs, keys and clicks are held back except Esc and AC (cancel) and the
  // ways out; its result is shown when it arrives.
  bool Calculating() const;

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

 signals:
  // A calculation has written its six results into the fields; `solved` is
  // the entry as the engine solved and judged it: the record with the pair
  // that was entered (writing the fields records their own pair in
  // CurrentState() afterwards), how the solve ended and the verdict.
  void StateCalculated(const vaporin::SolvedState& solved);
  // The unit system has been switched (SIUnits tells which); H is shown in
  // the new unit already.
  void UnitSystemChanged();
  // The total pressure has been set (Pressure tells which); the record is
  // initialized at it.
  void PressureChanged();
  // The result on show has been solved again after a change of pressure or
  // unit system and written into the fields: the same entry, so it takes
  // the place of the state StateCalculated gave for it.
  void StateSolvedAgain(const vaporin::SolvedState& solved);
  // The result on show could not be solved again (the entry is outside the
  // range at the new pressure, or the solve was cancelled): the results are
  // cleared, the entered pair stays in its two fields.
  void ShownStateCleared();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Controls, stacked in creation order (a later one lies on top); each
  // has its name as object name.
  ClickableLabel* tessaro_b;  // light layer of the credit line
  ClickableLabel* tessaro_f;  // dark layer, one pixel right and down
  RadioGroup* SI;             // unit system: 0 conventional, 1 SI
  QPushButton* CAL;
  QPushButton* AC;
  QPushButton* CB;
  QPushButton* OFF;
  QPushButton* Button1;  // "SET": swaps input and settings panels
  QGroupBox* GroupBox2;
  QCheckBox* DisTop;     // stay on top
  QComboBox* Language;   // 日本語 / English, beside it
  QGroupBox* GroupBox3;  // the total pressure, in the settings panel
  QGroupBox* GroupBox1;  // the input panel, over SI and GroupBox2
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label7;
  QLabel* Label6;
  QLineEdit* DB;  // dry-bulb temperature, degC
  QLineEdit* RH;  // relative humidity, %
  QLineEdit* X;   // absolute humidity, kg/kg'
  QLineEdit* H;   // specific enthalpy, kcal/kg (kJ/kg with SI units)
  QLineEdit* WB;  // wet-bulb temperature, degC
  QLineEdit* V;   // specific volume, m3/kg

  void BuildControls();
  void BuildParts();
  void BindEvents();
  // Enter on the command buttons.
  bool ButtonEvent(QPushButton* button, QEvent* event);
  // Moves the keyboard focus to the next (or previous) control of the tab
  // order that can take it, wrapping at the ends; stays when none can, and
  // when `ontoButtons` is false and the next one is no field.
  void MoveFocus(bool forward, bool ontoButtons = true);
  // Runs `action` under the error display.
  void Guard(const std::function<void()>& action);
  // Places a field label right-aligned against the fields, sized to its text.
  void PlaceLabel(QLabel* label, int fieldTop);
  void SetLabel5Caption(const QString& caption);
  // Every field's label in the unit system in force.
  void SetFieldCaptions();
  // The input panel's caption for the unit system and the pressure in force.
  void UpdateGroupBox1Caption();
  // Sets the input panel's caption, drawn closer together when the
  // substitute font would run it past the frame.
  void SetGroupBox1Caption(const QString& caption);
  void UpdateDetails();

  FormSeams seams_;
  NumberStyle numbers_;
  std::optional<std::int32_t> chosenLanguage_;
  StatusLine* statusLine_;  // child; created before the other controls
  std::unique_ptr<FieldNotes> notes_;
  std::unique_ptr<PressurePanel> pressure_;
  std::unique_ptr<DetailsLine> details_;
  std::unique_ptr<SettingsPanel> settings_;
  std::unique_ptr<FieldsAndKeys> fields_;
  std::unique_ptr<CalculationView> calculation_;
};

}  // namespace vaporin::ui
