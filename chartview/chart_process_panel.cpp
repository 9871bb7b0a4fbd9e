#include "chartview/chart_process_panel.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <sys/stat.h>

#include "chartview/chart_style.h"
#include "engine/enthalpy_units.h"
#include "engine/pair_code.h"
#include "engine/quantity_table.h"
#include "files/file_error.h"
#include "files/replace_file.h"
#include "engine/arithmetic_error.h"
#include "process/chain_file.h"
#include "process/figure_units.h"
#include "process/figures.h"
#include "rows/quantities.h"
#include "text/number_format.h"
#include "text/number_reading.h"
#include "text/unit_systems.h"
#include "platform/words.h"

namespace vaporin::chartview {
namespace {

using process::StepKind;

// A field that holds a plain number (a share, a factor), in no unit system.
constexpr int kPlainNumber = -1;

// The step types in the panel's order, with the fields each asks for, in
// English for the catalogue ("%1": the unit of the field's quantity), the
// quantity each holds and its default in the engine's unit.
struct StepForm {
  StepKind kind;
  const char* name;
  std::array<const char*, 3> labels;  // null: field unused
  std::array<int, 3> quantities;      // QuantityIndex, or kPlainNumber
  std::array<double, 3> defaults;
};
const std::array<StepForm, 6> kForms = {{
    {StepKind::kMix, "Mixing", {"Other air's DB [%1]", "Other air's RH [%1]", "Entering side's flow share"},
     {kDB, kRH, kPlainNumber}, {26, 50, 0.3}},
    {StepKind::kSensible, "Heating, cooling (sensible)", {"Leaving DB [%1]", nullptr, nullptr},
     {kDB, kPlainNumber, kPlainNumber}, {18, 0, 0}},
    {StepKind::kCoil, "Cooling coil", {"ADP [%1]", "Bypass factor", nullptr},
     {kDB, kPlainNumber, kPlainNumber}, {12, 0.1, 0}},
    {StepKind::kSteam, "Steam humidifier", {"Leaving RH [%1]", "Steam temperature [%1]", nullptr},
     {kRH, kDB, kPlainNumber}, {40, 100, 0}},
    {StepKind::kEvaporative, "Evaporative humidifier", {"Saturation efficiency", nullptr, nullptr},
     {kPlainNumber, kPlainNumber, kPlainNumber}, {0.8, 0, 0}},
    {StepKind::kRecovery, "Heat recovery", {"Exhaust DB [%1]", "Exhaust RH [%1]", "Sensible effectiveness"},
     {kDB, kRH, kPlainNumber}, {22, 40, 0.7}},
}};

// Entering choices besides a state's number (which pins that state):
constexpr int kCurrentState = -1;  // the current state, following every new calculation
constexpr int kFileEntering = -2;  // the entering state of the chain file loaded
constexpr std::size_t kChainFileLimit = 1 << 20;

QString Fixed(double value, int decimals, const QString& separator) {
  if (std::isnan(value)) return {};
  return QString::fromStdString(text::FormatFixed(value, decimals, separator.toStdString()));
}

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The plain number of a field that holds no quantity; a quantity's in the
// engine's unit, read from the digits typed in `units`.
std::optional<double> ReadEntry(const MoistAirState& s, text::UnitSystem units, int q,
                                const QString& typed, const QString& separator) {
  if (q == kPlainNumber) return text::ReadNumber(typed.toStdString(), separator.toStdString());
  return text::EngineValueOfEntry(s, units, q, typed.toStdString(), separator.toStdString());
}

// The shown text of a field's value (engine's unit) in `units`: a
// quantity with its unit's decimals.
QString EntryText(const MoistAirState& s, text::UnitSystem units, int q, double value,
                  const QString& separator) {
  if (q == kPlainNumber) return Fixed(value, 2, separator);
  return Fixed(text::ShownValue(s, units, q, value), text::UnitIn(units, q).decimals, separator);
}

}  // namespace

QString QtChainPaths::AskOpenPath(QWidget* parent) {
  return QFileDialog::getOpenFileName(parent, platform::QTr("Load a process"), {},
                                      QStringLiteral("JSON (*.json)"));
}

QString QtChainPaths::AskSavePath(QWidget* parent) {
  return QFileDialog::getSaveFileName(parent, platform::QTr("Save the process"),
                                      QStringLiteral("process.json"),
                                      QStringLiteral("JSON (*.json)"));
}

ProcessPanel::ProcessPanel(chart::ChartModel& model, ProcessSeams seams, QWidget* parent)
    : QWidget(parent), model_(model), seams_(seams) {
  setObjectName(QStringLiteral("processPanel"));
  setAccessibleName(platform::QTr("Process"));
  setFont(ChartFont(12));
  chain_.flow = {process::Flow::Kind::kVolume, 3000};

  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  entering_ = new QComboBox(this);
  entering_->setObjectName(QStringLiteral("processEntering"));
  form->addRow(platform::QTr("Entering air"), entering_);
  enteringNote_ = new QLabel(this);
  enteringNote_->setObjectName(QStringLiteral("processEnteringNote"));
  enteringNote_->setWordWrap(true);
  enteringNote_->setTextFormat(Qt::PlainText);
  form->addRow(enteringNote_);
  flow_ = new QLineEdit(QStringLiteral("3000"), this);
  flow_->setObjectName(QStringLiteral("processFlow"));
  flowLabel_ = new QLabel(this);
  form->addRow(flowLabel_, flow_);
  type_ = new QComboBox(this);
  type_->setObjectName(QStringLiteral("processType"));
  for (const StepForm& f : kForms) type_->addItem(platform::QTr(f.name));
  form->addRow(platform::QTr("Step"), type_);
  for (int k = 0; k < 3; ++k) {
    labels_[k] = new QLabel(this);
    values_[k] = new QLineEdit(this);
    values_[k]->setObjectName(QStringLiteral("processValue%1").arg(k));
    form->addRow(labels_[k], values_[k]);
  }
  layout->addLayout(form);

  auto* buttons = new QGridLayout;
  const auto button = [&](const QString& text, const QString& name, void (ProcessPanel::*command)(),
                          int row, int column) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    connect(b, &QPushButton::clicked, this, [this, command] { Guarded([&] { (this->*command)(); }); });
    buttons->addWidget(b, row, column);
  };
  button(platform::QTr("Add step"), QStringLiteral("processAdd"), &ProcessPanel::AddStep, 0, 0);
  button(platform::QTr("Remove last"), QStringLiteral("processRemove"),
         &ProcessPanel::RemoveLastStep, 0, 1);
  button(platform::QTr("Remove all"), QStringLiteral("processClear"), &ProcessPanel::ClearSteps, 0,
         2);
  button(platform::QTr("Load…"), QStringLiteral("processLoad"), &ProcessPanel::LoadChain, 1, 0);
  button(platform::QTr("Save…"), QStringLiteral("processSave"), &ProcessPanel::SaveChain, 1, 1);
  button(platform::QTr("Copy table"), QStringLiteral("processCopy"), &ProcessPanel::CopyTable, 1,
         2);
  layout->addLayout(buttons);

