// What stands at the settings path, and what a settings file on disk holds,
// looked at without QSettings: QSettings opens whatever the path names (and
// blocks for ever on a FIFO) and caches what it parsed, so neither the kind of
// file nor the outcome of a save can be judged through it.
#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>

namespace vaporin::platform {

enum class PathKind {
  kNothing,      // no file, or a symlink whose target is missing
  kRegularFile,  // a regular file, directly or through symlinks
  kOther,        // a directory, FIFO, socket or device, directly or not
};

// What the path names for reading (symlinks followed).
PathKind KindForReading(const QString& path);

// The whole content of the regular file at `path`, or nothing when the path
// names no regular file or it cannot be read. Never blocks on a FIFO.
std::optional<QByteArray> ReadRegularFile(const QString& path);

// A settings text read line by line. A line that does not read (not UTF-8,
// control characters, neither blank, a comment, a [section] nor a
// name=value) is skipped; the others count.
struct SettingsText {
  // Not a settings file at all: it holds NUL bytes (a binary, random
  // bytes), or lines of which none reads.
  bool damaged = false;
  // The name=value lines of the top-level section ([General], or before the
  // first section): names as they stand, blanks trimmed, a value in double
  // quotes without them; the last of a name counts.
  std::map<QString, QString> values;
};
SettingsText ReadSettingsText(const QByteArray& content);

// `content` (a settings text that is not damaged, or empty) with the
// top-level `values` set: lines of those names hold the new values, names
// not there yet are added at the end of the top-level section, and every
// other line, readable or not, stays as it was.
QByteArray WithValues(const QByteArray& content,
                      const std::vector<std::pair<QString, QString>>& values);

}  // namespace vaporin::platform
