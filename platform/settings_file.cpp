#include "platform/settings_file.h"

#include <QFile>
#include <QList>
#include <QStringDecoder>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#else
#include <QFileInfo>
#endif

namespace vaporin::platform {

#ifdef Q_OS_UNIX
namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

}  // namespace

PathKind KindForReading(const QString& path) {
  struct stat info {};
  if (::stat(Native(path).constData(), &info) != 0) {
    return errno == ENOENT ? PathKind::kNothing : PathKind::kOther;
  }
  return S_ISREG(info.st_mode) ? PathKind::kRegularFile : PathKind::kOther;
}

bool MayReplace(const QString& path) {
  struct stat link {};
  if (::lstat(Native(path).constData(), &link) != 0) return errno == ENOENT;
  struct stat target {};
  return ::stat(Native(path).constData(), &target) == 0 && S_ISREG(target.st_mode);
}

std::optional<QByteArray> ReadRegularFile(const QString& path) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  const int fd = ::open(Native(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  std::optional<QByteArray> content;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    QByteArray bytes;
    char buffer[65536];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, n);
    if (n == 0) content = std::move(bytes);
  }
  ::close(fd);
  return content;
}
#else
PathKind KindForReading(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return PathKind::kNothing;
  return info.isFile() ? PathKind::kRegularFile : PathKind::kOther;
}

bool MayReplace(const QString& path) {
  const QFileInfo info(path);
  return info.isFile() || (!info.exists() && !info.isSymLink());
}

std::optional<QByteArray> ReadRegularFile(const QString& path) {
  if (KindForReading(path) != PathKind::kRegularFile) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}
#endif

bool IsSettingsText(const QByteArray& content) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8.decode(content);
  if (utf8.hasError()) return false;
  const QList<QStringView> lines = QStringView(text).split(u'\n');
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QStringView line = lines[i];
    for (const QChar c : line) {
      // QSettings writes every other control character as an escape (DEL
      // it writes as it is).
      if (c.unicode() < 0x20 && c != u'\t' && c != u'\r') return false;
    }
    const QStringView item = line.trimmed();
    if (item.isEmpty() || item.startsWith(u';') || item.startsWith(u'#')) {
      continue;
    }
    // A file cut short may end inside a line; what precedes still counts.
    const bool cutShort = i == lines.size() - 1;
    if (!cutShort && (item.startsWith(u'[') ? !item.endsWith(u']') : !item.contains(u'='))) {
      return false;
    }
  }
  return true;
}

std::map<QString, QString> TopLevelValues(const QByteArray& content) {
  std::map<QString, QString> values;
  // Names before the first section count as top level too.
  bool topLevel = true;
  for (const QByteArray& raw : content.split('\n')) {
    const QString line = QString::fromUtf8(raw).trimmed();
    if (line.startsWith(u'[')) {
      topLevel = line.compare(QLatin1String("[General]"), Qt::CaseInsensitive) == 0;
      continue;
    }
    const qsizetype equals = line.indexOf(u'=');
    if (!topLevel || equals <= 0) continue;
    values[line.left(equals).trimmed()] = line.mid(equals + 1).trimmed();
  }
  return values;
}

}  // namespace vaporin::platform
