/*
 * Writes the manual pages and the bash completion from the one command table that also describes
 * the options, so a change there reaches both. ManPage builds a page section by section, passing
 * translated text through Roff before it adds its own markup. BashCompletion puts a shell branch
 * per command between fixed pieces of script, which read the variables those branches set. Both
 * take the table's first entry to be the program itself and the rest to be its named commands.
 */
#include "cli/command_docs.h"

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "text/ascii_text.h"
#include "text/command_table.h"
#include "text/message_catalog.h"
#include "text/version.h"

namespace vaporin::cli {
namespace {

using text::CommandEntry;
using text::Language;
using text::OptionEntry;
using text::ValueKind;

constexpr std::string_view kDocDir = "/usr/share/doc/vaporin";

// One code point of UTF-8 text at `i`, advancing `i`; a byte that starts no
// sequence is taken as itself.
std::uint32_t NextCodePoint(std::string_view s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  // The top bits of the lead byte give the length. For the degree sign, bytes C2 B0, C2 >> 5 is 6,
  // so the length is 2; the mask 7F >> 2 = 1F leaves 02, and (02 << 6) | 30 gives B0.
  int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
  // A sequence cut off by the end of the text is read as a single byte, so nothing past the end is
  // touched.
  if (i + length > s.size()) length = 1;
  std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) code = (code << 6) | (byte(i + k) & 0x3F);
  i += length;
  return code;
}

}  // namespace

// Escapes text so that roff prints it as it stands. It is for plain text only: markup passed
// through it would be printed, so callers add font changes around its result, and nothing may go
// through it twice.
std::string Roff(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    const std::uint32_t c = NextCodePoint(s, i);
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      // A bare "-" may be set as a hyphen, which no longer works when an option name is copied
      // from the page to a shell.
      out += "\\-";
    } else if (c >= 0x80) {
      char escape[16];
      // At least four hex digits are written, so the degree sign becomes \[u00B0]. The largest
      // value four bytes can carry, 1FFFFF, takes 10 characters and the end mark, which fits the
      // buffer.
      std::snprintf(escape, sizeof escape, "\\[u%04X]", static_cast<unsigned>(c));
      out += escape;
    } else {
      // A dot or an apostrophe at the start of a line would make roff take the line as a request
      // and drop it from the text; \& has no width and moves it off the first place. The start of
      // the string counts as the start of a line.
      if ((c == '.' || c == '\'') && (out.empty() || out.back() == '\n')) out += "\\&";
      out += static_cast<char>(c);
    }
  }
  return out;
}

