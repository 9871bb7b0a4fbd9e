// Qt's own texts (the edit menu of a field, the buttons of message boxes) in
// Japanese, to match the window.
#pragma once

class QCoreApplication;
class QTranslator;

namespace vaporin::platform {

// Installs Qt's Japanese translations (qtbase_ja from Qt's translations
// directory) into `application`, which owns the translator returned. Null
// when they are not installed; Qt's texts then stay in English.
QTranslator* InstallJapaneseQtTranslations(QCoreApplication& application);

}  // namespace vaporin::platform
