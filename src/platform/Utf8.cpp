/*
 * Converts between UTF-8 bytes and code points. Decoding and counting share one reader, so length
 * equals the number of code points that decode returns, malformed bytes included.
 */
#include "platform/Utf8.h"

namespace platform {
namespace {

constexpr std::uint32_t REPLACEMENT = 0xFFFD;

bool continuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The code point at `i`, moving `i` past it.
std::uint32_t next(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  // The lead byte's high bits tell how many bytes follow; a stray continuation byte, or one from
  // 0xF8 up, gives -1.
  int extra = lead < 0x80           ? 0
              : (lead >> 5) == 0x6  ? 1
              : (lead >> 4) == 0xE  ? 2
              : (lead >> 3) == 0x1E ? 3
                                    : -1;
  if (extra < 0) return REPLACEMENT;
  // The shift leaves the lead's payload bits: 0x1F, 0x0F or 0x07. For E2 82 AC that is 2, and the
  // loop then builds 0x20AC.
  std::uint32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks the sequence is not consumed, so it is read as the start of the next
    // code point.
    if (i >= text.size() || !continuation(static_cast<unsigned char>(text[i]))) return REPLACEMENT;
    cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  return cp > 0x10FFFF ? REPLACEMENT : cp;
}

}  // namespace

std::vector<std::uint32_t> Utf8::decode(std::string_view text) {
  std::vector<std::uint32_t> out;
  for (std::size_t i = 0; i < text.size();) out.push_back(next(text, i));
  return out;
}

void Utf8::append(std::string& out, std::uint32_t cp) {
  if (cp > 0x10FFFF) cp = REPLACEMENT;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::size_t Utf8::length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size();) {
    next(text, i);
    ++count;
  }
  return count;
}

void Utf8::popBack(std::string& text) {
  // Backs over continuation bytes, then drops the lead too: 61 C3 A9 shrinks to 61.
  std::size_t end = text.size();
  while (end > 0 && continuation(static_cast<unsigned char>(text[end - 1]))) --end;
  text.resize(end > 0 ? end - 1 : 0);
}

}  // namespace platform
