// CAL: the recorded pair is solved on the worker thread; the result comes
// back to the GUI thread, where the refusal, the error and the six fields are
// shown exactly as a solve on the GUI thread would show them.
#include <array>
#include <exception>

#include <QLineEdit>
#include <QPushButton>

#include "engine/enthalpy_units.h"
#include "ui/busy_window.h"
#include "ui/calculation_runner.h"
#include "ui/field_notes.h"
#include "ui/main_window.h"

namespace vaporin::ui {

void TForm1::CALClick(QObject* /*Sender*/) { StartCalculation(nullptr); }

bool TForm1::Calculating() const { return runner_->Running(); }

void TForm1::StartCalculation(std::function<void()> then) {
  // AC cancels and OFF ends the program while it runs; Esc cancels.
  busy_->Begin({AC, OFF}, [this] { CancelCalculation(); });
  try {
    runner_->Start(State, [this, then = std::move(then)](const CalculationResult& result) {
      busy_->End();
      Guard([&] {
        ShowCalculation(result);
        if (then) then();
      });
    });
  } catch (...) {
    busy_->End();
    throw;
  }
}

void TForm1::CancelCalculation() {
  runner_->Cancel();
  busy_->End();
}

void TForm1::StopCalculating() noexcept {
  busy_->End();
  runner_->Shutdown();
}

// Everything is worked out before the first field is written, so a fault
// changes no field.
void TForm1::ShowCalculation(const CalculationResult& result) {
  State = result.record;
  const std::int32_t pairCode = State.PairCode;
  for (const auto& [text, caption] : result.refusals) refusal_.ShowRefusal(text, caption);
  if (result.error) std::rethrow_exception(result.error);
  // A refusal leaves DB and V at zero; real air always has a volume.
  if (State.V == 0 && State.DB == 0) return;
  const double enthalpy = SIMode ? KilojoulesFromKcal(State, State.H) : State.H;
  const std::array<QString, 6> texts = {Format(State.DB, 2), Format(State.RH, 2),
                                        Format(State.X, 5),  Format(enthalpy, 2),
                                        Format(State.WB, 2), Format(State.V, 4)};
  notes_->ClearAll();
  for (int index = 0; index < 6; ++index) Field(index)->setText(texts[index]);
  for (int index = 0; index < 6; ++index)
    if (!Field(index)->hasFocus()) notes_->ShowFromStart(index);
  notes_->MarkResult(State, result.outcome, pairCode);
  haveResult_ = true;
  UpdateDetails();
  emit StateCalculated(result.outcome);
}

}  // namespace vaporin::ui
