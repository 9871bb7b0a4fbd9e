#include "platform/settings_file.h"

#include <QFile>
#include <QList>
#include <QString>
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

std::optional<QByteArray> ReadRegularFile(const QString& path) {
  if (KindForReading(path) != PathKind::kRegularFile) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}
#endif

namespace {

enum class LineKind { kBlank, kComment, kSection, kValue, kUnreadable };

struct Line {
  LineKind kind = LineKind::kUnreadable;
  QString name;   // the section's, or the value's
  QString value;
};

Line ReadLine(const QByteArray& raw) {
  Line line;
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8.decode(raw);
  if (utf8.hasError()) return line;
  for (const QChar c : text) {
    // Control characters are written as escapes in a settings file (DEL
    // may stand as it is).
    if (c.unicode() < 0x20 && c != u'\t' && c != u'\r') return line;
  }
  const QString item = text.trimmed();
  if (item.isEmpty()) {
    line.kind = LineKind::kBlank;
  } else if (item.startsWith(u';') || item.startsWith(u'#')) {
    line.kind = LineKind::kComment;
  } else if (item.startsWith(u'[')) {
    if (item.endsWith(u']')) {
      line.kind = LineKind::kSection;
      line.name = item.mid(1, item.size() - 2);
    }
  } else if (const qsizetype equals = item.indexOf(u'='); equals > 0) {
    line.kind = LineKind::kValue;
    line.name = item.left(equals).trimmed();
    line.value = item.mid(equals + 1).trimmed();
    if (line.value.size() >= 2 && line.value.startsWith(u'"') && line.value.endsWith(u'"')) {
      line.value = line.value.mid(1, line.value.size() - 2);
    }
  }
  return line;
}

bool IsTopLevel(const QString& section) {
  return section.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0;
}

// The lines of `content` without their '\n'; a last line without one is a
// line too.
QList<QByteArray> LinesOf(const QByteArray& content) {
  QList<QByteArray> lines = content.split('\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace

SettingsText ReadSettingsText(const QByteArray& content) {
  SettingsText text;
  if (content.contains('\0')) {
    text.damaged = true;
    return text;
  }
  const QList<QByteArray> lines = LinesOf(content);
  const bool cutShort = !content.isEmpty() && !content.endsWith('\n');
  bool topLevel = true;
  int readable = 0;
  int unreadable = 0;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const Line line = ReadLine(lines[i]);
    switch (line.kind) {
      case LineKind::kBlank:
        break;
      case LineKind::kComment:
        ++readable;
        break;
      case LineKind::kSection:
        topLevel = IsTopLevel(line.name);
        ++readable;
        break;
      case LineKind::kValue:
        if (topLevel) text.values[line.name] = line.value;
        ++readable;
        break;
      case LineKind::kUnreadable:
        // A file cut short may end inside a line; what precedes still counts.
        if (!(cutShort && i == lines.size() - 1)) ++unreadable;
        break;
    }
  }
  text.damaged = readable == 0 && unreadable > 0;
  return text;
}

QByteArray WithValues(const QByteArray& content,
                      const std::vector<std::pair<QString, QString>>& values) {
  QList<QByteArray> lines = LinesOf(content);
  // Where the top-level section ends: after its last line that is not blank.
  qsizetype end = -1;
  bool topLevel = true;
  std::vector<bool> done(values.size(), false);
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const Line line = ReadLine(lines[i]);
    if (line.kind == LineKind::kSection) {
      topLevel = IsTopLevel(line.name);
      if (topLevel) end = i + 1;
      continue;
    }
    if (!topLevel || line.kind != LineKind::kValue) continue;
    end = i + 1;
    for (std::size_t k = 0; k < values.size(); ++k) {
      if (values[k].first != line.name) continue;
      const QByteArray eol = lines[i].endsWith('\r') ? "\r" : "";
      lines[i] = (values[k].first + u'=' + values[k].second).toUtf8() + eol;
      done[k] = true;
    }
  }
  QList<QByteArray> added;
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (!done[k]) added.append((values[k].first + u'=' + values[k].second).toUtf8());
  }
  if (!added.isEmpty() && end < 0) {
    // No top-level section yet: one at the start.
    added.prepend("[General]");
    if (!lines.isEmpty()) added.append(QByteArray());
    end = 0;
  }
  for (qsizetype k = 0; k < added.size(); ++k) lines.insert(end + k, added[k]);
  QByteArray text;
  for (const QByteArray& line : lines) text += line + '\n';
  return text;
}

}  // namespace vaporin::platform
