#include "chartview/chart_zone_loader.h"
#include "platform/words.h"

#include <exception>

#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>

namespace vaporin::chartview {

std::string ReadZoneFileText(const QString& path) {
  const auto fail = [&](const QString& why) {
    throw chart::ZoneError(
        platform::QTr("cannot read the zone file %1: %2").arg(path, why).toStdString());
  };
  // A pipe or a device would block the read or never end.
  if (!QFileInfo(path).isFile()) fail(platform::QTr("not a regular file"));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) fail(file.errorString());
  const QByteArray bytes = file.read(static_cast<qint64>(chart::kLargestZoneFile) + 1);
  if (file.error() != QFileDevice::NoError) fail(file.errorString());
  return bytes.toStdString();
}

ZoneLoader::ZoneLoader(QObject* parent) : QObject(parent) {}

ZoneLoader::~ZoneLoader() {
  if (worker_.joinable()) worker_.join();
}

void ZoneLoader::Shutdown() noexcept {
  ++generation_;  // whatever the worker posted is dropped
  if (worker_.joinable()) worker_.join();
  running_ = false;
}

void ZoneLoader::Start(const QString& path, const MoistAirState& constants) {
  // A zone file is bounded (kMostFilePoints): the one before is soon done.
  if (worker_.joinable()) worker_.join();
  const unsigned generation = ++generation_;
  running_ = true;
  QPointer<ZoneLoader> self(this);
  // Posts `f` to this object's thread, dropped when a newer file started.
  auto post = [self, generation](auto f) {
    QMetaObject::invokeMethod(
        self.data(),
        [self, generation, f = std::move(f)]() mutable {
          if (!self || self->generation_ != generation) return;
          self->running_ = false;
          f(*self);
        },
        Qt::QueuedConnection);
  };
  worker_ = std::jthread([path, constants, post] {
    try {
      chart::ZoneSet zones =
          chart::ReadZones(ReadZoneFileText(path), path.toStdString(), constants);
      post([zones = std::move(zones)](ZoneLoader& l) mutable {
        if (l.onLoaded) l.onLoaded(std::move(zones));
      });
    } catch (const std::exception& e) {
      const QString why = QString::fromUtf8(e.what());
      post([why](ZoneLoader& l) {
        if (l.onFailed) l.onFailed(why);
      });
    }
  });
}

}  // namespace vaporin::chartview
