// Usage errors of every command in the run's language, with the bounds of a
// range as they are shown and the choices of a word listed plainly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/command_line.h"
#include "text/message_catalog.h"

namespace vaporin::cli {
namespace {

std::string ErrorOf(std::vector<std::string> args, text::Language language) {
  text::SetMessageLanguage(language);
  args.insert(args.begin(), "vaporin-calc");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  const ParsedCommandLine parsed = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  text::SetMessageLanguage(text::Language::kEnglish);
  EXPECT_EQ(parsed.exitStatus, 2);
  return parsed.err;
}

TEST(ParseError, EveryCommandSaysItInTheRunsLanguage) {
  using text::Language;
  const struct {
    std::vector<std::string> args;
    Language language;
    const char* err;
  } kCases[] = {
      {{"comfort", "--tr", "abc", "DB=25", "RH=50"}, Language::kEnglish,
       "vaporin-calc: --tr: \"abc\" is not a number (see --help)\n"},
      {{"comfort", "--tr", "abc", "DB=25", "RH=50"}, Language::kJapanese,
       "vaporin-calc: --tr: abc は数ではありません（--help を参照）\n"},
      {{"comfort", "--limit", "5", "DB=25", "RH=50"}, Language::kEnglish,
       "vaporin-calc: --limit: the PMV limit must be above 0 and at most 3.00 (see --help)\n"},
      {{"comfort", "--limit", "5", "DB=25", "RH=50"}, Language::kJapanese,
       "vaporin-calc: --limit: PMV の限度は 0 より大きく 3.00 以下にしてください（--help を参照）\n"},
      {{"comfort", "--days", "x", "DB=25", "RH=50"}, Language::kEnglish,
       "vaporin-calc: --days: \"x\" is not a number (see --help)\n"},
      {{"--units", "metric", "DB=25", "RH=50"}, Language::kEnglish,
       "vaporin-calc: --units: \"metric\" is none of conventional, si, ip (see --help)\n"},
      {{"--units", "metric", "DB=25", "RH=50"}, Language::kJapanese,
       "vaporin-calc: --units: \"metric\" は conventional, si, ip のいずれでもありません（--help を参照）\n"},
      {{"--threads", "0", "DB=25", "RH=50"}, Language::kJapanese,
       "vaporin-calc: --threads: 値 0 は 1 から 4096 の範囲にありません（--help を参照）\n"},
      {{"--bogus", "DB=25", "RH=50"}, Language::kJapanese,
       "vaporin-calc: 想定外の引数です: --bogus（--help を参照）\n"},
      {{"--si", "--units", "ip", "DB=25", "RH=50"}, Language::kJapanese,
       "vaporin-calc: --units と --si は同時に指定できません（--help を参照）\n"},
      {{"mix", "DB=35", "RH=60", "--with", "DB=26", "RH=50", "--fraction", "z"}, Language::kEnglish,
       "vaporin-calc mix: --fraction: \"z\" is not a number (see vaporin-calc mix --help)\n"},
      {{"mix", "DB=35", "RH=60", "--with", "DB=26", "RH=50", "--fraction", "z"}, Language::kJapanese,
       "vaporin-calc mix: --fraction: z は数ではありません（vaporin-calc mix --help を参照）\n"},
      {{"mix", "DB=35", "RH=60"}, Language::kJapanese,
       "vaporin-calc mix: --with が必要です（vaporin-calc mix --help を参照）\n"},
      {{"process", "chain.json", "--threads", "many"}, Language::kJapanese,
       "vaporin-calc process: --threads: \"many\" は数ではありません（vaporin-calc process --help を参照）\n"},
      {{"modes", "modes.json", "--batch", "w.csv", "--delimiter", "|"}, Language::kJapanese,
       "vaporin-calc modes: --delimiter: \"|\" は , ; tab のいずれでもありません（vaporin-calc modes "
       "--help を参照）\n"},
  };
  for (const auto& c : kCases) {
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    EXPECT_EQ(ErrorOf(c.args, c.language), c.err) << line;
  }
}

TEST(ParseError, HelpListsChoicesPlainly) {
  const char* argv[] = {"vaporin-calc", "--help"};
  const ParsedCommandLine parsed = ParseCommandLine(2, argv);
  EXPECT_EQ(parsed.out.find(":{"), std::string::npos) << parsed.out;
}

}  // namespace
}  // namespace vaporin::cli