  auto* room = new QHBoxLayout;
  roomShown_ = new QCheckBox(platform::QTr("Room SHR line"), this);
  roomShown_->setObjectName(QStringLiteral("processRoomShown"));
  roomDb_ = new QLineEdit(QStringLiteral("26"), this);
  roomRh_ = new QLineEdit(QStringLiteral("50"), this);
  roomShr_ = new QLineEdit(QStringLiteral("0.8"), this);
  roomDb_->setAccessibleName(platform::QTr("Room DB"));
  roomRh_->setAccessibleName(platform::QTr("Room RH"));
  roomShr_->setAccessibleName(platform::QTr("Room SHR"));
  room->addWidget(roomShown_);
  room->addWidget(new QLabel(QStringLiteral("DB"), this));
  room->addWidget(roomDb_);
  room->addWidget(new QLabel(QStringLiteral("RH"), this));
  room->addWidget(roomRh_);
  room->addWidget(new QLabel(QStringLiteral("SHR"), this));
  room->addWidget(roomShr_);
  layout->addLayout(room);
  for (QLineEdit* e : {roomDb_, roomRh_, roomShr_})
    connect(e, &QLineEdit::editingFinished, this, [this] { Guarded([&] { RoomChanged(); }); });
  connect(roomShown_, &QCheckBox::toggled, this, [this] { Guarded([&] { RoomChanged(); }); });

