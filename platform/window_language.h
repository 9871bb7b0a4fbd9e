// The language the window and the chart speak: the one chosen and saved, or
// else the environment's (Japanese unless another language is named).
#pragma once

#include "platform/settings_store.h"
#include "text/message_catalog.h"

namespace vaporin::platform {

// The saved choice under the settings key: 1 Japanese, 2 English; absent
// or anything else follows the environment.
inline const char kLanguageValue[] = "Language";

text::Language WindowLanguage(SettingsStore& store);

// Sets the run's language to WindowLanguage(store); true for Japanese.
bool UseWindowLanguage(SettingsStore& store);

}  // namespace vaporin::platform
