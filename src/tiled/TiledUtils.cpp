/*
 * Converts the text of attributes and tile data into numbers. Tile data passes through a fixed
 * chain: trim, decode to bytes, inflate if compressed, then group into rows. CSV is turned into
 * the same bytes as Base64, so the later steps serve both. Attribute numbers all go through
 * toReal, and the integer forms cut its result down, so bad attribute text gives a value where bad
 * tile data throws.
 */
#include "tiled/TiledUtils.h"

#include <zlib.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <pugixml.hpp>

#include "Engine/Numbers.h"
#include "tiled/TiledError.h"
#include "tiled/base64/Base64.h"

namespace {

constexpr std::string_view kBlanks = " \t\r\n\f\v";

std::string_view trim(std::string_view text) {
  const size_t first = text.find_first_not_of(kBlanks);
  // Text of blanks alone has no first character to cut from and becomes empty.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Tiled breaks long Base64 lines and indents them; the codec itself would stop at the first
// blank, so the blanks go first.
std::string withoutBlanks(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (char c : text) {
    if (kBlanks.find(c) == std::string_view::npos) kept += c;
  }
  return kept;
}

uint32_t parseGid(std::string_view entry) {
  const std::string_view digits = trim(entry);
  uint32_t gid = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), gid);
  // from_chars stops quietly at the first character it cannot use, so the end is compared too:
  // "12x" is refused, as are a sign and a number above 32 bits.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
    throw TiledError("Invalid gid: " + std::string(entry));
  }
  return gid;
}

// Lowest byte first, the order toRows reads: 258 becomes 2, 1, 0, 0.
void appendLittleEndian(std::vector<uint8_t>& bytes, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
}

std::vector<uint8_t> csvToBytes(std::string_view text) {
  std::vector<uint8_t> bytes;
  // Without this test an empty text would count as one invalid gid. A comma at the end of the list
  // still throws, since an empty entry follows it.
  if (trim(text).empty()) return bytes;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    appendLittleEndian(bytes, parseGid(text.substr(start, comma - start)));
    if (comma == std::string_view::npos) return bytes;
    start = comma + 1;
  }
}

// An absent encoding equals neither text and ends in the error, shown as "null".
std::vector<uint8_t> decode(std::string_view text, const std::optional<std::string>& encoding) {
  if (encoding == "base64") return Base64::decode(withoutBlanks(text));
  if (encoding == "csv") return csvToBytes(text);
  throw TiledError("Unsupported encoding: " + encoding.value_or("null"));
}

// Ties the zlib state to a scope, so it is released even when inflateAll throws. A copy would
// release the same state twice, hence the deleted operations. An object serves one inflateAll
// call, as the stream is not reset.
class InflateStream {
 public:
  InflateStream() {
    if (inflateInit(&stream_) != Z_OK) throw TiledError("Tile data does not inflate");
  }
  ~InflateStream() { inflateEnd(&stream_); }
  InflateStream(const InflateStream&) = delete;
  InflateStream& operator=(const InflateStream&) = delete;

  // One call into a buffer one byte larger than allowed: filling it means the cap is passed.
  std::vector<uint8_t> inflateAll(std::vector<uint8_t>& input, size_t maxBytes) {
    // zlib counts its buffers in unsigned int. The limit must stay below UINT_MAX because one byte
    // is added to it.
    if (input.size() > UINT_MAX || maxBytes >= UINT_MAX) {
      throw TiledError("Tile data is too large to inflate");
    }
    std::vector<uint8_t> output(maxBytes + 1);
    stream_.next_in = input.data();
    stream_.avail_in = static_cast<uInt>(input.size());
    stream_.next_out = output.data();
    stream_.avail_out = static_cast<uInt>(output.size());
    const int result = inflate(&stream_, Z_FINISH);
    // Tested before the result, since a stream may end properly on the extra byte and a full
    // buffer would otherwise be reported as a plain inflate failure.
    if (stream_.total_out > maxBytes) {
      throw TiledError("Tile data inflates beyond " + std::to_string(maxBytes) + " bytes");
    }
    // Z_FINISH asks for the whole stream at once, so any other result means it was cut short or
    // damaged.
    if (result != Z_STREAM_END) throw TiledError("Tile data does not inflate");
    output.resize(stream_.total_out);
    return output;
  }

 private:
  z_stream stream_{};
};