namespace {

std::string Upper(std::string_view s) {
  std::string out;
  for (char c : s) out += text::AsciiUpper(c);
  return out;
}

// The footer: paragraphs are filled; a paragraph whose first line ends in
// ":" is a heading over lines kept as written (examples, tables).
void WriteFooter(std::ostringstream& out, std::string_view footer, const char* heading) {
  // One empty block is there from the start so that back() is valid. Several blank lines in a row
  // open only one new block, and a last one left empty is skipped below.
  std::vector<std::vector<std::string_view>> blocks(1);
  for (std::string_view line : text::SplitOn(footer, '\n')) {
    if (line.empty()) {
      if (!blocks.back().empty()) blocks.emplace_back();
    } else {
      blocks.back().push_back(line);
    }
  }
  for (const auto& block : blocks) {
    if (block.empty()) continue;
    if (block.front().ends_with(":")) {
      std::string_view title = block.front();
      title.remove_suffix(1);
      // The "Examples:" line of a block becomes a heading without its colon. The .nf here needs
      // the .fi below: without it the rest of the page would keep its line breaks too.
      out << heading << " \"" << Roff(title) << "\"\n.nf\n";
      for (std::size_t i = 1; i < block.size(); ++i) out << Roff(block[i]) << "\n";
      out << ".fi\n";
    } else {
      out << ".PP\n";
      for (std::string_view line : block) out << Roff(line) << "\n";
    }
  }
}

// `program` is the one the page is of; a command other than the program
// itself is named after it.
std::string Synopsis(std::string_view program, const CommandEntry& command, bool itself,
                     Language language) {
  std::string line = "\\fB" + Roff(program) + "\\fR";
  if (!itself) line += " \\fB" + Roff(command.name) + "\\fR";
  line += " [\\fI" + Roff(text::Tr("OPTIONS", language)) + "\\fR]";
  // Only positionals are named here, as [OPTIONS] stands for the others. A state appears twice in
  // a row because it is typed as two words.
  for (const OptionEntry& option : command.options) {
    if (!option.positional()) continue;
    line += " \\fI" + Roff(option.value) + "\\fR";
    // Each state is two NAME=VALUE words.
    if (option.kind == ValueKind::kState) line += " \\fI" + Roff(option.value) + "\\fR";
  }
  return line;
}

void WriteOptions(std::ostringstream& out, const CommandEntry& command, Language language) {
  for (const OptionEntry& option : command.options) {
    // .TP takes the next line as the tag and what follows as the indented text, so all names of an
    // option and its value must stay on one line.
    out << ".TP\n";
    if (option.positional()) {
      out << "\\fI" << Roff(option.value) << "\\fR\n";
    } else {
      std::string names;
      for (std::string_view name : option.Names()) {
        if (!names.empty()) names += ", ";
        names += "\\fB" + Roff(name) + "\\fR";
      }
      if (!option.value.empty()) names += " \\fI" + Roff(option.value) + "\\fR";
      out << names << "\n";
    }
    out << Roff(text::Tr(option.help, language)) << "\n";
  }
}

void WriteFiles(std::ostringstream& out, Language language) {
  out << ".SH \"" << Roff(text::Tr("FILES", language)) << "\"\n";
  const struct {
    const char* file;
    const char* what;
  } files[] = {
      {"chain-file.md", "The chain file of vaporin-calc process: the entering air, the flow and the steps."},
      {"zone-file.md", "The zone file of vaporin-chart --zones."},
      {"behaviour.md", "What looks like a fault and is the calculator's defined behaviour."},
  };
  for (const auto& f : files) {
    out << ".TP\n.I " << Roff(std::string(kDocDir) + "/" + f.file) << "\n"
        << Roff(text::Tr(f.what, language)) << "\n";
  }
}

}  // namespace

// Only the two programs named below have a page; another name is a mistake of the calling code and
// throws before anything is written.
std::string ManPage(std::string_view program, Language language) {
  const std::span<const CommandEntry> commands = text::CalcCommands();
  const CommandEntry* main = nullptr;
  if (program == "vaporin-calc") main = &text::CalcCommand("");
  if (program == "vaporin-chart") main = &text::CalcCommand(text::kChartCommand);
  if (main == nullptr) throw std::logic_error("no manual page for " + std::string(program));
  // The text is looked up first and escaped afterwards. The other way round, a text with a hyphen
  // would no longer match its English key in the catalog.
  const auto tr = [language](std::string_view english) { return Roff(text::Tr(english, language)); };
  std::ostringstream out;
  out << ".\\\" The options are written from the program's command table.\n";
  out << ".TH " << Upper(Roff(program)) << " 1 \"\" \"" << Roff(program) << " "
      << Roff(text::kVersion) << "\" \"" << tr("User Commands") << "\"\n";
  // No hyphens inserted: paths and option names are copied from the page.
  out << ".nh\n";
  out << ".SH \"" << tr("NAME") << "\"\n" << Roff(program) << " \\- " << tr(main->summary) << "\n";
  out << ".SH \"" << tr("SYNOPSIS") << "\"\n" << Synopsis(program, *main, true, language) << "\n";
  // The entry without a name is the calculator, whose page also lists the commands. The chart
  // program's page leaves both command parts out.
  const bool withCommands = main->name.empty();
  if (withCommands) {
    for (const CommandEntry& command : commands.subspan(1)) {
      // Without .br roff would fill the synopses of the commands into one running paragraph.
      out << ".br\n" << Synopsis(program, command, false, language) << "\n";
    }
  }
  out << ".SH \"" << tr("DESCRIPTION") << "\"\n" << tr(main->description) << "\n";
  out << ".SH \"" << tr("OPTIONS") << "\"\n";
  WriteOptions(out, *main, language);
  out << ".SH \"" << tr("NOTES") << "\"\n";
  WriteFooter(out, text::Tr(main->footer, language), ".SS");
  if (withCommands) {
    out << ".SH \"" << tr("COMMANDS") << "\"\n";
    for (const CommandEntry& command : commands.subspan(1)) {
      out << ".SS \"" << Roff(main->program) << " " << Roff(command.name) << "\"\n";
      out << tr(command.description) << "\n";
      if (command.program != main->program) {
        const std::string_view drawnBy =
            text::Tr("It is drawn by {1}, which takes the same options:", language);
        // The sentence is cut at its placeholder, so that the bold markup is put in after Roff has
        // escaped the two halves; at + 3 steps over the three characters of "{1}". A translation
        // must therefore keep the placeholder.
        const std::size_t at = drawnBy.find("{1}");
        out << Roff(drawnBy.substr(0, at)) << "\\fB" << Roff(command.program) << "\\fR(1)"
            << Roff(drawnBy.substr(at + 3)) << "\n";
      }
      WriteOptions(out, command, language);
      // A command already stands under .SS, so the headings in its footer are bold tags one level
      // down, where the program's own footer uses .SS.
      WriteFooter(out, text::Tr(command.footer, language), ".TP\n.B");
    }
  }
  WriteFiles(out, language);
  out << ".SH \"" << tr("SEE ALSO") << "\"\n";
  const char* others = withCommands ? ".BR vaporin (1),\n.BR vaporin-chart (1)\n"
                                    : ".BR vaporin (1),\n.BR vaporin-calc (1)\n";
  out << others;
  return out.str();
}

