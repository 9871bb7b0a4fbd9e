#include "chartview/chart_data_loader.h"

#include <chrono>
#include <exception>

#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>

#include "chart/chart_data_file.h"
#include "engine/solve_control.h"
#include "rows/byte_source.h"
#include "platform/words.h"

namespace vaporin::chartview {
namespace {

class QFileSource final : public rows::ByteSource {
 public:
  explicit QFileSource(QFile& file) : file_(file) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    const qint64 got = file_.read(buffer, static_cast<qint64>(size));
    if (got < 0) throw rows::StreamError(file_.fileName().toStdString() + ": " + file_.errorString().toStdString());
    return static_cast<std::size_t>(got);
  }

 private:
  QFile& file_;
};

QString Failure(const QString& path, const QString& why) {
  return platform::QTr("Could not read the data: %1 (%2)").arg(path, why);
}

}  // namespace

DataLoader::DataLoader(QObject* parent) : QObject(parent) {}

DataLoader::~DataLoader() {
  // The worker posts to this object only while it lives: stop and join.
  worker_.request_stop();
  if (worker_.joinable()) worker_.join();
}

void DataLoader::Shutdown() noexcept {
  ++generation_;  // whatever the worker posted is dropped
  worker_.request_stop();
  if (worker_.joinable()) worker_.join();
  running_ = false;
}

void DataLoader::Cancel() {
  if (!running_) return;
  worker_.request_stop();
}

void DataLoader::Start(const QString& path, const MoistAirState& constants,
                       text::UnitSystem units) {
  if (worker_.joinable()) {
    worker_.request_stop();
    worker_.join();
  }
  const unsigned generation = ++generation_;
  running_ = true;
  QPointer<DataLoader> self(this);
  // Posts `f` to this object's thread, dropped when a newer load started.
  auto post = [self, generation](auto f) {
    QMetaObject::invokeMethod(
        self.data(),
        [self, generation, f = std::move(f)]() mutable {
          if (self && self->generation_ == generation) f(*self);
        },
        Qt::QueuedConnection);
  };
  worker_ = std::jthread([path, constants, units, post](std::stop_token stop) {
    const QFileInfo info(path);
    const QString name = info.fileName();
    try {
      if (!info.exists()) {
        post([path](DataLoader& l) { l.Finish(); if (l.onFailed) l.onFailed(Failure(path, platform::QTr("no such file"))); });
        return;
      }
      // A pipe or a device would block the read or never end.
      if (!info.isFile()) {
        post([path](DataLoader& l) { l.Finish(); if (l.onFailed) l.onFailed(Failure(path, platform::QTr("not a regular file"))); });
        return;
      }
      QFile file(path);
      if (!file.open(QIODevice::ReadOnly)) {
        const QString why = file.errorString();
        post([path, why](DataLoader& l) { l.Finish(); if (l.onFailed) l.onFailed(Failure(path, why)); });
        return;
      }
      QFileSource source(file);
      chart::DataReadOptions options;
      options.units = units;
      options.stop = stop;
      auto last = std::chrono::steady_clock::now();
      options.progress = [&](double share) {
        const auto now = std::chrono::steady_clock::now();
        if (now - last < std::chrono::milliseconds(40)) return;
        last = now;
        post([share](DataLoader& l) { if (l.onProgress) l.onProgress(share); });
      };
      chart::DataSet data = chart::ReadData(source, name.toStdString(), constants, options);
      post([data = std::move(data)](DataLoader& l) mutable {
        l.Finish();
        if (l.onLoaded) l.onLoaded(std::move(data));
      });
    } catch (const SolveCancelled&) {
      post([](DataLoader& l) { l.Finish(); if (l.onFailed) l.onFailed(QString()); });
    } catch (const std::exception& e) {
      const QString why = QString::fromUtf8(e.what());
      post([path, why](DataLoader& l) { l.Finish(); if (l.onFailed) l.onFailed(Failure(path, why)); });
    }
  });
}

void DataLoader::Finish() { running_ = false; }

}  // namespace vaporin::chartview