  table_ = new QTableWidget(this);
  table_->setObjectName(QStringLiteral("processTable"));
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  layout->addWidget(table_, 1);
  problem_ = new QLabel(this);
  problem_->setObjectName(QStringLiteral("processProblem"));
  problem_->setWordWrap(true);
  problem_->setTextFormat(Qt::PlainText);
  problem_->setStyleSheet(QStringLiteral("color: rgb(200, 30, 30)"));
  layout->addWidget(problem_);

  connect(type_, &QComboBox::currentIndexChanged, this, [this] { Guarded([&] { TypeChanged(); }); });
  connect(entering_, &QComboBox::activated, this, [this] {
    Guarded([&] {
      chosen_ = entering_->currentData().toInt();
      Recalculate();
    });
  });
  connect(flow_, &QLineEdit::editingFinished, this, [this] { Guarded([&] { Recalculate(); }); });
  TypeChanged();
  ModelChanged();
}

template <class Action>
void ProcessPanel::Guarded(Action&& action) {
  // Nothing escapes into the event loop: a fault the steps did not foresee
  // is shown like a refused step.
  try {
    action();
  } catch (const std::exception& e) {
    ShowProblem(QString::fromUtf8(e.what()));
  }
}

text::UnitSystem ProcessPanel::Units() const { return chart::UnitSystemOf(model_.Unit()); }

void ProcessPanel::TypeChanged() {
  ShowUnits();
  const StepForm& f = kForms[static_cast<std::size_t>(std::max(0, type_->currentIndex()))];
  for (int k = 0; k < 3; ++k) {
    if (!f.labels[k]) continue;
    const int q = f.quantities[k];
    // A default shows as people write it: whole numbers without decimals.
    const double shown = q == kPlainNumber
                             ? f.defaults[k]
                             : text::ShownValue(model_.Constants(), entryUnits_, q, f.defaults[k]);
    values_[k]->setText(Fixed(shown, shown == std::floor(shown) ? 0 : 2, separator_));
  }
}

void ProcessPanel::ShowUnits() {
  const StepForm& f = kForms[static_cast<std::size_t>(std::max(0, type_->currentIndex()))];
  const text::UnitSystem units = entryUnits_;
  for (int k = 0; k < 3; ++k) {
    const bool used = f.labels[k] != nullptr;
    labels_[k]->setVisible(used);
    values_[k]->setVisible(used);
    if (!used) continue;
    const int q = f.quantities[k];
    labels_[k]->setText(q == kPlainNumber
                            ? platform::QTr(f.labels[k])
                            : platform::QTr(f.labels[k]).arg(Utf8(text::UnitIn(units, q).plain)));
    values_[k]->setAccessibleName(labels_[k]->text());
  }
  flowLabel_->setText(
      platform::QTr("Air flow [%1]").arg(Utf8(process::VolumeFlowTypesetUnitIn(units))));
}

void ProcessPanel::ConvertEntries() {
  const text::UnitSystem from = entryUnits_;
  const text::UnitSystem to = Units();
  const MoistAirState& s = model_.Constants();
  // As the calculator's fields: what reads as a number in the old units is
  // shown in the new ones; anything else stays as typed.
  const auto convert = [&](QLineEdit* edit, int q) {
    if (const std::optional<double> v = ReadEntry(s, from, q, edit->text(), separator_))
      edit->setText(EntryText(s, to, q, *v, separator_));
  };
  const StepForm& f = kForms[static_cast<std::size_t>(std::max(0, type_->currentIndex()))];
  for (int k = 0; k < 3; ++k)
    if (f.labels[k] && f.quantities[k] == kDB) convert(values_[k], kDB);
  convert(roomDb_, kDB);
  if (const std::optional<double> flow = FlowOfEntry(from))
    flow_->setText(Fixed(process::VolumeFlowIn(to, *flow), process::VolumeFlowDecimalsIn(to), separator_));
  entryUnits_ = to;
  ShowUnits();
}

