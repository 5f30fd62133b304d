/*
 * Writes typed values into the record as text and parses that text again at each typed read, so
 * the type is chosen by the reader, not by the writer.
 */
#include "Engine/MissionRecord.h"

#include <charconv>
#include <sstream>

#include "Engine/Numbers.h"

namespace {

std::optional<double> parseNumber(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  // The whole text has to be a number: "12" passes, while "12px", " 12", "+12" and an empty text
  // fail.
  if (error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

void MissionRecord::set(const std::string& key, double value) {
  std::ostringstream out;
  // 17 significant digits bring any finite double back unchanged; 0.1 is stored as
  // 0.10000000000000001.
  out.precision(17);
  out << value;
  values_[key] = out.str();
}

void MissionRecord::set(const std::string& key, int32_t value) {
  values_[key] = std::to_string(value);
}

void MissionRecord::set(const std::string& key, bool value) {
  values_[key] = value ? "true" : "false";
}

std::optional<std::string> MissionRecord::getText(const std::string& key) const {
  auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

int32_t MissionRecord::getInt(const std::string& key, int32_t fallback) const {
  auto text = getText(key);
  if (!text) return fallback;
  auto value = parseNumber(*text);
  return value ? saturatingInt(*value) : fallback;
}

double MissionRecord::getNumber(const std::string& key, double fallback) const {
  auto text = getText(key);
  if (!text) return fallback;
  return parseNumber(*text).value_or(fallback);
}

bool MissionRecord::getBool(const std::string& key) const {
  auto text = getText(key);
  if (!text) return false;
  // The match is exact, so "True" goes on to parseNumber, fails there and reads as false.
  if (*text == "true") return true;
  auto value = parseNumber(*text);
  return value && *value != 0;
}
