/*
 * Localized messages reach the user by two routes. RangeCheck and ChoiceCheck build theirs while
 * the parser validates a word, and an empty string means the word passed. ParseErrorText works
 * afterwards on a thrown error, matching its English text against a table and refilling the
 * catalogue's pattern with the captured parts.
 */
#include "text/parser_messages.h"

#include <charconv>
#include <regex>

#include "text/message_catalog.h"

namespace vaporin::text {

std::string BoundText(double value) {
  char buffer[32];
  // The shortest form may be scientific: 100000 gives "1e+05". to_chars writes no terminator, so
  // the string is built from the end pointer.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

CLI::Validator RangeCheck(double lo, double hi) {
  return CLI::Validator(
      [lo, hi](std::string& word) {
        double value = 0;
        const bool read = CLI::detail::lexical_cast(word, value);
        if (!read) return Fill(Tr("\"{1}\" is not a number"), {word});
        // Both bounds are inclusive. A NaN fails both comparisons and so gets the range message.
        if (value >= lo && value <= hi) return std::string();
        return Fill(Tr("Value {1} not in range {2} to {3}"), {word, BoundText(lo), BoundText(hi)});
      },
      "", "range");
}

CLI::Validator ChoiceCheck(std::vector<std::string> choices) {
  return CLI::Validator(
      [choices](std::string& word) {
        // The comparison is exact, case included; the list is joined only once no choice has
        // matched.
        for (const std::string& choice : choices) {
          if (word == choice) return std::string();
        }
        std::string list;
        for (const std::string& choice : choices) list += (list.empty() ? "" : ", ") + choice;
        return Fill(Tr("\"{1}\" is none of {2}"), {word, list});
      },
      "", "choice");
}

std::string ParseErrorText(const CLI::ParseError& error) {
  // The parser's English forms and the catalogue's pattern for each; the
  // groups are the pattern's {1}, {2}, ….
  static const struct {
    std::regex form;
    const char* pattern;
  } kForms[] = {
      {std::regex("Could not convert: (\\S+) = (.*)"), "{1}: \"{2}\" is not a number"},
      {std::regex("The following argument was not expected: (.*)"),
       "The following argument was not expected: {1}"},
      {std::regex("The following arguments were not expected: (.*)"),
       "The following arguments were not expected: {1}"},
      {std::regex("(\\S+) requires (\\S+)"), "{1} requires {2}"},
      {std::regex("(\\S+) excludes (\\S+)"), "{1} excludes {2}"},
      {std::regex("(\\S+) is required"), "{1} is required"},
      {std::regex("(\\S+): (\\d+) required (\\S+) missing"), "{1}: {3} missing"},
      {std::regex("Expected exactly (\\d+) arguments to (\\S+), got (\\d+)"),
       "{2} takes {1} values, given {3}"},
      {std::regex("Expected at least (\\d+) arguments to (\\S+), got (\\d+)"),
       "{2} takes at least {1} values, given {3}"},
      {std::regex("(\\S+): too many inputs for a flag"), "{1} takes no value"},
      {std::regex("(\\S+): Should be true/false or a number"), "{1} takes no value"},
  };
  const std::string english = error.what();
  std::smatch match;
  for (const auto& entry : kForms) {
    // The whole message must match, and the first matching form wins.
    if (!std::regex_match(english, match, entry.form)) continue;
    std::vector<std::string> groups;
    for (std::size_t i = 1; i < match.size(); ++i) groups.push_back(match[i].str());
    // Forms capture one to three groups; padding with empty strings keeps the three indexes below
    // valid. "Expected exactly 2 arguments to --size, got 1" gives "2", "--size", "1", hence
    // "--size takes 2 values, given 1".
    groups.resize(3);
    return Fill(Tr(entry.pattern), {groups[0], groups[1], groups[2]});
  }
  // A failed check ("NAME: message") carries the check's own words, already
  // in the run's language.
  return english;
}

}  // namespace vaporin::text