std::optional<double> ProcessPanel::FlowOfEntry(text::UnitSystem units) const {
  const std::string typed = flow_->text().toStdString();
  const std::string separator = separator_.toStdString();
  const std::optional<double> read = text::ReadNumber(typed, separator);
  if (!read) return std::nullopt;
  try {
    return process::VolumeFlowOfEntry(units, text::EnteredExactly(typed, separator, *read));
  } catch (const ArithmeticError&) {
    return std::nullopt;  // past the double range in m3/h: no flow
  }
}

void ProcessPanel::ModelChanged() {
  // The chart's unit system changed: what was typed is shown in the new one.
  if (entryUnits_ != Units()) ConvertEntries();
  entering_->clear();
  const chart::StateHistory& h = model_.History();
  // A state solved at another total pressure is not air at this one: its
  // volume and enthalpy belong to the other (the current state is solved
  // again by the calculator, and offered once it is).
  if (h.Current() && h.Current()->pressure == model_.Pressure()) {
    entering_->addItem(platform::QTr("Current state (%1, follows the calculator)").arg(h.Current()->number),
                       kCurrentState);
    // The same state pinned: it stays the entering air when the next
    // calculation moves it onto the trail.
    entering_->addItem(platform::QTr("State %1 (fixed)").arg(h.Current()->number), h.Current()->number);
  }
  for (std::size_t k = h.Trail().size(); k-- > 0;) {
    if (h.Trail()[k].pressure != model_.Pressure()) continue;
    entering_->addItem(platform::QTr("Trail %1").arg(h.Trail()[k].number), h.Trail()[k].number);
  }
  // A chain file's own entering air, solved at the chart's pressure.
  fileEntering_.reset();
  if (fileStream_) {
    try {
      SolveControl control;
      control.threads = 1;
      fileEntering_ = process::SolvePoint(model_.Constants(), fileStream_->pairCode, fileStream_->first,
                                          fileStream_->second, control, "the entering air", Units());
      entering_->addItem(platform::QTr("The file's entering air (%1)").arg(StateValues(fileEntering_->state)),
                         kFileEntering);
    } catch (const process::ProcessError&) {
      // No air at this pressure: not offered.
    }
  }
  // The same choice stays while its state is there: a trail point while on
  // the trail (offered or not at this pressure), a pinned state while it is
  // current or on the trail, the file's air while offered, and the current
  // state while it is away (solved again at a new pressure, it is back):
  // nothing is chosen meanwhile.
  const bool kept =
      chosen_ == kCurrentState || (chosen_ == kFileEntering && fileEntering_) ||
      (h.Current() && h.Current()->number == chosen_) ||
      std::any_of(h.Trail().begin(), h.Trail().end(),
                  [this](const chart::MarkedState& s) { return s.number == chosen_; });
  if (!kept) chosen_ = kCurrentState;
  entering_->setCurrentIndex(entering_->findData(chosen_));
  Recalculate();
}

std::optional<process::AirPoint> ProcessPanel::EnteringPoint() {
  const chart::StateHistory& h = model_.History();
  const chart::MarkedState* m = nullptr;
  const QVariant chosen = entering_->currentData();
  if (!chosen.isValid()) return std::nullopt;
  if (chosen.toInt() == kFileEntering) return fileEntering_;
  if (chosen.toInt() == kCurrentState) {
    m = h.Current() ? &*h.Current() : nullptr;
  } else {
    if (h.Current() && h.Current()->number == chosen.toInt()) m = &*h.Current();
    for (const chart::MarkedState& s : h.Trail())
      if (s.number == chosen.toInt()) m = &s;
  }
  if (!m) return std::nullopt;
  if (m->Warning()) {
    ShowProblem(platform::QTr("The entering state is not real air"));
    return std::nullopt;
  }
  // The calculator's state as it was solved.
  return AirPointOf(model_.Constants(), *m);
}

