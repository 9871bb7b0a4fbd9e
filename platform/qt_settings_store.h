// The settings store on QSettings: organisation "Tessaro", application
// "Vaporin", native format. On Linux that is
// $XDG_CONFIG_HOME/Tessaro/Vaporin.conf; on Windows the registry key
// HKEY_CURRENT_USER\Software\Tessaro\Vaporin itself. The store holds exactly
// the one key kSettingsKey, whose values sit at the top level.
#pragma once

#include <memory>

#include <QString>

#include "settings_store.h"

class QSettings;

namespace vaporin::platform {

inline const char kSettingsKey[] = "Software\\Tessaro\\Vaporin";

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
  // letters in any case). Without `canCreate` the open fails while the store
  // has never been saved.
  bool OpenKey(const QString& key, bool canCreate) override;
  // The value must be a decimal integer text (optional sign) in the 32-bit
  // range; "1.5", "0x10", "" or a garbled file do not read.
  std::int32_t ReadInteger(const QString& name) override;
  // Queues the value; it reaches the file at Close().
  void WriteInteger(const QString& name, std::int32_t value) override;
  // Writes the queued values out (atomically: lock, temporary file, rename;
  // a failed save leaves the previous file as it was) and closes the key.
  void Close() override;

  // Where the settings live: the file, or on Windows the registry path.
  QString Location() const;

 private:
  // Which file a path names at one moment. A save replaces the settings file
  // by renaming a new one over it, so a completed save always leaves a
  // different file behind.
  struct FileIdentity {
    bool exists = false;
    unsigned long long device = 0;
    unsigned long long inode = 0;
  };
  static FileIdentity IdentityOf(const QString& path);

  std::unique_ptr<QSettings> settings_;
  bool open_ = false;
  bool writing_ = false;
  FileIdentity before_;
};

}  // namespace vaporin::platform
