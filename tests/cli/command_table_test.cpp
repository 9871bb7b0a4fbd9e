// The parsers are built from the command table, and a parser that binds an
// option the table lacks, or leaves one of the table's unbound, is refused
// before it reads a word; every command's manual page and the completion
// name each of its options.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <CLI/CLI.hpp>

#include "cli/command_docs.h"
#include "text/ascii_text.h"
#include "text/command_options.h"
#include "text/command_table.h"
#include "text/message_catalog.h"

namespace vaporin::cli {
namespace {

const text::OptionEntry kOptions[] = {
    {"-h,--help", "", "Print this help message and exit", text::ValueKind::kHelp, ""},
    {"--format", "FORMAT", "Output format", text::ValueKind::kChoice, "csv json"},
    {"--si", "", "kJ/kg", text::ValueKind::kFlag, ""},
};
const text::CommandEntry kCommand{"try", "vaporin-calc", "a try", "A try.", "", kOptions};

TEST(CommandTable, AParserMustBindEveryOptionOfItsEntryAndNoOther) {
  std::string format;
  bool si = false;
  {
    CLI::App app;
    text::SetUpCommand(app, kCommand);
    text::AddOption(app, kCommand, "--format", format);
    EXPECT_THROW(text::CheckAgainstTable(app, kCommand), std::logic_error);  // --si unbound
    text::AddOption(app, kCommand, "--si", si);
    EXPECT_NO_THROW(text::CheckAgainstTable(app, kCommand));
    app.add_flag("--quiet");
    EXPECT_THROW(text::CheckAgainstTable(app, kCommand), std::logic_error);  // not in the table
  }
  CLI::App app;
  EXPECT_THROW(text::AddOption(app, kCommand, "--bogus", format), std::logic_error);
  EXPECT_THROW(text::AddOption(app, kCommand, "--si", format), std::logic_error);  // a flag
  EXPECT_THROW(text::AddOption(app, kCommand, "--format", si), std::logic_error);  // takes a value
  // A choice refuses other words.
  text::AddOption(app, kCommand, "--format", format);
  const char* argv[] = {"try", "--format", "xml"};
  EXPECT_THROW(app.parse(3, argv), CLI::ValidationError);
}

// Each option is named in both languages' manual pages, the Japanese one
// with its Japanese help, and in the completion.
TEST(CommandTable, EveryOptionIsInTheManualPagesAndTheCompletion) {
  using text::Language;
  const std::string completion = BashCompletion();
  for (const Language language : {Language::kEnglish, Language::kJapanese}) {
    const std::string calc = ManPage("vaporin-calc", language);
    const std::string chart = ManPage("vaporin-chart", language);
    // The page's own texts in its language ("Options" has a heading of its own).
    EXPECT_NE(calc.find(".SH \"" + Roff(text::Tr("OPTIONS", language)) + "\""), std::string::npos);
    for (const text::CommandEntry& command : text::CalcCommands()) {
      for (const text::OptionEntry& option : command.options) {
        if (option.positional()) continue;
        SCOPED_TRACE(std::string(text::LanguageCode(language)) + " " + std::string(command.name) +
                     " " + std::string(option.names));
        const std::string entry =
            "\\fB" + Roff(option.LongName()) + "\\fR";
        const std::string help = Roff(text::Tr(option.help, language));
        EXPECT_NE(calc.find(entry), std::string::npos);
        EXPECT_NE(calc.find(help), std::string::npos);
        if (command.name == text::kChartCommand) {
          EXPECT_NE(chart.find(entry), std::string::npos);
          EXPECT_NE(chart.find(help), std::string::npos);
        }
        EXPECT_NE(completion.find(std::string(option.LongName())), std::string::npos);
      }
    }
  }
  EXPECT_THROW(ManPage("vaporin"), std::logic_error);
  EXPECT_EQ(Roff("-20 °C, a\\b\n.x 名"), "\\-20 \\[u00B0]C, a\\eb\n\\&.x \\[u540D]");
}

// Every text of the table that the help shows is in the catalogue, so that a
// Japanese run's help has no English line.
TEST(CommandTable, EveryHelpTextHasItsJapanese) {
  text::SetMessageLanguage(text::Language::kJapanese);
  for (const text::CommandEntry& command : text::CalcCommands()) {
    SCOPED_TRACE(command.name);
    EXPECT_NE(text::Tr(command.description), command.description);
    EXPECT_NE(text::Tr(command.footer), command.footer);
    for (const text::OptionEntry& option : command.options) {
      EXPECT_NE(text::Tr(option.help), option.help) << option.names;
    }
  }
  text::SetMessageLanguage(text::Language::kEnglish);
}

TEST(SplitOn, PiecesBetweenTheSeparators) {
  using Pieces = std::vector<std::string_view>;
  const struct {
    std::string_view text;
    char separator;
    Pieces pieces;
  } cases[] = {
      {"-o,--output", ',', {"-o", "--output"}},
      {"a,,b", ',', {"a", "", "b"}},
      {"", ',', {}},
      {"line\n\nnext\n", '\n', {"line", "", "next"}},
      {",a", ',', {"", "a"}},
  };
  for (const auto& c : cases) EXPECT_EQ(text::SplitOn(c.text, c.separator), c.pieces) << c.text;
}

}  // namespace
}  // namespace vaporin::cli
