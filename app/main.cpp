// Entry point: builds the window, restores its settings before the first
// show, and runs the message loop. OFF and every close of the window end the
// process from inside the loop with status 1; the end of the desktop session
// (SIGTERM, SIGHUP, SIGINT) ends the loop and the program returns 0.
#include <memory>

#include <QApplication>

#include "app/chart_wiring.h"
#include "app/session_signals.h"
#include "app/shell.h"
#include "chartview/chart_process_panel.h"
#include "chartview/chart_seams.h"
#include "engine/solver_threads.h"
#include "platform/app_identity.h"
#include "platform/desktop_seams.h"
#include "platform/error_display.h"
#include "platform/message_box.h"
#include "platform/qt_settings_store.h"
#include "platform/qt_translations.h"
#include "platform/window_language.h"
#include "ui/main_window.h"
#include "ui/solver_seam.h"

int main(int argc, char* argv[]) {
  // The application title is kept for message-box captions only: as Qt's
  // display name it would be appended to every window title.
  QApplication application(argc, argv);
  QCoreApplication::setOrganizationName(QLatin1String(vaporin::platform::kOrganizationName));
  QCoreApplication::setApplicationName(QLatin1String(vaporin::platform::kApplicationName));
  bool japanese = true;
  {
    vaporin::platform::QtSettingsStore store;
    japanese = vaporin::platform::UseWindowLanguage(store);
  }
  if (japanese) vaporin::platform::InstallJapaneseQtTranslations(application);

  vaporin::platform::QtMessageBox boxes;
  vaporin::platform::QtClipboard clipboard;
  vaporin::platform::QtUrlOpener urls;
  vaporin::ui::EngineSolver solver;
  const auto settingsStore = [] { return std::make_unique<vaporin::platform::QtSettingsStore>(); };
  vaporin::app::AppShell shell(boxes, settingsStore, vaporin::app::ExitProcess);
  vaporin::chartview::QtSavePath chartSavePath;
  vaporin::chartview::QtImageClipboard chartClipboard;
  vaporin::app::ChartWiring chart(
      shell, settingsStore, vaporin::chartview::ChartSeams{boxes, chartSavePath, chartClipboard});
  vaporin::chartview::QtChainPaths chainPaths;
  chart.SetProcessSeams({clipboard, chainPaths});

  vaporin::platform::Guarded(boxes, nullptr, [&] {
    vaporin::app::SessionSignals sessionEnd(vaporin::app::EndMessageLoop);
    vaporin::ui::TForm1 form(vaporin::ui::FormSeams{boxes, clipboard, urls, chart, solver});
    form.FormCreate(&form);
    form.show();
    chart.ReopenIfWasOpen();
    QApplication::exec();
  });
  // The window has stopped its worker on the way out; the engine's threads
  // end here on every path that returns.
  vaporin::StopSolverThreads();
  return 0;
}
