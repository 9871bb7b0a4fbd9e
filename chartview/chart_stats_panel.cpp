#include "chartview/chart_stats_panel.h"

#include <QFontDatabase>

#include <cstdlib>

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "chartview/chart_style.h"
#include "platform/number_text.h"
#include "platform/words.h"

namespace vaporin::chartview {
namespace {

QTableWidget* Table(QWidget* parent, const QString& name) {
  auto* table = new QTableWidget(parent);
  table->setObjectName(name);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionMode(QAbstractItemView::ContiguousSelection);
  table->verticalHeader()->setVisible(false);
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table->setWordWrap(true);
  // Narrow columns of numbers: no wider than their text.
  table->horizontalHeader()->setMinimumSectionSize(20);
  table->setFont(ChartFont(11));
  return table;
}

// A zone's name on two lines where it has a space near its middle, so that
// the tables stay as narrow as their numbers.
QString Wrapped(const QString& name) {
  if (name.size() <= 8) return name;
  int best = -1;
  for (int i = 0; i < name.size(); ++i)
    if (name[i] == u' ' && (best < 0 || std::abs(i - name.size() / 2) < std::abs(best - name.size() / 2)))
      best = i;
  if (best <= 0) return name;
  QString wrapped = name;
  wrapped[best] = u'\n';
  return wrapped;
}

QTableWidgetItem* Cell(const QString& text, bool number = true) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(number ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
  return item;
}

}  // namespace

ChartStatsPanel::ChartStatsPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("statsPanel"));
  setAccessibleName(platform::QTr("Data and zone statistics"));
  setFont(ChartFont(12));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 4, 6, 4);

  data_ = new QLabel(this);
  data_->setObjectName(QStringLiteral("dataLabel"));
  data_->setWordWrap(true);
  layout->addWidget(data_);

  auto* filter = new QHBoxLayout;
  month_ = new QComboBox(this);
  month_->setObjectName(QStringLiteral("monthFilter"));
  month_->setAccessibleName(platform::QTr("Month"));
  month_->addItem(platform::QTr("All months"));
  for (int m = 1; m <= 12; ++m) month_->addItem(QString::fromUtf8(chart::MonthName(m)));
  hourFrom_ = new QSpinBox(this);
  hourFrom_->setObjectName(QStringLiteral("hourFrom"));
  hourFrom_->setAccessibleName(platform::QTr("From hour"));
  hourFrom_->setRange(0, 23);
  hourFrom_->setSuffix(platform::QTr(" h"));
  hourTo_ = new QSpinBox(this);
  hourTo_->setObjectName(QStringLiteral("hourTo"));
  hourTo_->setAccessibleName(platform::QTr("To hour"));
  hourTo_->setRange(0, 23);
  hourTo_->setValue(23);
  hourTo_->setSuffix(platform::QTr(" h"));
  filter->addWidget(month_);
  filter->addWidget(hourFrom_);
  filter->addWidget(new QLabel(platform::QTr("to"), this));
  filter->addWidget(hourTo_);
  filter->addStretch(1);
  layout->addLayout(filter);
  const auto changed = [this] {
    if (!refreshing_ && onFilterChanged) onFilterChanged();
  };
  connect(month_, &QComboBox::currentIndexChanged, this, changed);
  connect(hourFrom_, &QSpinBox::valueChanged, this, changed);
  connect(hourTo_, &QSpinBox::valueChanged, this, changed);

  totals_ = Table(this, QStringLiteral("zoneTotals"));
  totals_->setAccessibleName(platform::QTr("Rows and hours by zone"));
  layout->addWidget(totals_, 1);
  months_ = Table(this, QStringLiteral("zoneMonths"));
  months_->setAccessibleName(platform::QTr("Rows inside the zone (by month)"));
  layout->addWidget(months_, 1);

  modes_ = new QLabel(this);
  modes_->setObjectName(QStringLiteral("modesSummary"));
  modes_->setAccessibleName(platform::QTr("Hours by operating mode"));
  modes_->setTextFormat(Qt::PlainText);
  modes_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  modes_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  modes_->hide();
  layout->addWidget(modes_);

  auto* buttons = new QHBoxLayout;
  copy_ = new QPushButton(platform::QTr("Copy statistics"), this);
  copy_->setObjectName(QStringLiteral("copyStats"));
  remove_ = new QPushButton(platform::QTr("Remove data"), this);
  remove_->setObjectName(QStringLiteral("removeData"));
  buttons->addWidget(copy_);
  buttons->addWidget(remove_);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  connect(copy_, &QPushButton::clicked, this, [this] {
    if (onCopy) onCopy();
  });
  connect(remove_, &QPushButton::clicked, this, [this] {
    if (onRemoveData) onRemoveData();
  });

  auto* load = new QHBoxLayout;
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("loadProgress"));
  progress_->setRange(0, 1000);
  cancel_ = new QPushButton(platform::QTr("Stop reading"), this);
  cancel_->setObjectName(QStringLiteral("cancelLoad"));
  load->addWidget(progress_, 1);
  load->addWidget(cancel_);
  layout->addLayout(load);
  connect(cancel_, &QPushButton::clicked, this, [this] {
    if (onCancelLoad) onCancelLoad();
  });
  Idle();
}

chart::DataFilter ChartStatsPanel::Filter() const {
  chart::DataFilter filter;
  if (month_->currentIndex() > 0) filter.months = 1u << (month_->currentIndex() - 1);
  filter.hourFrom = hourFrom_->value();
  filter.hourTo = hourTo_->value();
  return filter;
}