std::vector<uint8_t> decompress(std::vector<uint8_t> bytes,
                                const std::optional<std::string>& compression, size_t maxBytes) {
  // Without compression the bytes pass unchanged; `maxBytes` governs inflating alone.
  if (!compression) return bytes;
  if (*compression == "zlib") return InflateStream().inflateAll(bytes, maxBytes);
  if (*compression == "gzip") {
    throw TiledError("gzip is unsupported, change Tiled preferences to use zlib");
  }
  throw TiledError("Unsupported compression: " + *compression);
}

TileRows toRows(const std::vector<uint8_t>& bytes, uint32_t width) {
  if (bytes.size() % 4 != 0) {
    throw TiledError("Tile data of " + std::to_string(bytes.size()) +
                     " bytes is not a whole number of gids");
  }
  // A width of 0 is treated as 1, giving rows of one gid each.
  const size_t rowWidth = width == 0 ? 1 : width;
  TileRows rows(1);
  for (size_t i = 0; i < bytes.size(); i += 4) {
    // A row is opened only when a gid needs it, so full data leaves no empty row at the end. Ten
    // gids at width 4 give rows of 4, 4 and 2, and no data gives one empty row.
    if (rows.back().size() >= rowWidth) rows.emplace_back();
    // The bytes are widened to unsigned first; shifting a promoted int by 24 could reach its sign
    // bit.
    const uint32_t value = uint32_t{bytes[i]} | uint32_t{bytes[i + 1]} << 8 |
                           uint32_t{bytes[i + 2]} << 16 | uint32_t{bytes[i + 3]} << 24;
    rows.back().push_back(static_cast<int32_t>(value));
  }
  return rows;
}

}  // namespace

TileRows TiledUtils::stringToTileData(std::string_view text, uint32_t width,
                                      const std::optional<std::string>& encoding,
                                      const std::optional<std::string>& compression,
                                      size_t maxBytes) {
  return toRows(decompress(decode(trim(text), encoding), compression, maxBytes), width);
}

void TiledUtils::checkSize(const std::string& what, uint32_t width, uint32_t height) {
  // A side of 0 passes, and so does exactly 1024.
  if (width <= kMaxCellsPerSide && height <= kMaxCellsPerSide) return;
  const std::string cap = std::to_string(kMaxCellsPerSide);
  throw TiledError(what + " of " + std::to_string(width) + " x " + std::to_string(height) +
                   " cells is larger than " + cap + " x " + cap);
}

uint32_t TiledUtils::colorStringToUint(std::string_view text) {
  std::string digits(text);
  if (const size_t hash = digits.find('#'); hash != std::string::npos) digits.erase(hash, 1);
  uint32_t value = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  // "#ff8000" gives 0xFF8000. More than 32 bits of digits also ends here as 0.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return 0;
  return value;
}

double TiledUtils::toReal(std::string_view text) {
  std::string_view number = trim(text);
  if (number.empty()) return 0;
  // from_chars takes a minus sign but no plus, so the plus is dropped first.
  if (number.front() == '+') number.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // Trailing text such as "12px" and values beyond a double's range both give NaN.
  if (error != std::errc() || end != number.data() + number.size()) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  return value;
}

int32_t TiledUtils::toInt(std::string_view text) {
  return saturatingInt(toReal(text));
}

uint32_t TiledUtils::toUint(std::string_view text) {
  const double value = toReal(text);
  // NaN and out-of-range values are settled before the cast, which would be undefined for them. So
  // "-3" gives 0 and "7.9" gives 7.
  if (std::isnan(value) || value <= 0) return 0;
  if (value >= static_cast<double>(std::numeric_limits<uint32_t>::max())) {
    return std::numeric_limits<uint32_t>::max();
  }
  return static_cast<uint32_t>(value);
}

std::string TiledUtils::readText(const pugi::xml_node& node, const char* name) {
  // pugixml reads a missing attribute as empty text, so here absent and empty look alike, and the
  // integer readers below give 0 for both.
  return node.attribute(name).value();
}

int32_t TiledUtils::readInt(const pugi::xml_node& node, const char* name) {
  return toInt(node.attribute(name).value());
}

uint32_t TiledUtils::readUint(const pugi::xml_node& node, const char* name) {
  return toUint(node.attribute(name).value());
}

double TiledUtils::readReal(const pugi::xml_node& node, const char* name, double fallback) {
  const pugi::xml_attribute attribute = node.attribute(name);
  // The attribute itself is tested, so an empty one gives 0 and not the fallback.
  return attribute ? toReal(attribute.value()) : fallback;
}

bool TiledUtils::readVisible(const pugi::xml_node& node) {
  const pugi::xml_attribute attribute = node.attribute("visible");
  return !attribute || std::string_view(attribute.value()) != "0";
}
