/*
 * Judges and converts the encoding of raw bytes. EncodingProblem looks only at the first bytes and
 * names a problem, IsUtf8 walks a whole text by the lengths Utf8SequenceLength returns, and
 * Windows1252AsUtf8 re-encodes single-byte text. The functions share no state.
 */
#include "text/text_encoding.h"

namespace vaporin::text {

std::string_view EncodingProblem(std::string_view start, Language language) {
  // The marks need the sv suffix: as plain C strings they would end at their first zero byte, and
  // "\0\0\xFE\xFF" would become an empty prefix that matches everything.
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
  // An empty result means no problem was found; a single UTF-8 mark and an empty start both end
  // here.
  return {};
}

std::size_t Utf8SequenceLength(std::string_view s) {
  if (s.empty()) return 0;
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(0);
  const std::size_t n =
      c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  // Stray continuation bytes have n == 0. The size test must precede the loop, which reads up to
  // byte n - 1.
  if (n == 0 || n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((byte(k) & 0xC0) != 0x80) return 0;
  }
  // Overlong forms, surrogates and code points past U+10FFFF.
  if (n == 2 && c < 0xC2) return 0;
  // E0 9F BF would be U+07FF, which fits two bytes; ED A0 80 would be the surrogate U+D800.
  if (n == 3 && ((c == 0xE0 && byte(1) < 0xA0) || (c == 0xED && byte(1) >= 0xA0))) return 0;
  // F0 8F BF BF would be U+FFFF, which fits three bytes; F4 90 80 80 would be U+110000.
  if (n == 4 && ((c == 0xF0 && byte(1) < 0x90) || c > 0xF4 || (c == 0xF4 && byte(1) >= 0x90)))
    return 0;
  return n;
}

bool IsUtf8(std::string_view s) {
  while (!s.empty()) {
    const std::size_t n = Utf8SequenceLength(s);
    if (n == 0) return false;
    // n is at least 1 here, so the loop ends. A character cut off at the end makes the text
    // invalid.
    s.remove_prefix(n);
  }
  return true;
}

std::string Windows1252AsUtf8(std::string_view s) {
  // 0x80 to 0x9F, where the code page differs from Latin-1; 0 where undefined.
  static constexpr char16_t kHigh[32] = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  std::string out;
  out.reserve(s.size() * 2);
  for (const char ch : s) {
    // Where char is signed, bytes from 0x80 up would be negative and break the range test and
    // table index.
    const auto c = static_cast<unsigned char>(ch);
    char32_t u = c;
    // Undefined bytes become U+FFFD. 0x93 takes entry 19, U+201C, written below as E2 80 9C.
    if (c >= 0x80 && c < 0xA0) u = kHigh[c - 0x80] ? kHigh[c - 0x80] : 0xFFFD;
    if (u < 0x80) {
      out.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (u >> 6)));
      out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else {
      // Three bytes are enough, since no value here exceeds U+FFFD.
      out.push_back(static_cast<char>(0xE0 | (u >> 12)));
      out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
  }
  return out;
}

}  // namespace vaporin::text
