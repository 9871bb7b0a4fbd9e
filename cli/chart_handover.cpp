#include "cli/chart_handover.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "cli/exit_status.h"
#include "text/message_catalog.h"

namespace vaporin::cli {
namespace {
constexpr char kChartProgram[] = "vaporin-chart";
}  // namespace

int HandOverToChart(const std::vector<std::string>& arguments) {
  std::vector<char*> args;
  args.push_back(const_cast<char*>(kChartProgram));
  for (const std::string& argument : arguments) args.push_back(const_cast<char*>(argument.c_str()));
  args.push_back(nullptr);
  // Its messages name the command the user typed.
  setenv("VAPORIN_CHART_AS", "vaporin-calc chart", 1);
  char self[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length > 0) {
    self[length] = '\0';
    std::string beside(self);
    beside = beside.substr(0, beside.rfind('/') + 1) + kChartProgram;
    if (access(beside.c_str(), X_OK) == 0) execv(beside.c_str(), args.data());
  }
  execvp(kChartProgram, args.data());
  const std::string why = std::strerror(errno);
  const std::string message = text::Fill(
      text::Tr("vaporin-calc chart: cannot run {1} ({2}); it draws the chart with Qt and comes "
               "with the window, in the package vaporin"),
      {kChartProgram, why});
  std::fprintf(stderr, "%s\n", message.c_str());
  return static_cast<int>(ExitStatus::kUsage);
}

}  // namespace vaporin::cli