namespace {

std::string Joined(const std::vector<std::string_view>& words) {
  std::string out;
  for (std::string_view w : words) {
    if (!out.empty()) out += ' ';
    out += w;
  }
  return out;
}

// A shell word in single quotes.
std::string Quoted(std::string_view s) {
  std::string out = "'";
  // A single quote cannot be escaped inside single quotes, so the quoting is closed, an escaped
  // quote added and the quoting opened again: it's becomes 'it'\''s'.
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The completion of one command: `_vaporin_values KIND WORDS` for the value
// after an option, the options after "-", the positionals else.
void WriteCommandCase(std::ostringstream& out, const CommandEntry& command,
                      std::string_view commands) {
  out << "    " << Quoted(command.name) << ")\n";
  std::vector<std::string_view> options;
  std::string positionalKinds;
  for (const OptionEntry& option : command.options) {
    if (option.positional()) continue;
    for (std::string_view name : option.Names()) options.push_back(name);
  }
  out << "      options=" << Quoted(Joined(options)) << "\n";
  out << "      case $prev in\n";
  for (const OptionEntry& option : command.options) {
    // An option that takes no value gets no branch. After it, completion goes on with the options
    // and positionals as if it were not there.
    if (option.positional() || option.value.empty()) continue;
    std::string names;
    for (std::string_view name : option.Names()) names += (names.empty() ? "" : " | ") + std::string(name);
    // These words are the patterns of the case in _vaporin_values. "none" matches no pattern
    // there, which leaves the list of proposals empty: a value is due, but there is nothing to
    // offer.
    const char* kind = "";
    switch (option.kind) {
      case ValueKind::kFile: kind = "file"; break;
      case ValueKind::kChoice:
      case ValueKind::kWords: kind = "words"; break;
      case ValueKind::kList: kind = "list"; break;
      case ValueKind::kState: kind = "state"; break;
      case ValueKind::kPressure: kind = "number"; break;
      case ValueKind::kThreads: kind = "threads"; break;
      default: kind = "none"; break;
    }
    // The return keeps options and positionals from being offered where the previous word still
    // waits for its value.
    out << "        " << names << ") _vaporin_values " << kind << " " << Quoted(option.words)
        << "; return ;;\n";
  }
  out << "      esac\n";
  // The words in place of positionals: the states, a file, the commands.
  std::string positional;
  bool file = false;
  for (const OptionEntry& option : command.options) {
    if (!option.positional()) continue;
    if (option.kind == ValueKind::kState) positional += std::string(positional.empty() ? "" : " ") + std::string(option.words);
    if (option.kind == ValueKind::kFile) file = true;
  }
  // The script tests `file` with -n, so "no" is written as an empty value. The words of the states
  // are kept without "=", which the script adds to each one.
  out << "      positional=" << Quoted(positional) << " file=" << (file ? "yes" : "") << "\n";
  // Only the program itself is followed by a command name; in the other branches the local
  // variable stays empty.
  if (command.name.empty()) out << "      positional_commands=" << Quoted(commands) << "\n";
  out << "      ;;\n";
}

}  // namespace

std::string BashCompletion() {
  const std::span<const CommandEntry> commands = text::CalcCommands();
  std::vector<std::string_view> names;
  for (const CommandEntry& command : commands.subspan(1)) names.push_back(command.name);
  const std::string commandNames = Joined(names);
  std::ostringstream out;
  // This piece of script ends just after `case $command in`, and the one after the loop opens with
  // the matching esac. The text between them must therefore be complete branches. Raw strings keep
  // the script's backslashes, quotes and dollar signs as bash has to see them.
  out << R"sh(# bash completion for vaporin-calc and vaporin-chart, written from the
# programs' command table: the commands, their options and the values the
# options take.

# COMPREPLY for the value after an option: KIND (file, words, list, state,
# number, threads, none) and its words.
_vaporin_values() {
  local kind=$1 words=$2 cur=${COMP_WORDS[COMP_CWORD]} w
  COMPREPLY=()
  case $kind in
    file)
      compopt -o filenames 2>/dev/null
      COMPREPLY=($(compgen -W "$words" -- "$cur") $(compgen -f -- "$cur"))
      ;;
    words) COMPREPLY=($(compgen -W "$words" -- "$cur")) ;;
    list)
      # The last item of a comma-separated list.
      local head=""
      [[ $cur == *,* ]] && head=${cur%,*},
      for w in $words; do [[ $head$w == "$cur"* ]] && COMPREPLY+=("$head$w"); done
      ;;
    state)
      COMPREPLY=($(compgen -W "$(for w in $words; do printf '%s= ' "$w"; done)" -- "$cur"))
      compopt -o nospace 2>/dev/null
      ;;
    threads)
      # 1 to this machine's cores; more are taken, but only share them.
      COMPREPLY=($(compgen -W "$(seq 1 "$(nproc 2>/dev/null || echo 1)")" -- "$cur"))
      ;;
    number)
      # A number typed so far, followed by each unit.
      local number=${cur%%[!0-9.,+-]*}
      if [ -n "$number" ]; then
        for w in $words; do [[ $number$w == "$cur"* ]] && COMPREPLY+=("$number$w"); done
      fi
      ;;
  esac
}

