#include "platform/window_language.h"

#include <exception>

#include <QString>

#include "platform/app_identity.h"

namespace vaporin::platform {

text::Language WindowLanguage(SettingsStore& store) {
  if (store.OpenKey(QString::fromLatin1(kSettingsKey), false)) {
    try {
      const std::int32_t chosen = store.ReadInteger(QString::fromLatin1(kLanguageValue));
      store.Close();
      if (chosen == 1) return text::Language::kJapanese;
      if (chosen == 2) return text::Language::kEnglish;
    } catch (const std::exception&) {
      // No choice saved, or an unreadable one: the environment decides.
    }
  }
  return text::WindowLanguageFromEnvironment();
}

bool UseWindowLanguage(SettingsStore& store) {
  text::SetMessageLanguage(WindowLanguage(store));
  return text::MessageLanguage() == text::Language::kJapanese;
}

}  // namespace vaporin::platform
