// The chart's process mode: a small panel beside the chart to build a chain
// of air-handling steps from a chosen entering state (the current state or a
// trail point), its table of states and loads (copyable as tab-separated
// text), the room's SHR line, and loading and saving the chain as a file.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include <QString>
#include <QWidget>

#include "chart/chart_model.h"
#include "chartview/chart_process_paint.h"
#include "platform/desktop_seams.h"
#include "process/chain.h"
#include "text/unit_systems.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vaporin::chartview {

class ChartWindow;

// Where a chain file is read from and written to; tests answer.
class ChainPathSeam {
 public:
  virtual ~ChainPathSeam() = default;
  // Empty when cancelled.
  virtual QString AskOpenPath(QWidget* parent) = 0;
  virtual QString AskSavePath(QWidget* parent) = 0;
};
class QtChainPaths final : public ChainPathSeam {
 public:
  QString AskOpenPath(QWidget* parent) override;
  QString AskSavePath(QWidget* parent) override;
};

struct ProcessSeams {
  platform::ClipboardSeam& clipboard;
  ChainPathSeam& paths;
};

class ProcessPanel : public QWidget {
  Q_OBJECT

 public:
  ProcessPanel(chart::ChartModel& model, ProcessSeams seams, QWidget* parent = nullptr);

  // The chart's states or unit changed: the entering choices and the chain
  // are renewed.
  void ModelChanged();
  void SetDecimalSeparator(const QString& separator) { separator_ = separator; }

  // The panel's commands, as its buttons run them.
  void AddStep();
  void RemoveLastStep();
  void ClearSteps();
  void CopyTable();
  void LoadChain();
  void SaveChain();

  // What the chart draws for the chain; nothing while the panel is hidden.
  const ProcessPicture& Picture() const { return picture_; }
  const process::Chain& Chain() const { return chain_; }
  const chart::ChartModel& Model() const { return model_; }
  // The table as tab-separated text, a header line first.
  QString TableText() const;
  // The last problem shown (a refused step, a bad number), or empty.
  QString Problem() const;

  // Called after the picture changed, to repaint the chart.
  std::function<void()> onPictureChanged;

  QComboBox* TypeBox() const { return type_; }
  QComboBox* EnteringBox() const { return entering_; }
  // Which entering air the chain runs from, and whether it follows.
  QString EnteringNote() const;
  QLineEdit* ValueEdit(int k) const { return values_[k]; }
  QLineEdit* FlowEdit() const { return flow_; }
  QTableWidget* Table() const { return table_; }

 private:
  void TypeChanged();
  void RoomChanged();
  // Runs the chain from the chosen entering state into the table and the
  // picture; a refused step is shown in the problem line.
  void Recalculate();
  // The unit system of the chart, which the panel's entries, table and
  // messages are in.
  text::UnitSystem Units() const;
  // The step's field labels and the flow's in the units the entries are in.
  void ShowUnits();
  // The entries shown in the chart's units, from those they were typed in.
  void ConvertEntries();
  // The flow typed in `units`, in m3/h.
  std::optional<double> FlowOfEntry(text::UnitSystem units) const;
  // `edit`'s number: quantity `q` (QuantityIndex, or a plain number) in the
  // engine's unit, read from the digits typed in the chart's units; the flow
  // in m3/h. None, with the problem shown, when it is no number.
  std::optional<double> Number(QLineEdit* edit, const QString& name, int q);
  // "DB 35.00 ℃, X 0.02142" of a state, in the chart's units.
  QString StateValues(const MoistAirState& p) const;
  // "X", or "W" for the inch-pound humidity ratio.
  QString HumidityName() const;
  void ShowProblem(const QString& text);
  template <class Action>
  void Guarded(Action&& action);
  std::optional<process::AirPoint> EnteringPoint();

  chart::ChartModel& model_;
  ProcessSeams seams_;
  QString separator_ = QStringLiteral(".");
  process::Chain chain_;
  ProcessPicture picture_;
  QComboBox* entering_ = nullptr;
  QLabel* enteringNote_ = nullptr;
  // The entering choice the user made: a state's number (pinned), the
  // current state (-1) or the chain file's entering air (-2).
  int chosen_ = -1;
  // The entering air of the chain file loaded last, and that air solved at
  // the chart's pressure; none when the file named none.
  std::optional<process::OtherStream> fileStream_;
  std::optional<process::AirPoint> fileEntering_;
  QLineEdit* flow_ = nullptr;
  QLabel* flowLabel_ = nullptr;
  // The unit system the entries are typed in: the chart's once the panel
  // has seen the chart's change (a defaults' and a typed text's alike).
  text::UnitSystem entryUnits_ = text::UnitSystem::kConventional;
  QComboBox* type_ = nullptr;
  std::array<QLabel*, 3> labels_{};
  std::array<QLineEdit*, 3> values_{};
  QLineEdit* roomDb_ = nullptr;
  QLineEdit* roomRh_ = nullptr;
  QLineEdit* roomShr_ = nullptr;
  QCheckBox* roomShown_ = nullptr;
  QTableWidget* table_ = nullptr;
  QLabel* problem_ = nullptr;
};

// Puts a process panel beside the chart of `window`, hidden until the
// toolbar's toggle shows it, and draws its chain over the chart.
ProcessPanel* AttachProcessPanel(ChartWindow& window, ProcessSeams seams);

}  // namespace vaporin::chartview
