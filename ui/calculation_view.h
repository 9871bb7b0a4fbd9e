// The calculation as the window shows it. It holds the record: the entered
// pair the fields give it, the constants and bounds at the pressure in force,
// and after a solve the six results. A solve runs on the worker while input
// is held back; its result comes back to the GUI thread, where the refusals,
// the error and the six fields are shown exactly as a solve on the GUI thread
// would show them. After a change of pressure or unit system the result on
// show is written or solved again; where that is not possible the results go
// and the entered pair stays.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "engine/moist_air.h"
#include "engine/solved_state.h"
#include "engine/state_solver.h"
#include "platform/message_box.h"
#include "ui/number_style.h"

class QLineEdit;
class QWidget;

namespace vaporin::ui {

class BusyWindow;
class CalculationRunner;
class FieldNotes;
class SolverSeam;
class StatusLine;
struct CalculationResult;

class CalculationView {
 public:
  // What the window does when the fields change from here.
  struct Listener {
    // The six results are written; `again` when they take the place of the
    // result shown before for the same entry.
    std::function<void(const SolvedState& solved, bool again)> shown;
    // The results are cleared, the entered pair kept in its two fields.
    std::function<void()> cleared;
  };

  // `fields` in the order of the quantity table; `usableWhileRunning` the
  // controls that stay clickable while a solve runs (cancel and the way out).
  CalculationView(QWidget& window, std::array<QLineEdit*, 6> fields,
                  std::vector<QWidget*> usableWhileRunning, FieldNotes& notes,
                  const NumberStyle& numbers, platform::MessageBoxSeam& boxes, SolverSeam& solver,
                  StatusLine* statusLine, Listener listener);
  // Stops the worker before the controls go.
  ~CalculationView();

  // The record: the entered pair, and the results of the last solve.
  MoistAirState& Record() { return record_; }
  const MoistAirState& Record() const { return record_; }
  // The record when it holds a result to show beside the fields.
  const MoistAirState* Result() const { return haveResult_ ? &record_ : nullptr; }
  // The fields are cleared by hand: no result is on show any more.
  void ForgetResult();

  bool Running() const;
  // Hands the recorded pair to the worker; `then` runs after the result is
  // shown (not after a cancel or an error).
  void Start(std::function<void()> then);
  void Cancel();
  // Cancels, waits for the worker and stops the solver's threads: for every
  // way out.
  void Stop() noexcept;

  // Whether the fields still show the last result as it was written.
  bool ResultOnShow() const;
  // The same record written again in the unit system now in force, H from
  // the solved value rather than from its rounded text.
  void ShowAgain();

  // Before a new pressure: a running solve is cancelled, and the entry to
  // solve again at the new pressure returned (the one being solved again,
  // or the one whose result is on show).
  std::optional<MoistAirState> TakeEntryBeforeNewPressure();
  // Initializes the record's constants and bounds at `mmHg`; the result it
  // held is no longer one to show.
  void InitializeAt(double mmHg);
  // Solves `entry`'s pair again on the worker, at the pressure now in force.
  void SolveAgain(const MoistAirState& entry);

 private:
  class RefusalBox;

  // Shows the result; false where it ended in a message instead (an entry
  // outside the range), which ends the action as an error does.
  bool Show(const CalculationResult& result);
  void ShowRangeBox(const std::string& text);
  // After a solve started by SolveAgain, shown, refused, failed or
  // cancelled: clears the results unless they were written again.
  void EndSolvingAgain();
  // Empties the six fields but the two of `entry`'s pair, which get its
  // entered values.
  void ClearResultsKeepingEntry(const MoistAirState& entry);

  QWidget& window_;
  std::array<QLineEdit*, 6> fields_;
  std::vector<QWidget*> usableWhileRunning_;
  FieldNotes& notes_;
  const NumberStyle& numbers_;
  platform::MessageBoxSeam& boxes_;
  Listener listener_;
  std::unique_ptr<RefusalBox> refusal_;
  std::unique_ptr<CalculationRunner> runner_;
  std::unique_ptr<BusyWindow> busy_;

  MoistAirState record_{};
  bool haveResult_ = false;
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
};

}  // namespace vaporin::ui
