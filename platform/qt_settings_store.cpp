#include "platform/qt_settings_store.h"

#include <algorithm>

#include <QSettings>
#include <QStandardPaths>

#include "platform/settings_file.h"

namespace vaporin::platform {

namespace {

bool IsSettingsKey(const QString& key) {
  QString normal = key;
  normal.replace(u'/', u'\\');
  return normal.compare(QLatin1String(kSettingsKey), Qt::CaseInsensitive) == 0;
}

#ifndef Q_OS_WIN
// Where QSettings' native format keeps the user's settings on this system.
QString UserSettingsFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/%1/%2.conf")
             .arg(QLatin1String(kOrganizationName), QLatin1String(kApplicationName));
}
#endif

}  // namespace

#ifdef Q_OS_WIN
QtSettingsStore::QtSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            QLatin1String(kOrganizationName),
                                            QLatin1String(kApplicationName))) {
  location_ = settings_->fileName();
  exists_ = !settings_->allKeys().isEmpty();
  readable_ = settings_->status() == QSettings::NoError;
}
#else
QtSettingsStore::QtSettingsStore() : location_(UserSettingsFile()) { Load(); }
#endif

QtSettingsStore::QtSettingsStore(const QString& filePath) : location_(filePath) { Load(); }

QtSettingsStore::~QtSettingsStore() = default;

void QtSettingsStore::Load() {
  switch (KindForReading(location_)) {
    case PathKind::kOther:
      return;  // not opened: QSettings would block on a FIFO
    case PathKind::kNothing:
      readable_ = true;
      break;
    case PathKind::kRegularFile: {
      const std::optional<QByteArray> content = ReadRegularFile(location_);
      exists_ = content.has_value();
      readable_ = exists_ && IsSettingsText(*content);
      break;
    }
  }
  settings_ = std::make_unique<QSettings>(location_, QSettings::IniFormat);
  readable_ = readable_ && settings_->status() == QSettings::NoError;
}

bool QtSettingsStore::OpenKey(const QString& key, bool canCreate) {
  if (!IsSettingsKey(key) || !(canCreate || exists_)) {
    return false;
  }
  open_ = true;
  return true;
}

std::int32_t QtSettingsStore::ReadInteger(const QString& name) {
  if (!open_) {
    throw SettingsError("The settings key is not open.");
  }
  if (!settings_ || !readable_) {
    throw SettingsError(
        QStringLiteral("The settings in %1 cannot be read.").arg(location_).toStdString());
  }
  const QVariant value = settings_->value(name);
  if (!value.isValid()) {
    throw SettingsError(QStringLiteral("The setting \"%1\" is missing.").arg(name).toStdString());
  }
  // QVariant::toInt would accept a text outside the 32-bit range silently.
  bool ok = false;
  const int number = value.toString().toInt(&ok, 10);
  if (!ok) {
    throw SettingsError(
        QStringLiteral("The setting \"%1\" is not an integer.").arg(name).toStdString());
  }
  return number;
}

void QtSettingsStore::WriteInteger(const QString& name, std::int32_t value) {
  if (!open_) {
    throw SettingsError(QStringLiteral("The setting \"%1\" cannot be written: the settings key "
                                       "is not open.")
                            .arg(name)
                            .toStdString());
  }
  // Held back until Close(): QSettings writes its pending values on its own
  // (from the event loop, at destruction), and none may reach the path before
  // it has been checked.
  const auto same = [&](const auto& q) { return q.first == name; };
  const auto it = std::find_if(queued_.begin(), queued_.end(), same);
  if (it != queued_.end()) {
    it->second = value;
  } else {
    queued_.emplace_back(name, value);
  }
}

void QtSettingsStore::Close() {
  if (!open_) {
    return;
  }
  open_ = false;
  if (queued_.empty()) {
    return;
  }
  const bool saved = Save();
  queued_.clear();
  if (!saved) {
    throw SettingsError(
        QStringLiteral("The settings could not be saved to %1.").arg(location_).toStdString());
  }
}

bool QtSettingsStore::Save() {
#ifdef Q_OS_WIN
  for (const auto& [name, value] : queued_) settings_->setValue(name, value);
  settings_->sync();
  return settings_->status() == QSettings::NoError;
#else
  if (!MayReplace(location_)) {
    return false;
  }
  if (!settings_) {
    settings_ = std::make_unique<QSettings>(location_, QSettings::IniFormat);
  }
  if (!readable_) {
    settings_->clear();
  }
  for (const auto& [name, value] : queued_) {
    settings_->setValue(name, static_cast<int>(value));
  }
  settings_->sync();
  // Judged by what the file now holds: QSettings keeps only the first error
  // it met (a format error of the old file hides a failed write), and the
  // replaced file's inode may be handed straight to the new one.
  const std::optional<QByteArray> content = ReadRegularFile(location_);
  if (!content) {
    return false;
  }
  const std::map<QString, QString> onDisk = TopLevelValues(*content);
  return std::all_of(queued_.begin(), queued_.end(), [&](const auto& q) {
    const auto it = onDisk.find(q.first);
    return it != onDisk.end() && it->second == QString::number(q.second);
  });
#endif
}

}  // namespace vaporin::platform
