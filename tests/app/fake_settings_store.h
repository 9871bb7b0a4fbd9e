// A settings store in memory: values kept as text, so a test can plant
// values that are not integers; every open, write and close is logged.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "platform/settings_store.h"

namespace vaporin::app::testing {

class FakeSettingsStore final : public platform::SettingsStore {
 public:
  // nullopt: the store does not exist yet (the first run).
  std::optional<std::map<QString, QString>> values;
  std::vector<std::string> log;
  // A value whose write fails, and whether the close fails.
  QString failingWrite;
  bool failingClose = false;

  bool OpenKey(const QString& key, bool canCreate) override {
    log.push_back("open " + key.toStdString() + (canCreate ? " create" : ""));
    if (!values && canCreate) values.emplace();
    open_ = values.has_value();
    return open_;
  }

  std::int32_t ReadInteger(const QString& name) override {
    log.push_back("read " + name.toStdString());
    if (!open_) throw platform::SettingsError("not open");
    const auto it = values->find(name);
    if (it == values->end()) throw platform::SettingsError("missing");
    bool ok = false;
    const int v = it->second.toInt(&ok);
    if (!ok) throw platform::SettingsError("not an integer");
    return v;
  }

  void WriteInteger(const QString& name, std::int32_t value) override {
    log.push_back("write " + name.toStdString() + "=" + std::to_string(value));
    if (!open_ || name == failingWrite) {
      throw platform::SettingsError("cannot write " + name.toStdString());
    }
    (*values)[name] = QString::number(value);
  }

  void Close() override {
    log.push_back("close");
    open_ = false;
    if (failingClose) throw platform::SettingsError("close failed");
  }

 private:
  bool open_ = false;
};

}  // namespace vaporin::app::testing