void ChartStatsPanel::Loading(const QString& file, double share) {
  progress_->setVisible(true);
  cancel_->setVisible(true);
  progress_->setValue(static_cast<int>(share * 1000));
  progress_->setFormat(platform::QTr("Reading %1 %p%").arg(file));
}

void ChartStatsPanel::Idle() {
  progress_->setVisible(false);
  cancel_->setVisible(false);
}

void ChartStatsPanel::ShowModes(const QString& table) {
  modes_->setText(table);
  modes_->setVisible(!table.isEmpty());
}

void ChartStatsPanel::Refresh(chart::ChartModel& model, const QString& separator) {
  refreshing_ = true;
  const chart::DataSet& data = model.Data();
  const bool hasData = !data.points.empty() || data.rowsRead > 0;
  if (hasData) {
    QString text = platform::QTr("%1: %2 rows").arg(QString::fromStdString(data.file)).arg(data.points.size());
    if (!data.title.empty()) text += QStringLiteral(" (%1)").arg(QString::fromStdString(data.title));
    if (!data.pressureNotice.empty())
      text += platform::QTr(", %1").arg(QString::fromStdString(data.pressureNotice));
    if (data.rowsSkipped > 0)
      text += platform::QTr(" (%1 rows without a state left out: %2)")
                  .arg(data.rowsSkipped)
                  .arg(QString::fromStdString(data.firstProblem));
    // A column named as times whose cells were not read says why, once.
    text += data.hasTime ? platform::QTr(", %1 hours a row").arg(platform::FormatFixed(data.hoursPerRow, 2, separator))
            : data.timeNotice.empty()
                ? platform::QTr(", no time column (1 hour a row)")
                : platform::QTr(", times unreadable (1 hour a row: %1)").arg(QString::fromStdString(data.timeNotice));
    data_->setText(text);
  } else {
    data_->setText(platform::QTr("No data (load with Data… on the toolbar or by dropping a file)"));
  }
  month_->setEnabled(data.hasTime);
  hourFrom_->setEnabled(data.hasTime);
  hourTo_->setEnabled(data.hasTime);
  remove_->setEnabled(hasData);

  const chart::DataStats& stats = model.Statistics();
  // Headers on two lines, to fit the panel's width.
  const QStringList heads = {platform::QTr("Zone"),  platform::QTr("In\n(rows)"),
                             platform::QTr("In\n(hours)"), platform::QTr("Above\nmoister"),
                             platform::QTr("Below\ndrier"),  platform::QTr("Colder"),
                             platform::QTr("Warmer"),   platform::QTr("In\n%")};
  totals_->clear();
  totals_->setColumnCount(static_cast<int>(heads.size()));
  totals_->setHorizontalHeaderLabels(heads);
  totals_->setRowCount(static_cast<int>(stats.zones.size()) + 1);
  int row = 0;
  const auto number = [](std::uint64_t n) { return QString::number(n); };
  for (const chart::ZoneStats& z : stats.zones) {
    const double share = stats.all.rows == 0 ? 0 : 100.0 * z.inside.rows / stats.all.rows;
    totals_->setItem(row, 0, Cell(Wrapped(QString::fromStdString(z.name)), false));
    totals_->setItem(row, 1, Cell(number(z.inside.rows)));
    totals_->setItem(row, 2, Cell(platform::FormatFixed(z.inside.hours, 1, separator)));
    totals_->setItem(row, 3, Cell(number(z.above.rows)));
    totals_->setItem(row, 4, Cell(number(z.below.rows)));
    totals_->setItem(row, 5, Cell(number(z.colder.rows)));
    totals_->setItem(row, 6, Cell(number(z.warmer.rows)));
    totals_->setItem(row, 7, Cell(platform::FormatFixed(share, 1, separator)));
    ++row;
  }
  totals_->setItem(row, 0, Cell(platform::QTr("All"), false));
  totals_->setItem(row, 1, Cell(number(stats.all.rows)));
  totals_->setItem(row, 2, Cell(platform::FormatFixed(stats.all.hours, 1, separator)));

  months_->clear();
  months_->setVisible(stats.hasMonths);
  if (stats.hasMonths) {
    // A row a month and a column a zone: as narrow as the zones are few.
    QStringList zoneHeads{platform::QTr("Month")};
    // A word a line: the columns as narrow as their numbers.
    for (const chart::ZoneStats& z : stats.zones)
      zoneHeads << QString::fromStdString(z.name).replace(u' ', u'\n');
    zoneHeads << platform::QTr("All");
    months_->setColumnCount(static_cast<int>(zoneHeads.size()));
    months_->setHorizontalHeaderLabels(zoneHeads);
    months_->setRowCount(12);
    for (int m = 0; m < 12; ++m) {
      months_->setItem(m, 0, Cell(QString::fromUtf8(chart::MonthName(m + 1)), false));
      int column = 1;
      for (const chart::ZoneStats& z : stats.zones)
        months_->setItem(m, column++, Cell(number(z.insideByMonth[m].rows)));
      months_->setItem(m, column, Cell(number(stats.byMonth[m].rows)));
    }
  }
  totals_->resizeRowsToContents();
  months_->resizeRowsToContents();
  refreshing_ = false;
}

}  // namespace vaporin::chartview
