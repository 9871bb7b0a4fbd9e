// Beside the chart: the data on show with its month and hour filter, how
// its rows fall against each zone (totals and by month), a copy of those
// tables as tab-separated text, and the progress of a file being loaded.
#pragma once

#include <functional>

#include <QString>
#include <QWidget>

#include "chart/chart_model.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace vaporin::chartview {

class ChartStatsPanel : public QWidget {
  Q_OBJECT

 public:
  explicit ChartStatsPanel(QWidget* parent = nullptr);

  // Shows what `model` holds now.
  void Refresh(chart::ChartModel& model, const QString& decimalSeparator);
  // While a file loads: its name and the share done; Idle when it ended.
  void Loading(const QString& file, double share);
  void Idle();

  // The summary of an air handler's modes over the rows on show, as a
  // table; hidden when empty.
  void ShowModes(const QString& table);
  QLabel* ModesLabel() const { return modes_; }

  // The filter as the controls set it.
  chart::DataFilter Filter() const;

  std::function<void()> onFilterChanged;
  std::function<void()> onCopy;
  std::function<void()> onCancelLoad;
  std::function<void()> onRemoveData;

  QLabel* DataLabel() const { return data_; }
  QComboBox* MonthBox() const { return month_; }
  QSpinBox* HourFrom() const { return hourFrom_; }
  QSpinBox* HourTo() const { return hourTo_; }
  QTableWidget* Totals() const { return totals_; }
  QTableWidget* Months() const { return months_; }
  QPushButton* CopyButton() const { return copy_; }
  QPushButton* CancelButton() const { return cancel_; }
  QProgressBar* Progress() const { return progress_; }

 private:
  QLabel* data_ = nullptr;
  QLabel* modes_ = nullptr;
  QComboBox* month_ = nullptr;
  QSpinBox* hourFrom_ = nullptr;
  QSpinBox* hourTo_ = nullptr;
  QTableWidget* totals_ = nullptr;
  QTableWidget* months_ = nullptr;
  QPushButton* copy_ = nullptr;
  QPushButton* remove_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QProgressBar* progress_ = nullptr;
  bool refreshing_ = false;
};

}  // namespace vaporin::chartview
