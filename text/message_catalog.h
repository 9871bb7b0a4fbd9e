// The language of a run's messages, and their Japanese. Messages are written
// in English in the code and looked up here by that text, so a message the
// catalogue lacks still reads, in English. Words that scripts read (the
// status words ok, no-solution, not-physical; option names; units) are never
// translated.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vaporin::text {

enum class Language { kEnglish, kJapanese };

// The language the environment asks messages in, as command-line tools read
// it: the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty;
// Japanese when it starts with "ja", English otherwise ("C", "POSIX", "en_GB",
// "de_DE.UTF-8", none).
Language LanguageFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang);
Language LanguageFromEnvironment();  // from the process's environment

// The language the window and the chart speak, whose users have always read
// them in Japanese: Japanese under a ja* locale and when no language is
// named ("C", "POSIX", none, the same variables in the same order); English
// under any other named language ("en_US.UTF-8", "de_DE").
Language WindowLanguageFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang);
Language WindowLanguageFromEnvironment();

// A language's name in that language: "日本語", "English".
std::string_view LanguageName(Language language);

// A language's name in settings ("ja", "en") and back; nothing else.
std::string_view LanguageCode(Language language);
std::optional<Language> LanguageWithCode(std::string_view code);

// The language of this run's messages: English until set. Set it once, at
// the start, before any thread reads it.
void SetMessageLanguage(Language language);
Language MessageLanguage();

// `english` in the run's language, or in `language`.
std::string_view Tr(std::string_view english);
std::string_view Tr(std::string_view english, Language language);

// `pattern` with "{1}", "{2}", … replaced by the arguments in order.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> arguments);

// Every English text the catalogue translates, for the check that the two
// sides of an entry take the same arguments.
struct CatalogueEntry {
  std::string_view english;
  std::string_view japanese;
};
std::span<const CatalogueEntry> CatalogueEntries();

}  // namespace vaporin::text
