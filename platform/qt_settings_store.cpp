#include "qt_settings_store.h"

#include <QFileInfo>
#include <QSettings>

namespace vaporin::platform {

namespace {

bool IsSettingsKey(const QString& key) {
  QString normal = key;
  normal.replace(u'/', u'\\');
  return normal.compare(QLatin1String(kSettingsKey), Qt::CaseInsensitive) == 0;
}

}  // namespace

QtSettingsStore::QtSettingsStore()
    : settings_(std::make_unique<QSettings>(
          QSettings::NativeFormat, QSettings::UserScope,
          QStringLiteral("Tessaro"), QStringLiteral("Vaporin"))) {}

QtSettingsStore::QtSettingsStore(const QString& filePath)
    : settings_(std::make_unique<QSettings>(filePath, QSettings::IniFormat)) {}

QtSettingsStore::~QtSettingsStore() = default;

QString QtSettingsStore::Location() const { return settings_->fileName(); }

bool QtSettingsStore::OpenKey(const QString& key, bool canCreate) {
  if (!IsSettingsKey(key)) {
    return false;
  }
  if (!canCreate) {
#ifdef Q_OS_WIN
    const bool exists = !settings_->allKeys().isEmpty();
#else
    const bool exists = QFileInfo::exists(settings_->fileName());
#endif
    if (!exists) {
      return false;
    }
  }
  open_ = true;
  return true;
}

std::int32_t QtSettingsStore::ReadInteger(const QString& name) {
  if (!open_) {
    throw SettingsError("The settings key is not open.");
  }
  if (settings_->status() != QSettings::NoError) {
    throw SettingsError(
        QStringLiteral("The settings in %1 cannot be read.")
            .arg(settings_->fileName())
            .toStdString());
  }
  const QVariant value = settings_->value(name);
  if (!value.isValid()) {
    throw SettingsError(
        QStringLiteral("The setting \"%1\" is missing.").arg(name).toStdString());
  }
  // QVariant::toInt would accept a text outside the 32-bit range silently.
  bool ok = false;
  const int number = value.toString().toInt(&ok, 10);
  if (!ok) {
    throw SettingsError(
        QStringLiteral("The setting \"%1\" is not an integer.")
            .arg(name)
            .toStdString());
  }
  return number;
}

void QtSettingsStore::WriteInteger(const QString& name, std::int32_t value) {
  if (!open_) {
    throw SettingsError(
        QStringLiteral("The setting \"%1\" cannot be written: the settings key "
                       "is not open.")
            .arg(name)
            .toStdString());
  }
  settings_->setValue(name, static_cast<int>(value));
}

void QtSettingsStore::Close() {
  if (!open_) {
    return;
  }
  open_ = false;
  settings_->sync();
  if (settings_->status() != QSettings::NoError) {
    throw SettingsError(
        QStringLiteral("The settings could not be saved to %1.")
            .arg(settings_->fileName())
            .toStdString());
  }
}

}  // namespace vaporin::platform
