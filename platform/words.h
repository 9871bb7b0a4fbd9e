// The catalogue's texts for Qt: every text the window and the chart show is
// written in English and read through here, in the run's language.
#pragma once

#include <initializer_list>
#include <string_view>

#include <QString>

#include "text/message_catalog.h"

namespace vaporin::platform {

// `english` in the run's language.
inline QString QTr(std::string_view english) {
  const std::string_view shown = text::Tr(english);
  return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
}

// The same with "{1}", "{2}", … filled.
inline QString QTr(std::string_view english, std::initializer_list<std::string_view> arguments) {
  return QString::fromStdString(text::Fill(text::Tr(english), arguments));
}

}  // namespace vaporin::platform
