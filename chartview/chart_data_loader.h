// Loads a table onto the chart in the background: the file is read and its
// rows solved on worker threads while the window stays responsive; progress
// and the result come back on the window's thread. A load can be stopped,
// and the loader stops and joins its thread when it goes.
#pragma once

#include <functional>
#include <memory>
#include <thread>

#include <QObject>
#include <QString>

#include "chart/chart_data.h"
#include "engine/moist_air.h"
#include "text/unit_systems.h"

namespace vaporin::chartview {

class DataLoader : public QObject {
  Q_OBJECT

 public:
  explicit DataLoader(QObject* parent = nullptr);
  ~DataLoader() override;

  // Starts reading `path`, cells without a unit in their header in `units`
  // (the chart's unit system); a load already running is stopped and its
  // result dropped.
  void Start(const QString& path, const MoistAirState& constants, text::UnitSystem units);
  // Stops the load; onFailed then comes with an empty message.
  void Cancel();
  // Stops the load and waits for its worker, posting nothing more: for the
  // end of the process, which does not wait for this object's destructor.
  void Shutdown() noexcept;
  bool Running() const { return running_; }

  std::function<void(double share)> onProgress;
  std::function<void(chart::DataSet data)> onLoaded;
  // Why the load failed, for the user; empty when it was stopped.
  std::function<void(const QString& message)> onFailed;

 private:
  void Finish();

  std::jthread worker_;
  unsigned generation_ = 0;
  bool running_ = false;
};

}  // namespace vaporin::chartview
