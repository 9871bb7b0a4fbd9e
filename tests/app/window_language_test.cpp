/*
 * Checks which language is picked from the locale variables and the saved setting, and that a form
 * shows the language in force when it is built. The first test runs WindowLanguage over a table of
 * cases; the second applies the choice with UseWindowLanguage and reads the captions of real
 * forms. Both hold a Locale, because the environment and the message language belong to the whole
 * process and would carry over into later tests.
 */
#include "platform/window_language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QGroupBox>
#include <QLabel>

#include "tests/app/fake_settings_store.h"
#include "tests/support/recording_seams.h"
#include "ui/captions.h"
#include "ui/form_shell.h"
#include "ui/main_window.h"
#include "ui/solver_seam.h"

namespace vaporin::app {
namespace {

// The locale variables set for one test and put back after it.
class Locale {
 public:
  // Clears all three variables before setting any, so the locale of the machine running the tests
  // can't decide a case. A null argument leaves its variable unset.
  Locale(const char* lcAll, const char* lang) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* v = std::getenv(name);
      // nullopt marks a variable that was unset, as distinct from one set to an empty string, so
      // the destructor knows to unset it again.
      saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
      unsetenv(name);
    }
    if (lcAll) setenv("LC_ALL", lcAll, 1);
    if (lang) setenv("LANG", lang, 1);
  }
  ~Locale() {
    for (const auto& [name, value] : saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
    // The previous message language isn't saved; it ends as Japanese whatever it was before.
    text::SetMessageLanguage(text::Language::kJapanese);
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(WindowLanguage, TheSavedChoiceOverridesTheEnvironment) {
  // LC_ALL outranks LANG, so "C" with en_US gives Japanese. A saved "1" or "2" beats the
  // environment, while "7" and "English" count as no choice: the first falls back to en_US, the
  // second to the Japanese default.
  const struct {
    const char* lcAll;
    const char* lang;
    const char* saved;  // null: none saved
    text::Language expected;
  } cases[] = {
      {nullptr, "en_US.UTF-8", nullptr, text::Language::kEnglish},
      {nullptr, "de_DE", nullptr, text::Language::kEnglish},
      {"C", "en_US.UTF-8", nullptr, text::Language::kJapanese},
      {nullptr, nullptr, nullptr, text::Language::kJapanese},
      {nullptr, "ja_JP.UTF-8", nullptr, text::Language::kJapanese},
      {nullptr, "en_US.UTF-8", "1", text::Language::kJapanese},
      {"C", nullptr, "2", text::Language::kEnglish},
      {nullptr, "en_US.UTF-8", "7", text::Language::kEnglish},
      {nullptr, nullptr, "English", text::Language::kJapanese},
  };
  for (const auto& c : cases) {
    const Locale locale(c.lcAll, c.lang);
    testing::FakeSettingsStore store;
    if (c.saved) {
      store.values.emplace();
      (*store.values)[QString::fromLatin1(platform::kLanguageValue)] = QString::fromLatin1(c.saved);
    }
    EXPECT_EQ(platform::WindowLanguage(store), c.expected)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lang ? c.lang : "-") << " "
        << (c.saved ? c.saved : "-");
  }
}

class NoClipboard final : public platform::ClipboardSeam {
 public:
  void SetText(const QString&) override {}
};
class NoUrls final : public platform::UrlOpenerSeam {
 public:
  bool Open(const QString&) override { return true; }
};
class NoShell final : public ui::FormShell {
 public:
  void RestoreSettings(ui::TForm1&) override {}
  bool SaveSettings(ui::TForm1&) override { return true; }
  void EndProcess(int) override {}
};

// Looks the label up by its object name, which is the same in both languages while the text
// differs.
QLabel* Label(ui::TForm1& form, const char* name) {
  QLabel* label = form.findChild<QLabel*>(QString::fromLatin1(name));
  EXPECT_NE(label, nullptr) << name;
  return label;
}

TEST(WindowLanguage, TheWindowSpeaksTheLanguageChosenAtItsStart) {
  const Locale locale(nullptr, "en_US.UTF-8");
  testing::FakeSettingsStore store;
  // Must come before the form is built. Nothing is saved in the store, so en_US decides.
  platform::UseWindowLanguage(store);
  testing_support::RecordingBoxes boxes;
  NoClipboard clipboard;
  NoUrls urls;
  ui::EngineSolver solver;
  NoShell chart;
  ui::TForm1 english(ui::FormSeams{boxes, clipboard, urls, chart, solver});
  EXPECT_EQ(Label(english, "Label2")->text(), QStringLiteral("・Dry bulb DB[℃]:"));
  EXPECT_EQ(Label(english, "Label5")->text(), QString::fromUtf8(ui::captions::kEnthalpyConventional));
  EXPECT_EQ(qobject_cast<QGroupBox*>(Label(english, "Label2")->parentWidget())->title(), QStringLiteral("Enter two values (760mmHg)"));

  text::SetMessageLanguage(text::Language::kJapanese);
  ui::TForm1 japanese(ui::FormSeams{boxes, clipboard, urls, chart, solver});
  EXPECT_EQ(Label(japanese, "Label2")->text(), QStringLiteral("・乾球温度 DB[℃]："));
  EXPECT_EQ(Label(japanese, "Label5")->text(), QStringLiteral("・比ｴﾝﾀﾙﾋﾟ H[kcal/kg]："));
}

}  // namespace
}  // namespace vaporin::app
