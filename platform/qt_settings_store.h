// The settings store on QSettings, for the organisation and application of
// app_identity.h, in the native format. On Linux that is the INI file
// $XDG_CONFIG_HOME/Tessaro/Vaporin.conf; on Windows the registry key
// HKEY_CURRENT_USER\Software\Tessaro\Vaporin itself. The store holds exactly
// the one key kSettingsKey, whose values sit at the top level.
#pragma once

#include <cstdint>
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
  // The value must be a decimal integer text (optional sign) in the 32-bit
  // range; "1.5", "0x10", "" or any value of a file that is not a settings
  // text (see IsSettingsText) do not read.
  std::int32_t ReadInteger(const QString& name) override;
  // Queues the value; it reaches the file at Close().
  void WriteInteger(const QString& name, std::int32_t value) override;
  // Writes the queued values out (atomically: lock, temporary file, rename;
  // a failed save leaves the previous file as it was) and closes the key.
  // Other values of a readable file are kept; a file that could not be read
  // as settings is replaced by one holding the queued values only. Nothing
  // but a regular file (directly or through symlinks) is ever replaced. The
  // save counts as done when the file then holds every queued value.
  void Close() override;

  // Where the settings live: the file, or on Windows the registry path.
  QString Location() const { return location_; }

 private:
  void Load();
  bool Save();

  QString location_;
  // Null while no regular file stood at the path at construction.
  std::unique_ptr<QSettings> settings_;
  // The file at the path was a settings text that QSettings read cleanly.
  bool readable_ = false;
  bool exists_ = false;
  bool open_ = false;
  std::vector<std::pair<QString, std::int32_t>> queued_;
};

}  // namespace vaporin::platform
