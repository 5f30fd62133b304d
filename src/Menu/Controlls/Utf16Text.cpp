#include "Menu/Controlls/Utf16Text.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The number of continuation bytes after a lead byte and the lead's payload, or -1 for a byte
// that cannot start a character.
int continuationCount(unsigned char lead, char32_t& payload) {
  if (lead < 0x80) {
    payload = lead;
    return 0;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    payload = lead & 0x1F;
    return 1;
  }
  if (lead >= 0xE0 && lead <= 0xEF) {
    payload = lead & 0x0F;
    return 2;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    payload = lead & 0x07;
    return 3;
  }
  return -1;
}

bool overlongOrInvalid(char32_t code, int count) {
  static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  return code < kSmallest[count] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF);
}

// Decodes the character at `pos` and moves past it; a bad sequence gives the replacement and
// skips only its lead byte, so the next good character is not lost.
char32_t next(std::string_view text, std::size_t& pos) {
  char32_t code = 0;
  int count = continuationCount(static_cast<unsigned char>(text[pos]), code);
  ++pos;
  if (count == 0) return code;
  if (count < 0 || pos + count > text.size()) return kReplacement;
  for (int i = 0; i < count; ++i) {
    auto byte = static_cast<unsigned char>(text[pos + i]);
    if ((byte & 0xC0) != 0x80) return kReplacement;
    code = (code << 6) | (byte & 0x3F);
  }
  if (overlongOrInvalid(code, count)) return kReplacement;
  pos += count;
  return code;
}

}  // namespace

std::u16string Utf16Text::fromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t code = next(text, pos);
    if (code < 0x10000) {
      out.push_back(static_cast<char16_t>(code));
    } else {
      code -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    }
  }
  return out;
}
