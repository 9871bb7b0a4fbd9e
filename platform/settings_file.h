// What stands at the settings path, and what a settings file on disk holds,
// looked at without QSettings: QSettings opens whatever the path names (and
// blocks for ever on a FIFO) and caches what it parsed, so neither the kind of
// file nor the outcome of a save can be judged through it.
#pragma once

#include <map>
#include <optional>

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

// Whether a save may put a new file at `path`: nothing stands there, or a
// regular file does, directly or through symlinks. A dangling symlink, or
// one whose target is anything but a regular file, may not be replaced.
bool MayReplace(const QString& path);

// The whole content of the regular file at `path`, or nothing when the path
// names no regular file or it cannot be read. Never blocks on a FIFO.
std::optional<QByteArray> ReadRegularFile(const QString& path);

// Whether `content` reads as a settings text: UTF-8 without control
// characters, every line blank, a comment, a [section] or a name=value (the
// last one may be cut short). Random bytes or a binary file fail this.
bool IsSettingsText(const QByteArray& content);

// The name=value lines of the top-level section ([General]) of a settings
// text, names and values as they stand in the file, blanks trimmed.
std::map<QString, QString> TopLevelValues(const QByteArray& content);

}  // namespace vaporin::platform
