// vaporin-chart: the chart without a window, on Qt's offscreen platform so
// that it runs where there is no display. `vaporin-calc chart ...` hands its
// arguments over to this program.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include <QGuiApplication>

#include "chartcli/chart_command.h"
#include "engine/solver_threads.h"
#include "text/message_catalog.h"

namespace {
// Qt's own notes about the platform (no runtime directory, fonts) are not
// for the user of a command line: only its critical messages go to stderr.
void QuietQt(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "Qt: %s\n", message.toLocal8Bit().constData());
}
}  // namespace

int main(int argc, char* argv[]) {
  // `vaporin-calc chart` names itself so in messages.
  const char* called = std::getenv("VAPORIN_CHART_AS");
  const std::string program = called != nullptr && *called != '\0' ? called : "vaporin-chart";
  // The chart's words, zone names and statistics follow the locale as
  // vaporin-calc's messages do.
  vaporin::text::SetMessageLanguage(vaporin::text::LanguageFromEnvironment());
  int status = 2;
  vaporin::text::SetMessageLanguage(vaporin::text::LanguageFromEnvironment());
  try {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietQt);
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    vaporin::chartcli::ChartStreams streams;
    status = vaporin::chartcli::RunChartCommand(argc, argv, program, streams);
    std::fwrite(streams.out.data(), 1, streams.out.size(), stdout);
    std::fwrite(streams.err.data(), 1, streams.err.size(), stderr);
    if (std::fflush(stdout) != 0) {
      std::fprintf(stderr, "%s: stdout: cannot write\n", program.c_str());
      if (status == 0) status = 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), e.what());
    status = 2;
  }
  vaporin::StopSolverThreads();
  return status;
}
