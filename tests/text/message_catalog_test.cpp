#include "text/message_catalog.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vaporin::text {
namespace {

TEST(MessageCatalog, LanguageFromTheEnvironment) {
  const struct {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    Language expected;
  } cases[] = {
      {nullptr, nullptr, "ja_JP.UTF-8", Language::kJapanese},
      {nullptr, nullptr, "ja", Language::kJapanese},
      {nullptr, "ja_JP.eucJP", "en_US.UTF-8", Language::kJapanese},
      {"C", "ja_JP.UTF-8", "ja_JP.UTF-8", Language::kEnglish},
      {"", "", "ja_JP.UTF-8", Language::kJapanese},
      {"en_GB.UTF-8", nullptr, nullptr, Language::kEnglish},
      {nullptr, nullptr, "de_DE.UTF-8", Language::kEnglish},
      {nullptr, nullptr, "jam", Language::kJapanese},
      {nullptr, nullptr, nullptr, Language::kEnglish},
      {"POSIX", nullptr, nullptr, Language::kEnglish},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LanguageFromEnvironment(c.lcAll, c.lcMessages, c.lang), c.expected)
        << (c.lang ? c.lang : "-");
  }
}

TEST(MessageCatalog, TheWindowsLanguageIsJapaneseUnlessAnotherIsNamed) {
  const struct {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    Language expected;
  } cases[] = {
      {nullptr, nullptr, nullptr, Language::kJapanese},
      {"C", nullptr, "en_US.UTF-8", Language::kJapanese},
      {nullptr, nullptr, "POSIX", Language::kJapanese},
      {nullptr, nullptr, "C.UTF-8", Language::kJapanese},
      {"", "", "ja_JP.UTF-8", Language::kJapanese},
      {nullptr, nullptr, "en_US.UTF-8", Language::kEnglish},
      {nullptr, "de_DE", "ja_JP.UTF-8", Language::kEnglish},
      {nullptr, nullptr, "ca_ES.UTF-8", Language::kEnglish},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WindowLanguageFromEnvironment(c.lcAll, c.lcMessages, c.lang), c.expected)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lang ? c.lang : "-");
  }
  for (Language language : {Language::kJapanese, Language::kEnglish})
    EXPECT_EQ(LanguageWithCode(LanguageCode(language)), language);
  EXPECT_EQ(LanguageWithCode("de"), std::nullopt);
}

// The placeholders of a message's two sides must be the same, or a number
// or a file name goes missing in one language.
std::multiset<std::string> Placeholders(std::string_view text) {
  std::multiset<std::string> found;
  for (std::size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1)) {
    if (at + 2 < text.size() && text[at + 2] == '}' && text[at + 1] >= '1' && text[at + 1] <= '9')
      found.insert(std::string(text.substr(at, 3)));
  }
  return found;
}

TEST(MessageCatalog, BothSidesTakeTheSameArgumentsAndEachEnglishIsOnce) {
  std::set<std::string_view> seen;
  for (const CatalogueEntry& entry : CatalogueEntries()) {
    EXPECT_EQ(Placeholders(entry.english), Placeholders(entry.japanese)) << entry.english;
    EXPECT_TRUE(seen.insert(entry.english).second) << "twice: " << entry.english;
    EXPECT_NE(entry.english, entry.japanese);
  }
}

TEST(MessageCatalog, LooksUpInTheRunsLanguageAndFills) {
  SetMessageLanguage(Language::kEnglish);
  EXPECT_EQ(Tr("interrupted"), "interrupted");
  SetMessageLanguage(Language::kJapanese);
  EXPECT_EQ(Tr("interrupted"), "中断しました");
  EXPECT_EQ(Tr("no such message"), "no such message");
  SetMessageLanguage(Language::kEnglish);

  const struct {
    const char* pattern;
    std::string expected;
  } cases[] = {
      {"{1}: {2} of {3}", "a.csv: 2 of 10"},
      {"{3} 行中 {2} 行", "10 行中 2 行"},
      {"{4} {0} {} {1", "{4} {0} {} {1"},  // not placeholders of three arguments
      {"{1}{1}", "a.csva.csv"},
  };
  for (const auto& c : cases) EXPECT_EQ(Fill(c.pattern, {"a.csv", "2", "10"}), c.expected);
}

}  // namespace
}  // namespace vaporin::text