std::optional<double> ProcessPanel::Number(QLineEdit* edit, const QString& name, int q) {
  const std::optional<double> v =
      edit == flow_ ? FlowOfEntry(entryUnits_)
                    : ReadEntry(model_.Constants(), entryUnits_, q, edit->text(), separator_);
  if (!v) ShowProblem(platform::QTr("{1}: “{2}” is not a number", {name.toStdString(), edit->text().toStdString()}));
  return v;
}

QString ProcessPanel::StateValues(const MoistAirState& p) const {
  const text::UnitSystem units = Units();
  const MoistAirState& s = model_.Constants();
  const auto value = [&](int q, double v) {
    return Fixed(text::ShownValue(s, units, q, v), text::UnitIn(units, q).decimals, separator_);
  };
  return platform::QTr("DB %1 %2, %3 %4")
      .arg(value(kDB, p.DB), Utf8(text::UnitIn(units, kDB).typeset), HumidityName(), value(kX, p.X));
}

QString ProcessPanel::HumidityName() const {
  // The inch-pound name of the humidity ratio, as the chart's readout has it.
  return Units() == text::UnitSystem::kIP ? QStringLiteral("W") : Utf8(Quantity(kX).name);
}

void ProcessPanel::ShowProblem(const QString& text) { problem_->setText(text); }

QString ProcessPanel::Problem() const { return problem_->text(); }

QString ProcessPanel::EnteringNote() const { return enteringNote_->text(); }

void ProcessPanel::AddStep() {
  ShowProblem({});
  const StepForm& f = kForms[static_cast<std::size_t>(std::max(0, type_->currentIndex()))];
  std::array<double, 3> v{};
  for (int k = 0; k < 3; ++k) {
    if (!f.labels[k]) continue;
    const std::optional<double> read = Number(values_[k], labels_[k]->text(), f.quantities[k]);
    if (!read) return;  // the fields keep what was typed
    v[k] = *read;
  }
  process::Step step;
  step.kind = f.kind;
  switch (f.kind) {
    case StepKind::kMix:
      step.other = {1, v[0], v[1]};
      step.volumeFraction = v[2];
      break;
    case StepKind::kSensible:
      step.dryBulb = v[0];
      break;
    case StepKind::kCoil:
      step.apparatusDewPoint = v[0];
      step.bypassFactor = v[1];
      break;
    case StepKind::kSteam:
      step.relativeHumidity = v[0];
      step.steamTemperature = v[1];
      break;
    case StepKind::kEvaporative:
      step.efficiency = v[0];
      break;
    case StepKind::kRecovery:
      step.other = {1, v[0], v[1]};
      step.sensibleEffectiveness = v[2];
      break;
  }
  chain_.steps.push_back(step);
  Recalculate();
  // A step that cannot be done is not kept; its reason stays shown.
  if (!Problem().isEmpty()) {
    const QString why = Problem();
    chain_.steps.pop_back();
    Recalculate();
    ShowProblem(why);
  }
}

void ProcessPanel::RemoveLastStep() {
  if (!chain_.steps.empty()) chain_.steps.pop_back();
  Recalculate();
}

void ProcessPanel::ClearSteps() {
  chain_.steps.clear();
  Recalculate();
}

void ProcessPanel::RoomChanged() {
  ShowProblem({});
  picture_.room.reset();
  if (roomShown_->isChecked()) {
    const std::optional<double> db = Number(roomDb_, platform::QTr("Room DB"), kDB);
    const std::optional<double> rh = db ? Number(roomRh_, platform::QTr("Room RH"), kRH) : std::nullopt;
    const std::optional<double> shr =
        rh ? Number(roomShr_, platform::QTr("Room SHR"), kPlainNumber) : std::nullopt;
    if (shr && !(*shr > 0 && *shr <= 1)) {
      ShowProblem(platform::QTr("Room SHR is above 0 and at most 1"));
    } else if (shr) {
      try {
        SolveControl control;
        control.threads = 1;
        picture_.room = RoomLine{
            process::SolvePoint(model_.Constants(), 1, *db, *rh, control, "the room air", Units()),
            *shr};
      } catch (const process::ProcessError& e) {
        ShowProblem(QString::fromUtf8(e.what()));
      }
    }
  }
  if (onPictureChanged) onPictureChanged();
}

