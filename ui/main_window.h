// The calculator's one window: six labelled fields for the state of moist air,
// the command buttons, the settings panel under the input panel, and the
// embossed credit line. Handlers are named after control and event; each may
// throw, and every binding to a Qt signal or event runs it under the error
// display, so nothing escapes into the event loop.
//
// Where each part lives:
//   main_window.cpp     building the controls, captions, stay-on-top style
//   event_binding.cpp   signals and events to handlers; keys on buttons; close
//   field_events.cpp    keys, input method, focus and clicks in the six fields
//   input_handlers.cpp  DBChange, SIClick, the unit system and DB with X from
//                       outside, the refusal box
//   calculation.cpp     CALClick: the solve on the worker and its display
//   key_handling.cpp    DBKeyDown, DBKeyPress, ACClick, DBEnter, SIEnter, CBClick
//   focus_order.cpp     moving the focus along the tab order
//   settings_panel.cpp  Button1Click, DisTopClick (and stay on top from
//                       outside), tessaro_bClick
//   lifecycle.cpp       FormCreate, FormClose, OFFClick
// Helpers of their own: calculation_runner (the worker thread), busy_window
// (input held back, wait cursor and progress while it runs), field_notes
// (warning marks and the tooltips of the fields), solver_seam (the solve).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include <QString>
#include <QWidget>

#include "engine/moist_air.h"
#include "engine/solved_state.h"
#include "engine/state_solver.h"
#include "engine/total_pressure.h"
#include "ui/credit_label.h"
#include "ui/form_seams.h"
#include "ui/radio_group.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStyle;

namespace vaporin::ui {

class BusyWindow;
class StatusLine;
class CalculationRunner;
class FieldNotes;
struct CalculationResult;

// The maker's home page, offered by a click on the credit line.
inline const char kHomePageAddress[] = "https://tessaro.example/vaporin/";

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
  const MoistAirState& CurrentState() const { return State; }
  // Whether H is shown in kJ/kg (the SI unit system) rather than kcal/kg.
  bool SIUnits() const { return SIMode; }
  // The item of the unit-system group: 0 conventional, 1 SI. Selecting one
  // switches the captions and H as a click on it does.
  int UnitSystemIndex() const;
  void SelectUnitSystem(int itemIndex);
  // The "stay on top" box of the settings panel, ticked with its style.
  bool StaysOnTop() const;
  void KeepOnTop();
  // The text CB puts on the clipboard: the last field entered with two or
  // more characters.
  const QString& TextForClipboard() const { return ClipText; }

  // Decimal separator of every number read or shown; the user's one by
  // default, taken once at construction.
  void SetDecimalSeparator(const QString& separator);
  // The separator in use, for views that show the calculator's numbers.
  QString DecimalSeparator() const { return decimalSeparator_; }

  // Window style: keeps the window above others while on. Changing it keeps
  // the window shown at its position.
  void SetStayOnTop(bool on);

  // The total pressure in force, as it was entered: 760 mmHg unless set
  // otherwise. Setting it re-initializes the record's constants and bounds
  // at TotalPressureOf(entry), renames the input panel, shows it in the
  // settings panel and solves the result on show again at the new pressure
  // (or clears it, keeping the entered pair, when it no longer solves); an
  // entry outside 400 to 1,100 hPa is refused (false), nothing changed.
  const PressureEntry& Pressure() const { return pressure_; }
  bool SetPressure(const PressureEntry& entry);
  // Whether the settings file held the pressure when the window started: it
  // is then written back even at 760 mmHg.
  bool PressureFromFile = false;

  // The details line under the six fields (DP, PV, mu, rho and X in g/kg'):
  // off at start, toggled by F3 and by the window's context menu, whose one
  // entry is DetailsToggle().
  bool DetailsShown() const;
  void ShowDetails(bool on);
  QAction* DetailsToggle() const { return DetailsAction; }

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
  QGroupBox* GroupBox3;        // the total pressure, in the settings panel
  QLineEdit* PressureValue;    // its value in the unit chosen beside it
  QComboBox* PressureUnit;     // kPa, hPa, mmHg, or m (an altitude)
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
  QLineEdit* H;   // specific enthalpy, kcal/kg (kJ/kg when SIMode)
  QLineEdit* WB;  // wet-bulb temperature, degC
  QLineEdit* V;   // specific volume, m3/kg
  QLabel* Details = nullptr;         // "Details": the details line under the window
  QAction* DetailsAction = nullptr;  // toggles Details

  bool SIMode = false;
  QString ClipText;
  bool SavedCALEnabled = false;
  bool SavedACEnabled = false;
  bool SavedCBEnabled = false;
  MoistAirState State{};

