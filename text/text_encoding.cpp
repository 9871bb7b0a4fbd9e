#include "text/text_encoding.h"

namespace vaporin::text {

std::string_view EncodingProblem(std::string_view start, Language language) {
  const auto begins = [&](std::string_view bytes) { return start.starts_with(bytes); };
  using namespace std::string_view_literals;
  // UTF-32's marks first: the little-endian one begins with UTF-16's.
  if (begins("\xFF\xFE\0\0"sv) || begins("\0\0\xFE\xFF"sv))
    return Tr("the file is UTF-32: save it as UTF-8", language);
  if (begins("\xFF\xFE"sv) || begins("\xFE\xFF"sv))
    return Tr("the file is UTF-16: save it as UTF-8", language);
  if (begins("\xEF\xBB\xBF\xEF\xBB\xBF"sv))
    return Tr(
        "the file begins with its byte-order mark (EF BB BF) twice: save it as UTF-8 "
        "with one mark or none",
        language);
  // Without a mark, UTF-16 text of ASCII has a zero byte beside each
  // character; UTF-8 text has none.
  if (start.size() >= 2 && (start[0] == '\0' || start[1] == '\0'))
    return Tr("the file is UTF-16: save it as UTF-8", language);
  return {};
}

}  // namespace vaporin::text
