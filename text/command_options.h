// The parser of a command built from its entry in the command table: the
// description, footer, labels and every option with its help come from the
// table (in the run's language); the caller binds each option to its
// variable by name. A name the table lacks, or an entry left unbound, is a
// fault of the program (std::logic_error), caught by the first run of any
// test that parses the command.
#pragma once

#include <algorithm>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <CLI/CLI.hpp>

#include "text/command_table.h"
#include "text/message_catalog.h"
#include "text/parser_messages.h"
#include "text/version.h"

namespace vaporin::text {

// The help's formatter: a command in the list of commands takes one line,
// its description's lines joined.
class CommandFormatter : public CLI::Formatter {
 public:
  std::string make_subcommand(const CLI::App* sub) const override {
    std::string description = sub->get_description();
    for (char& c : description) {
      if (c == '\n') c = ' ';
    }
    std::stringstream out;
    CLI::detail::format_help(out, sub->get_display_name(), description, get_column_width());
    return out.str();
  }
};

// Description, footer, labels, the help and version flags of `command`.
// `app` is the program's parser or a subcommand of it.
inline void SetUpCommand(CLI::App& app, const CommandEntry& command) {
  app.formatter(std::make_shared<CommandFormatter>());
  app.description(std::string(Tr(command.description)));
  app.footer(std::string(Tr(command.footer)));
  app.option_defaults()->group(std::string(Tr("Options")));
  for (const char* label :
       {"Usage", "OPTIONS", "Options", "Positionals", "Needs", "Excludes", "REQUIRED"}) {
    app.get_formatter()->label(label, std::string(Tr(label)));
  }
  app.get_formatter()->label("SUBCOMMAND", std::string(Tr("COMMAND")));
  app.set_help_flag();
  app.set_version_flag();
  for (const OptionEntry& option : command.options) {
    if (option.kind == ValueKind::kHelp) {
      app.set_help_flag(std::string(option.names), std::string(Tr(option.help)));
    } else if (option.kind == ValueKind::kVersion) {
      app.set_version_flag(std::string(option.names),
                           std::string(command.program) + " " + kVersion,
                           std::string(Tr(option.help)));
    }
  }
}

// The option `name` of `command` on `app`, bound to `value`: a flag for a
// bool, else an option taking a value, checked against the table's words
// when they are the only choices.
template <class T>
CLI::Option* AddOption(CLI::App& app, const CommandEntry& command, std::string_view name,
                       T& value) {
  const OptionEntry& entry = command.Option(name);
  const std::string help(Tr(entry.help));
  CLI::Option* option = nullptr;
  if constexpr (std::is_same_v<T, bool>) {
    if (entry.kind != ValueKind::kFlag)
      throw std::logic_error(std::string(name) + " is bound to a flag but takes a value");
    option = app.add_flag(std::string(entry.names), value, help);
  } else {
    if (entry.kind == ValueKind::kFlag)
      throw std::logic_error(std::string(name) + " is a flag but bound to a value");
    option = app.add_option(std::string(entry.names), value, help);
    option->type_name(std::string(entry.value));
    if (entry.kind == ValueKind::kChoice) {
      std::vector<std::string> choices;
      for (std::string_view word : entry.Words()) choices.emplace_back(word);
      option->check(ChoiceCheck(std::move(choices)));
    }
  }
  return option;
}

// Whether `option` is the parser's form of the table's `entry`: by its
// longest name, as the parser stores names (without their dashes), or by a
// positional's name. Names only are compared, as written: the check runs at
// every start, where CLI::Option::check_name's copies cost more than the
// rest of a one-state run.
inline bool IsEntryOf(const CLI::Option& option, const OptionEntry& entry) {
  const std::string_view name = entry.LongName();
  if (entry.positional()) return option.get_name() == name;
  const bool isLong = name.starts_with("--");
  const std::vector<std::string>& names = isLong ? option.get_lnames() : option.get_snames();
  const std::string_view bare = name.substr(isLong ? 2 : 1);
  return std::find(names.begin(), names.end(), bare) != names.end();
}

// Throws std::logic_error when `app` lacks an option of the table's entry
// for `command`, or has one the table does not list.
inline void CheckAgainstTable(const CLI::App& app, const CommandEntry& command) {
  const std::vector<const CLI::Option*> parsed = app.get_options();
  for (const OptionEntry& entry : command.options) {
    if (std::none_of(parsed.begin(), parsed.end(),
                     [&](const CLI::Option* option) { return IsEntryOf(*option, entry); }))
      throw std::logic_error(std::string(command.program) + " " + std::string(command.name) +
                             ": the table's " + std::string(entry.names) + " is not parsed");
  }
  for (const CLI::Option* option : parsed) {
    if (std::none_of(command.options.begin(), command.options.end(),
                     [&](const OptionEntry& entry) { return IsEntryOf(*option, entry); }))
      throw std::logic_error(std::string(command.program) + " " + std::string(command.name) +
                             ": " + option->get_name() + " is not in the command table");
  }
}

}  // namespace vaporin::text