  // Shows the solver's refusal in an information box.
  class RefusalBox final : public RefusalNotice {
   public:
    explicit RefusalBox(TForm1& form) : form_(form) {}
    void Refused(Refusal why) override;

   private:
    TForm1& form_;
  };

  void BuildControls();
  void BindEvents();
  // The two jobs of the event filter: Enter on the command buttons, and the
  // six fields' keys, focus and clicks.
  bool ButtonEvent(QPushButton* button, QEvent* event);
  bool FieldEvent(QObject* field, QEvent* event);
  // Hands `event` to the field itself, then runs the entry handler on it;
  // the event is consumed.
  bool EnterAfterField(QObject* field, QEvent* event);
  // A field left by the focus: shown from its start, marked when its text is
  // no number.
  void FieldLeft(int index);
  void MarkIfNotANumber(int index);
  // Moves the keyboard focus to the next (or previous) control of the tab
  // order that can take it, wrapping at the ends; stays when none can, and
  // when `ontoButtons` is false and the next one is no field.
  void MoveFocus(bool forward, bool ontoButtons = true);
  // Hands the recorded pair to the worker; `then` runs after the result is
  // shown (not after a cancel or an error).
  void StartCalculation(std::function<void()> then);
  // Shows the result; false where it ended in a message instead (an entry
  // outside the range), which ends the action as an error does.
  bool ShowCalculation(const CalculationResult& result);
  // The message for an entry outside the calculator's range, in the error box
  // (as a fault would be shown, but in these words).
  void ShowRangeBox(const std::string& text);
  void CancelCalculation();
  // Cancels, waits for the worker and stops the solver's threads: for every
  // way out.
  void StopCalculating() noexcept;
  // Runs `action` under the error display.
  void Guard(const std::function<void()>& action);
  // Places a field label right-aligned against the fields, sized to its text.
  void PlaceLabel(QLabel* label, int fieldTop);
  void SetLabel5Caption(const QString& caption);
  // The input panel's caption for the unit system and the pressure in force.
  void UpdateGroupBox1Caption();
  void BuildPressureControls();
  void BuildDetails();
  // Shows the pressure in force in the unit chosen.
  void ShowPressureValue();
  // The typed pressure, taken when the field is left or Enter is pressed.
  void PressureEdited();
  // Whether the fields still show the last result as it was written.
  bool ResultOnShow() const;
  // The result on show again: in the fields at once (same record, another
  // unit system), or solved again on the worker (a new pressure), `entry`
  // being the record that holds its entered pair.
  void ShowResultAgain();
  void SolveResultAgain(const MoistAirState& entry);
  // After a solve started by SolveResultAgain, shown, refused, failed or
  // cancelled: clears the results unless they were written again.
  void EndSolvingAgain();
  // Empties the six fields but the two of `entry`'s pair, which get its
  // entered values.
  void ClearResultsKeepingEntry(const MoistAirState& entry);
  void UpdateDetails();
  // Sets the input panel's caption, drawn closer together when the
  // substitute font would run it past the frame.
  void SetGroupBox1Caption(const QString& caption);
  QLineEdit* Field(int index) const;
  int FieldIndex(const QObject* object) const;
  bool IsField(QObject* object) const;
  bool InputPanelShown() const;
  bool AllFieldsFilled() const;
  QString Format(double value, int decimals) const;

  FormSeams seams_;
  QString decimalSeparator_;
  PressureEntry pressure_{};
  bool haveResult_ = false;  // the details line has a state to show
  // The last result written into the fields: the entry as the engine
  // solved and judged it (the record with the entered pair), and the six
  // texts written.
  struct ShownResult {
    SolvedState solved;
    std::array<QString, 6> texts;
  };
  std::optional<ShownResult> shown_;
  // The entry being solved again, until EndSolvingAgain.
  std::optional<MoistAirState> solvingAgain_;
  RefusalBox refusal_;
  QStyle* style_;  // shared, not owned
  // Set while the filter hands a field's event to the field itself.
  bool redelivering_ = false;
  // Set while an auto-repeated Enter is handled: it moves on between the
  // fields only, so a held key never reaches a button.
  bool enterRepeated_ = false;
  std::unique_ptr<CalculationRunner> runner_;
  StatusLine* statusLine_;  // child; created before busy_
  std::unique_ptr<BusyWindow> busy_;
  std::unique_ptr<FieldNotes> notes_;
  // How many fields held a number at the last reading (DBChange).
  int numbersTyped_ = 0;
};

}  // namespace vaporin::ui
