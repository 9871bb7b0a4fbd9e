#include "platform/number_text.h"

#include <QLocale>

#include "text/number_format.h"
#include "text/number_reading.h"

namespace vaporin::platform {

QString UserDecimalSeparator() {
  const QString separator = QLocale::system().decimalPoint();
  return separator.isEmpty() ? QStringLiteral(".") : separator;
}

std::optional<double> ReadNumber(const QString& text, const QString& decimalSeparator) {
  return text::ReadNumber(text.toStdString(), decimalSeparator.toStdString());
}

QString FormatFixed(double value, int decimals, const QString& decimalSeparator) {
  return QString::fromStdString(text::FormatFixed(value, decimals, decimalSeparator.toStdString()));
}

}  // namespace vaporin::platform
