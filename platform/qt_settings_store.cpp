#include "platform/qt_settings_store.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "files/replace_file.h"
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
      return;  // not opened: a FIFO would block the read
    case PathKind::kNothing:
      readable_ = true;
      return;
    case PathKind::kRegularFile: {
      const std::optional<QByteArray> content = ReadRegularFile(location_);
      exists_ = content.has_value();
      if (!exists_) return;
      SettingsText text = ReadSettingsText(*content);
      readable_ = !text.damaged;
      values_ = std::move(text.values);
      return;
    }
  }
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
  if (!readable_) {
    throw SettingsError(
        QStringLiteral("The settings in %1 cannot be read.").arg(location_).toStdString());
  }
#ifdef Q_OS_WIN
  const QVariant stored = settings_->value(name);
  const std::optional<QString> value =
      stored.isValid() ? std::optional<QString>(stored.toString()) : std::nullopt;
#else
  const auto it = values_.find(name);
  const std::optional<QString> value =
      it != values_.end() ? std::optional<QString>(it->second) : std::nullopt;
#endif
  if (!value) {
    throw SettingsError(QStringLiteral("The setting \"%1\" is missing.").arg(name).toStdString());
  }
  // QVariant::toInt would accept a text outside the 32-bit range silently.
  bool ok = false;
  const int number = value->toInt(&ok, 10);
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
  if (KindForReading(location_) == PathKind::kOther) return false;
  if (!QDir().mkpath(QFileInfo(location_).absolutePath())) return false;
  // The file as it is now, another copy's save included, so that values
  // written meanwhile are kept.
  const std::optional<QByteArray> current = ReadRegularFile(location_);
  const bool damaged = current && ReadSettingsText(*current).damaged;
  const QByteArray base = current && !damaged ? *current : QByteArray();
  std::vector<std::pair<QString, QString>> values;
  for (const auto& [name, value] : queued_) values.emplace_back(name, QString::number(value));
  try {
    if (damaged) {
      // Whatever the user had there stays beside the clean file.
      files::ReplaceFile(QFile::encodeName(location_ + QStringLiteral(".bak")).toStdString(),
                         std::string_view(current->constData(), current->size()));
    }
    const QByteArray text = WithValues(base, values);
    files::ReplaceFile(QFile::encodeName(location_).toStdString(),
                       std::string_view(text.constData(), text.size()));
  } catch (const files::FileError&) {
    return false;
  }
  return true;
#endif
}

}  // namespace vaporin::platform
