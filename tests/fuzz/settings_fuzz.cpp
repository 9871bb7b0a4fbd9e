// Arbitrary bytes as the settings file, through the real store, the load and
// the apply on screens of three sizes, then a save and a second load. Holds:
// no crash; the window lands where the restore rules put it, and wholly on
// the screen whenever it fits there; the save of any file succeeds and the
// file then holds the six values saved, and the total pressure it held
// (saved again as it was read) to the same bits.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/settings_restore.h"
#include "app/settings_save.h"
#include "platform/qt_settings_store.h"

namespace {

using vaporin::app::RestoreTarget;

// A window of the calculator's size before its first show, on a screen of
// the given size; remembers where it was put.
class Window final : public RestoreTarget {
 public:
  Window(int screenWidth, int screenHeight)
      : screenWidth_(screenWidth), screenHeight_(screenHeight) {}
  int ScreenWidth() const override { return screenWidth_; }
  int ScreenHeight() const override { return screenHeight_; }
  int OuterWidth() const override { return kWidth; }
  int OuterHeight() const override { return kHeight; }
  void SetTop(int top) override {
    top_ = top;
    ++moves;
  }
  void SetLeft(int left) override {
    left_ = left;
    ++moves;
  }
  void SelectUnitSystem(int index) override {
    unit = index;
    ++units;
  }
  void KeepOnTop() override { onTop = true; }

  static constexpr int kWidth = 227, kHeight = 153;
  static constexpr int kFormLeft = 212, kFormTop = 124;
  int top_ = kFormTop, left_ = kFormLeft;
  int moves = 0, units = 0, unit = -1;
  bool onTop = false;

 private:
  int screenWidth_, screenHeight_;
};

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

// The restore rules: the whole window on the screen when it fits, else at
// the top or left edge.
void CheckPlaced(const Window& w, int screenWidth, int screenHeight) {
  const auto onAxis = [](int edge, int size, int screen) {
    return size <= screen ? edge >= 0 && edge + size <= screen : edge == 0;
  };
  if (!onAxis(w.left_, Window::kWidth, screenWidth) ||
      !onAxis(w.top_, Window::kHeight, screenHeight)) {
    Fail("the restored window is not on the screen");
  }
}

QTemporaryDir* g_dir = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static QCoreApplication app(*argc, *argv);
  g_dir = new QTemporaryDir();
  return g_dir->isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A path of its own each time: QSettings caches what it parsed per path.
  static unsigned long long n = 0;
  const QString path = g_dir->filePath(QStringLiteral("%1.conf").arg(++n));
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) Fail("cannot write the input file");
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }

  vaporin::app::StoredSettings stored;
  {
    vaporin::platform::QtSettingsStore store(path);
    stored = vaporin::app::LoadSettings(store);
  }
  if (!stored.found) Fail("an existing file read as no store");

  const int screens[][2] = {{1024, 768}, {200, 100}, {3840, 2160}};
  vaporin::app::WindowSettings saved;
  for (const auto& screen : screens) {
    Window w(screen[0], screen[1]);
    vaporin::app::ApplySettings(stored, w);
    // One of the three unit items: conventional, SI or inch-pound.
    if (w.units != 1 || w.unit < 0 || w.unit > 2) Fail("no unit system selected");
    if (stored.place) {
      if (w.moves != 2) Fail("a stored place was not applied");
      CheckPlaced(w, screen[0], screen[1]);
    } else if (w.moves != 0 || w.top_ != Window::kFormTop) {
      Fail("a window without a stored place was moved");
    }
    saved = {w.top_, w.left_, Window::kWidth, Window::kHeight, w.unit, w.onTop, std::nullopt};
  }

  {
    vaporin::platform::QtSettingsStore store(path);
    vaporin::app::PersistSettings(store, saved, stored.pressure);  // throws: a crash here
  }
  {
    vaporin::platform::QtSettingsStore store(path);
    const vaporin::app::StoredSettings again = vaporin::app::LoadSettings(store);
    if (!again.place || again.place->top != saved.top || again.place->left != saved.left ||
        again.place->width != saved.width || again.place->height != saved.height ||
        again.unitIndex != saved.unitIndex || again.stayTop != saved.stayTop) {
      QFile file(path);
      if (file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "the file now:\n%s\n", file.readAll().constData());
      }
      Fail("the saved values do not read back");
    }
    // A pressure the window would take is saved as read: the same entry and
    // the same total pressure come back.
    if (stored.pressure && vaporin::IsSupportedPressure(vaporin::TotalPressureOf(*stored.pressure))) {
      if (!again.pressure ||
          vaporin::TotalPressureOf(*again.pressure) != vaporin::TotalPressureOf(*stored.pressure) ||
          again.pressure->feet != stored.pressure->feet ||
          again.pressure->altitude != stored.pressure->altitude)
        Fail("the saved pressure does not read back");
    }
  }
  QFile::remove(path);
  return 0;
}
