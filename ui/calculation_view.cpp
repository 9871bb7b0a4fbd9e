#include "ui/calculation_view.h"

#include <exception>
#include <utility>

#include <QLineEdit>
#include <QWidget>

#include "engine/enthalpy_units.h"
#include "engine/quantity_table.h"
#include "engine/total_pressure.h"
#include "engine/solved_state.h"
#include "platform/error_display.h"
#include "text/verdict_text.h"
#include "ui/busy_window.h"
#include "ui/calculation_runner.h"
#include "ui/field_notes.h"
#include "platform/words.h"

namespace vaporin::ui {

// Shows the solver's refusal in an information box.
class CalculationView::RefusalBox final : public RefusalNotice {
 public:
  RefusalBox(QWidget& window, platform::MessageBoxSeam& boxes) : window_(window), boxes_(boxes) {}

  void Refused(Refusal why) override {
    const std::string_view text = text::RefusalText(why, text::MessageLanguage());
    const std::string_view caption = text::RefusalCaption(text::MessageLanguage());
    boxes_.Show(&window_, QString::fromUtf8(text.data(), text.size()),
                QString::fromUtf8(caption.data(), caption.size()),
                platform::MessageIcon::Information, platform::MessageButtons::Ok);
  }

 private:
  QWidget& window_;
  platform::MessageBoxSeam& boxes_;
};

CalculationView::CalculationView(QWidget& window, std::array<QLineEdit*, 6> fields,
                                 std::vector<QWidget*> usableWhileRunning, FieldNotes& notes,
                                 const NumberStyle& numbers, platform::MessageBoxSeam& boxes,
                                 SolverSeam& solver, StatusLine* statusLine, Listener listener)
    : window_(window),
      fields_(fields),
      usableWhileRunning_(std::move(usableWhileRunning)),
      notes_(notes),
      numbers_(numbers),
      boxes_(boxes),
      listener_(std::move(listener)),
      refusal_(std::make_unique<RefusalBox>(window, boxes)),
      runner_(std::make_unique<CalculationRunner>(solver)),
      busy_(std::make_unique<BusyWindow>(window, [this] { return runner_->Percent(); },
                                         statusLine)) {}

CalculationView::~CalculationView() { Stop(); }

void CalculationView::ForgetResult() {
  haveResult_ = false;
  shown_.reset();
}

bool CalculationView::Running() const { return runner_->Running(); }

void CalculationView::Start(std::function<void()> then) {
  // Esc cancels, as the controls kept usable do.
  busy_->Begin(usableWhileRunning_, [this] { Cancel(); });
  try {
    runner_->Start(record_, [this, then = std::move(then)](const CalculationResult& result) {
      busy_->End();
      platform::Guarded(boxes_, &window_, [&] {
        if (Show(result) && then) then();
      });
      EndSolvingAgain();
    });
  } catch (...) {
    busy_->End();
    throw;
  }
}

void CalculationView::Cancel() {
  runner_->Cancel();
  busy_->End();
  EndSolvingAgain();
}

void CalculationView::Stop() noexcept {
  busy_->End();
  runner_->Shutdown();
}

// Everything is worked out before the first field is written, so a fault
// changes no field.
bool CalculationView::Show(const CalculationResult& result) {
  const SolvedState& solved = result.solved;
  record_ = solved.record;
  for (Refusal why : result.refusals) refusal_->Refused(why);
  if (result.error) std::rethrow_exception(result.error);
  if (!solved.Solved()) {
    // A fault for an entered DB no state has: said as that, not as the fault.
    if (solved.verdict.EntryOutOfRange()) {
      ShowRangeBox(text::RangeText(record_, solved.verdict, text::MessageLanguage()));
      return false;
    }
    return true;  // refused: nothing is shown
  }
  const std::array<double, 6> values = {record_.DB, record_.RH, record_.X,
                                        record_.H,  record_.WB, record_.V};
  std::array<QString, 6> texts;
  for (int index = 0; index < 6; ++index) texts[index] = numbers_.Shown(record_, index, values[index]);
  const Verdict& verdict = solved.verdict;
  const std::string separator = numbers_.separator.toStdString();
  const std::vector<text::VerdictNote> marks =
      verdict.Clean() ? std::vector<text::VerdictNote>{}
                      : text::VerdictNotes(record_, solved.pairCode, verdict,
                                           {numbers_.SI(), separator, text::MessageLanguage(),
                                            numbers_.system});
  notes_.ClearAll();
  for (int index = 0; index < 6; ++index) fields_[index]->setText(texts[index]);
  for (int index = 0; index < 6; ++index)
    if (!fields_[index]->hasFocus()) notes_.ShowFromStart(index);
  notes_.MarkResult(marks);
  haveResult_ = true;
  shown_ = ShownResult{solved, {}};
  for (int index = 0; index < 6; ++index) shown_->texts[index] = fields_[index]->text();
  listener_.shown(solved, solvingAgain_.has_value());
  return true;
}

// The message for an entry outside the calculator's range, in the error box
// (as a fault would be shown, but in these words).
void CalculationView::ShowRangeBox(const std::string& text) {
  boxes_.Show(&window_, QString::fromStdString(text), QString::fromUtf8(platform::kApplicationTitle),
              platform::MessageIcon::Error, platform::MessageButtons::Ok);
}

bool CalculationView::ResultOnShow() const {
  if (!shown_) return false;
  for (int index = 0; index < 6; ++index)
    if (fields_[index]->text() != shown_->texts[index]) return false;
  return true;
}

// Same record, same pressure: the six results are written again from it,
// H in the unit now in force (not converted from its rounded text).
void CalculationView::ShowAgain() {
  CalculationResult again;
  again.solved = shown_->solved;
  solvingAgain_ = shown_->solved.record;
  shown_.reset();
  try {
    Show(again);
  } catch (...) {
    EndSolvingAgain();
    throw;
  }
  EndSolvingAgain();
}

// A result still being worked out belongs to the old pressure; an entry
// being solved again is solved at the new one instead.
std::optional<MoistAirState> CalculationView::TakeEntryBeforeNewPressure() {
  std::optional<MoistAirState> again;
  if (Running()) {
    again = std::exchange(solvingAgain_, std::nullopt);
    Cancel();
  }
  if (!again && ResultOnShow()) again = shown_->solved.record;
  return again;
}

void CalculationView::InitializeAt(double mmHg) {
  if (mmHg == kStdAtmMmHg) {
    InitializeMoistAir(record_);
  } else {
    InitializeMoistAir(record_, mmHg);
  }
  haveResult_ = false;
}

// The record is initialized at the new pressure already; the entered pair
// goes to the worker as CAL sends it.
void CalculationView::SolveAgain(const MoistAirState& entry) {
  shown_.reset();
  record_.PairCode = entry.PairCode;
  record_.FirstValue = entry.FirstValue;
  record_.SecondValue = entry.SecondValue;
  solvingAgain_ = entry;
  try {
    Start(nullptr);
  } catch (...) {
    EndSolvingAgain();
    throw;
  }
}

void CalculationView::EndSolvingAgain() {
  const std::optional<MoistAirState> entry = std::exchange(solvingAgain_, std::nullopt);
  if (entry && !shown_) ClearResultsKeepingEntry(*entry);
}

void CalculationView::ClearResultsKeepingEntry(const MoistAirState& entry) {
  notes_.ClearAll();
  shown_.reset();
  haveResult_ = false;
  std::array<QString, 6> texts;
  const int first = entry.PairCode / 10;
  const int second = entry.PairCode % 10;
  if (first >= 0 && first < second && second < 6) {
    texts[first] = numbers_.Shown(entry, first, entry.FirstValue);
    texts[second] = numbers_.Shown(entry, second, entry.SecondValue);
  }
  for (int index = 0; index < 6; ++index) {
    fields_[index]->setText(texts[index]);
    if (!fields_[index]->hasFocus()) notes_.ShowFromStart(index);
  }
  listener_.cleared();
}

}  // namespace vaporin::ui
