// A small key-value store of 32-bit integers with the semantics the settings
// restore and save rely on: an open without creation fails for a missing key,
// a read of a missing or non-integer value throws, a failed write throws.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>

#include <QString>

namespace vaporin::platform {

class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // Opens `key`; with `canCreate` false it fails (returns false) when the key
  // does not exist yet. Never throws.
  virtual bool OpenKey(const QString& key, bool canCreate) = 0;
  // Throws SettingsError when the value is missing, not an integer text, or
  // outside the 32-bit range, or when no key is open.
  virtual std::int32_t ReadInteger(const QString& name) = 0;
  bool ReadBool(const QString& name) { return ReadInteger(name) != 0; }
  // Throws SettingsError when the value cannot be stored.
  virtual void WriteInteger(const QString& name, std::int32_t value) = 0;
  void WriteBool(const QString& name, bool value) { WriteInteger(name, value ? 1 : 0); }
  // Writes everything out and closes the key; throws SettingsError, naming
  // the file, when the store could not be written.
  virtual void Close() = 0;
};

}  // namespace vaporin::platform
