#include "text/error_text.h"

namespace vaporin::text {

std::string ErrorText(std::string_view message) {
  std::string text(message);
  // Every character beyond ASCII sorts after "." as well: in UTF-8 its last
  // byte is 0x80 or above.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

}  // namespace vaporin::text