void ProcessPanel::Recalculate() {
  ShowProblem({});
  picture_.chain.reset();
  table_->clear();
  table_->setRowCount(0);
  const text::UnitSystem units = Units();
  const bool kcal = units == text::UnitSystem::kConventional;
  const bool ip = units == text::UnitSystem::kIP;
  const auto header = [](const std::string& text) { return QString::fromStdString(text); };
  const QString power = Utf8(process::PowerUnitIn(units));
  const QString mass = Utf8(process::MassFlowUnitIn(units));
  QStringList headers = {platform::QTr("Point"), header(rows::ColumnHeader(kDB, units)),
                         header(rows::ColumnHeader(kRH, units)),
                         header(rows::HeaderWithUnit(HumidityName().toStdString(), rows::UnitOf(kX, units))),
                         header(rows::ColumnHeader(kH, units)), platform::QTr("Flow[%1]").arg(mass),
                         platform::QTr("Sensible[%1]").arg(power), platform::QTr("Latent[%1]").arg(power),
                         platform::QTr("Total[%1]").arg(power)};
  if (kcal) headers << platform::QTr("Total[kcal/h]");
  if (ip) headers << platform::QTr("Total[ton]");
  headers << QStringLiteral("SHR") << platform::QTr("Water[%1]").arg(mass);
  table_->setColumnCount(static_cast<int>(headers.size()));
  table_->setHorizontalHeaderLabels(headers);

  const std::optional<double> flow = Number(flow_, platform::QTr("Air flow"), kPlainNumber);
  const std::optional<process::AirPoint> entering = flow ? EnteringPoint() : std::nullopt;
  // Which entering air the chain runs from, and whether it follows.
  const int choice = entering_->currentData().isValid() ? entering_->currentData().toInt() : 0;
  QString note;
  if (entering) {
    const QString values = StateValues(entering->state);
    note = choice == kFileEntering   ? platform::QTr("Entering: the file's state (%1)").arg(values)
           : choice == kCurrentState ? platform::QTr("Entering: the current state (%1), following each new calculation").arg(values)
                                     : platform::QTr("Entering: fixed at state %1 (%2)").arg(choice).arg(values);
  }
  enteringNote_->setText(note);
  if (!entering && flow && Problem().isEmpty())
    ShowProblem(entering_->count() == 0
                    ? platform::QTr("The table is empty: there is no entering state. Calculate a state "
                                   "or load a process file with its entering air")
                    : platform::QTr("The table is empty: the entering state chosen is gone"));
  if (entering) {
    chain_.flow = {process::Flow::Kind::kVolume, *flow};
    try {
      process::StepContext c;
      c.initialized = model_.Constants();
      c.control.threads = 1;
      c.units = units;
      picture_.chain = process::RunChain(c, process::Prepare(c, chain_), *entering);
    } catch (const process::ProcessError& e) {
      ShowProblem(QString::fromUtf8(e.what()));
    }
  }
  if (picture_.chain) {
    const process::ChainOutcome& out = *picture_.chain;
    const MoistAirState& s = model_.Constants();
    const auto row = [&](const QString& name, const process::AirPoint* point,
                         const process::StepFigures* f, double massFlow) {
      const int r = table_->rowCount();
      table_->insertRow(r);
      QStringList cells = {name};
      if (point) {
        const MoistAirState& p = point->state;
        for (int q : {kDB, kRH, kX, kH})
          cells << Fixed(text::ShownValue(s, units, q, process::ValueOf(p, q)),
                         text::UnitIn(units, q).decimals, separator_);
      } else {
        cells << QString() << QString() << QString() << QString();
      }
      cells << Fixed(process::MassFlowIn(units, massFlow), process::FlowDecimalsIn(units), separator_);
      if (f) {
        for (double kilowatts : {f->sensible, f->latent, f->total})
          cells << Fixed(process::PowerIn(units, kilowatts), process::PowerDecimalsIn(units), separator_);
        if (kcal)
          cells << Fixed(process::KcalPerHour(s, f->total), process::kKcalDecimals, separator_);
        if (ip) cells << Fixed(text::TonsOfKilowatts(f->total), process::kTonDecimals, separator_);
        cells << Fixed(process::SensibleHeatRatio(*f), process::kRatioDecimals, separator_)
              << Fixed(process::MassFlowIn(units, f->water), process::WaterDecimalsIn(units), separator_);
      }
      for (int k = 0; k < cells.size(); ++k) table_->setItem(r, k, new QTableWidgetItem(cells[k]));
    };
    row(platform::QTr("0 entering"), &out.entering, nullptr, out.enteringFlow);
    for (std::size_t k = 0; k < out.steps.size(); ++k) {
      const process::StepOutcome& step = out.steps[k];
      const auto form = std::find_if(kForms.begin(), kForms.end(),
                                     [&](const StepForm& f) { return f.kind == step.kind; });
      row(QStringLiteral("%1 %2").arg(k + 1).arg(platform::QTr(form->name)), &step.leaving,
          &step.figures, step.figures.massFlow);
    }
    if (!out.steps.empty()) row(platform::QTr("Total"), nullptr, &out.totals, out.totals.massFlow);
    table_->resizeColumnsToContents();
  }
  if (onPictureChanged) onPictureChanged();
}

