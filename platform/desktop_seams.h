// Seams for the other effects the window has on the desktop: the clipboard
// and opening a web address.
#pragma once

#include <QString>

namespace vaporin::platform {

class ClipboardSeam {
 public:
  virtual ~ClipboardSeam() = default;
  // Replaces the clipboard's contents with `text` as plain text.
  virtual void SetText(const QString& text) = 0;
};

class UrlOpenerSeam {
 public:
  virtual ~UrlOpenerSeam() = default;
  // Hands the address to the desktop. False when nothing took it (no
  // program is there to open web addresses).
  virtual bool Open(const QString& address) = 0;
};

class QtClipboard final : public ClipboardSeam {
 public:
  void SetText(const QString& text) override;
};

class QtUrlOpener final : public UrlOpenerSeam {
 public:
  bool Open(const QString& address) override;
};

}  // namespace vaporin::platform