# The completion of COMMAND ("" for vaporin-calc itself).
_vaporin_command() {
  local command=$1 cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
  local options="" positional="" file="" positional_commands=""
  case $command in
)sh";
  // The program's own entry is included here, as the branch for ''. The chart program's completion
  // passes the word chart, so the table must keep a command of that name.
  for (const CommandEntry& command : commands) WriteCommandCase(out, command, commandNames);
  out << R"sh(  esac
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
    return
  fi
  COMPREPLY=()
  if [ -n "$positional" ]; then
    COMPREPLY=($(compgen -W "$(for w in $positional; do printf '%s= ' "$w"; done)" -- "$cur"))
  fi
  COMPREPLY+=($(compgen -W "$positional_commands" -- "$cur"))
  if [ -n "$file" ]; then
    compopt -o filenames 2>/dev/null
    COMPREPLY+=($(compgen -f -- "$cur"))
  fi
  # After a NAME= the value follows without a space.
  [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]] && compopt -o nospace 2>/dev/null
}

_vaporin_calc() {
  local command="" i
  for ((i = 1; i < COMP_CWORD; i++)); do
    case ${COMP_WORDS[i]} in
      )sh" << [&] {
    // Joins the command names with " | " into one case pattern, so the first word on the line that
    // is a command picks the branch. The names are left unquoted, since quotes around the whole
    // would make it a single literal word.
    std::string alternatives;
    for (std::string_view n : names) alternatives += (alternatives.empty() ? "" : " | ") + std::string(n);
    return alternatives;
  }() << R"sh()
        command=${COMP_WORDS[i]}
        break
        ;;
    esac
  done
  _vaporin_command "$command"
}

_vaporin_chart() { _vaporin_command chart; }

complete -F _vaporin_calc vaporin-calc
complete -F _vaporin_chart vaporin-chart
)sh";
  return out.str();
}

}  // namespace vaporin::cli
