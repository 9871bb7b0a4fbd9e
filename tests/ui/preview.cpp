// Shows the calculator window with settings that are neither read nor kept.
#include <cstdlib>

#include <QApplication>

#include "platform/desktop_seams.h"
#include "platform/message_box.h"
#include "ui/form_shell.h"
#include "ui/main_window.h"
#include "ui/radio_group.h"
#include "ui/solver_seam.h"

namespace {

class PreviewShell final : public vaporin::ui::FormShell {
 public:
  void RestoreSettings(vaporin::ui::TForm1& form) override {
    if (qEnvironmentVariableIsSet("VAPORIN_PREVIEW_SI"))
      form.findChild<vaporin::ui::RadioGroup*>("SI")->SetItemIndex(1);
  }
  bool SaveSettings(vaporin::ui::TForm1&) override { return true; }
  void EndProcess(int status) override { std::exit(status); }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  vaporin::platform::QtMessageBox boxes;
  vaporin::platform::QtClipboard clipboard;
  vaporin::platform::QtUrlOpener urls;
  vaporin::ui::EngineSolver solver;
  PreviewShell shell;
  vaporin::ui::TForm1 form({boxes, clipboard, urls, shell, solver});
  form.FormCreate(&form);
  form.show();
  return app.exec();
}
