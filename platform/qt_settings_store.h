// The settings store of the organisation and application of app_identity.h,
// where the system keeps them. On Linux that is the INI file
// $XDG_CONFIG_HOME/Tessaro/Vaporin.conf, read and written line by line here
// (QSettings would rewrite every line of it, drop comments and lines it
// cannot read, and give no say over how the file is replaced); on Windows
// the registry key HKEY_CURRENT_USER\Software\Tessaro\Vaporin itself,
// through QSettings. The store holds exactly the one key kSettingsKey, whose
// values sit at the top level.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <QString>

#include "platform/app_identity.h"
#include "platform/settings_store.h"

class QSettings;

namespace vaporin::platform {

class QtSettingsStore final : public SettingsStore {
 public:
  // The user's own settings of the application.
  QtSettingsStore();
  // The settings kept in the file at `filePath` (an INI file), for tests and
  // tools.
  explicit QtSettingsStore(const QString& filePath);
  ~QtSettingsStore() override;

  QtSettingsStore(const QtSettingsStore&) = delete;
  QtSettingsStore& operator=(const QtSettingsStore&) = delete;

  // Only kSettingsKey can be opened (the separators may be "\" or "/",
  // letters in any case). Without `canCreate` the open fails while no
  // regular file stands at the path: a directory, FIFO, socket or device
  // there reads as a store never saved, and is never opened.
  bool OpenKey(const QString& key, bool canCreate) override;
  // The value must be a decimal integer text (optional sign, optionally in
  // double quotes) in the 32-bit range; "1.5", "0x10", "" or any value of a
  // file that is not a settings file at all (see ReadSettingsText) do not
  // read. Lines that do not read are skipped; the others count.
  std::int32_t ReadInteger(const QString& name) override;
  // Queues the value; it reaches the file at Close().
  void WriteInteger(const QString& name, std::int32_t value) override;
  // Writes the queued values out and closes the key: the file as it is at
  // that moment, with the lines of these values changed or added, replaces
  // the old one whole (a failed save leaves it as it was). Every other line,
  // readable or not, is kept. A file that is not a settings file at all is
  // first kept beside it as "<name>.bak" and then replaced by one of the
  // queued values only. Nothing but a regular file (directly or through
  // symlinks) is ever replaced.
  void Close() override;

  // Where the settings live: the file, or on Windows the registry path.
  QString Location() const { return location_; }

 private:
  void Load();
  bool Save();

  QString location_;
  // The registry (Windows only).
  std::unique_ptr<QSettings> settings_;
  // The top-level values of the file as it was read at construction.
  std::map<QString, QString> values_;
  // The file at the path was a settings file (or there was none).
  bool readable_ = false;
  bool exists_ = false;
  bool open_ = false;
  std::vector<std::pair<QString, std::int32_t>> queued_;
};

}  // namespace vaporin::platform