QString ProcessPanel::TableText() const {
  QStringList lines;
  QStringList header;
  for (int c = 0; c < table_->columnCount(); ++c)
    header << table_->horizontalHeaderItem(c)->text();
  lines << header.join(QLatin1Char('\t'));
  for (int r = 0; r < table_->rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < table_->columnCount(); ++c) {
      const QTableWidgetItem* item = table_->item(r, c);
      cells << (item ? item->text() : QString());
    }
    lines << cells.join(QLatin1Char('\t'));
  }
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void ProcessPanel::CopyTable() { seams_.clipboard.SetText(TableText()); }

void ProcessPanel::LoadChain() {
  const QString path = seams_.paths.AskOpenPath(this);
  if (path.isEmpty()) return;
  const std::string name = path.toStdString();
  struct stat info {};
  if (stat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<std::size_t>(info.st_size) > kChainFileLimit) {
    ShowProblem(path + platform::QTr(": not readable as a process file"));
    return;
  }
  std::ifstream file(name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  try {
    process::Chain loaded = process::ReadChain(text.str(), model_.Constants());
    // A file's entering air is offered, and chosen; the chain itself takes
    // the one chosen on the chart.
    fileStream_ = loaded.entering;
    if (fileStream_) chosen_ = kFileEntering;
    loaded.entering.reset();
    chain_ = loaded;
    ModelChanged();
    // The panel's flow is a volume at the entering air's V.
    double volume = chain_.flow.value;
    if (chain_.flow.kind == process::Flow::Kind::kMass) {
      const std::optional<process::AirPoint> entering = EnteringPoint();
      if (entering) volume = chain_.flow.value * entering->state.V;
    }
    // Whole m3/h as before; cfm with their decimals, so that the m3/h read
    // back stay near the file's.
    const text::UnitSystem units = Units();
    flow_->setText(Fixed(process::VolumeFlowIn(units, volume),
                         units == text::UnitSystem::kIP ? process::VolumeFlowDecimalsIn(units) : 0,
                         separator_));
  } catch (const process::ChainFileError& e) {
    ShowProblem(path + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    return;
  } catch (const process::ProcessError& e) {
    ShowProblem(path + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    return;
  }
  Recalculate();
}

void ProcessPanel::SaveChain() {
  const QString path = seams_.paths.AskSavePath(this);
  if (path.isEmpty()) return;
  // The file carries the entering air in use, by DB and X, so that it runs
  // on its own (vaporin-calc process FILE).
  process::Chain saved = chain_;
  if (const std::optional<process::AirPoint> entering = EnteringPoint())
    saved.entering = process::OtherStream{PairCodeOf(kDB, kX), entering->state.DB, entering->state.X};
  try {
    files::FileReplacement file(path.toStdString());
    file.Write(process::WriteChain(saved));
    file.Commit();
  } catch (const std::exception& e) {
    ShowProblem(QString::fromUtf8(e.what()));
  }
}

}  // namespace vaporin::chartview
