// Reads a zone file onto the chart in the background: the file is read and
// its zones built (each edge solved through two dozen states) on a worker
// thread while the window stays responsive; the zones or the reason they
// cannot be used come back on the window's thread. The loader joins its
// worker when it goes, or at Shutdown.
#pragma once

#include <functional>
#include <thread>

#include <QObject>
#include <QString>

#include "chart/chart_zone_file.h"
#include "engine/moist_air.h"

namespace vaporin::chartview {

class ZoneLoader : public QObject {
  Q_OBJECT

 public:
  explicit ZoneLoader(QObject* parent = nullptr);
  ~ZoneLoader() override;

  // Starts reading `path` with the chart's `constants`; a file still being
  // read is waited for and its zones dropped.
  void Start(const QString& path, const MoistAirState& constants);
  // Waits for the worker, posting nothing more: for the end of the process.
  void Shutdown() noexcept;
  bool Running() const { return running_; }

  std::function<void(chart::ZoneSet zones)> onLoaded;
  std::function<void(const QString& message)> onFailed;

 private:
  std::jthread worker_;
  unsigned generation_ = 0;
  bool running_ = false;
};

// The text of the zone file `path`, at most one byte past the zone file's
// limit (so that the reader can say it is too large). Throws ZoneError
// naming the file when it is no regular file or cannot be read.
std::string ReadZoneFileText(const QString& path);

}  // namespace vaporin::chartview
