// vaporin-calc-docs: writes the manual pages and the bash completion from
// the command table at build time. Usage:
//   vaporin-calc-docs man vaporin-calc|vaporin-chart FILE [ja]
//   vaporin-calc-docs bash FILE
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "cli/command_docs.h"

int main(int argc, char* argv[]) {
  try {
    const std::string what = argc > 1 ? argv[1] : "";
    std::string text, file;
    if (what == "man" && (argc == 4 || (argc == 5 && std::string(argv[4]) == "ja"))) {
      text = vaporin::cli::ManPage(argv[2], argc == 5 ? vaporin::text::Language::kJapanese
                                                      : vaporin::text::Language::kEnglish);
      file = argv[3];
    } else if (what == "bash" && argc == 3) {
      text = vaporin::cli::BashCompletion();
      file = argv[2];
    } else {
      std::fputs("usage: vaporin-calc-docs man PROGRAM FILE [ja] | bash FILE\n", stderr);
      return 2;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
      std::fprintf(stderr, "vaporin-calc-docs: %s: cannot write\n", file.c_str());
      return 1;
    }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vaporin-calc-docs: %s\n", e.what());
    return 1;
  }
}
