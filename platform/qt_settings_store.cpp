#include "qt_settings_store.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace vaporin::platform {

namespace {

bool IsSettingsKey(const QString& key) {
  QString normal = key;
  normal.replace(u'/', u'\\');
  return normal.compare(QLatin1String(kSettingsKey), Qt::CaseInsensitive) == 0;
}

}  // namespace

QtSettingsStore::FileIdentity QtSettingsStore::IdentityOf(
    const QString& path) {
  FileIdentity identity;
#ifdef Q_OS_UNIX
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) == 0) {
    identity.exists = true;
    identity.device = static_cast<unsigned long long>(info.st_dev);
    identity.inode = static_cast<unsigned long long>(info.st_ino);
  }
#else
  identity.exists = QFileInfo::exists(path);
#endif
  return identity;
}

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
  if (!writing_) {
    writing_ = true;
    // Taken before anything is queued: QSettings may also write on its own
    // from the event loop.
    before_ = IdentityOf(settings_->fileName());
    // A garbled file holds nothing worth keeping; the save replaces it with
    // the values written now.
    if (settings_->status() == QSettings::FormatError) {
      settings_->clear();
    }
  }
  settings_->setValue(name, static_cast<int>(value));
}

void QtSettingsStore::Close() {
  if (!open_) {
    return;
  }
  open_ = false;
  if (!writing_) {
    return;
  }
  writing_ = false;
  const QString location = settings_->fileName();
  settings_->sync();
  // QSettings keeps only the first error it met, and a format error of the
  // previous file hides a failed write; on a file system the file itself
  // shows whether the new one was put in place.
  bool saved = settings_->status() != QSettings::AccessError;
#ifdef Q_OS_UNIX
  const FileIdentity after = IdentityOf(location);
  saved = saved && after.exists &&
          !(before_.exists && before_.device == after.device &&
            before_.inode == after.inode);
#endif
  if (!saved) {
    throw SettingsError(
        QStringLiteral("The settings could not be saved to %1.")
            .arg(location)
            .toStdString());
  }
}

}  // namespace vaporin::platform
