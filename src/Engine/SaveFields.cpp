/*
 * Writes values as XML attribute text and reads them back through pugixml. The writers build on
 * one another, from Real through Point and Points to Path, and the readers mirror them. Numbers go
 * through one strict parse, and lists and triples are accepted whole or not at all. A missing
 * attribute is silent, while one that is present but malformed is logged; both give false or
 * nullopt, so callers keep their old value.
 */
#include "Engine/SaveFields.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include <pugixml.hpp>

#include "Engine/Numbers.h"
#include "Engine/WARWorld.h"
#include "platform/Log.h"

namespace SaveFields {

namespace {

// "nan" and "inf" read as numbers but are no place or amount of a saved game.
template <class Number>
bool parse(std::string_view text, Number& out) {
  // The whole text must be used up: "12x" stops at the x and fails, as does "3.5" for an integer.
  // A value out of range comes back as an error.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

void logBad(const pugi::xml_node& element, const char* name, std::string_view value) {
  platform::Log::warning(std::string("saved ") + element.name() + ": " + name + " '" +
                         std::string(value) + "' does not read, ignored");
}

template <class Number>
bool readNumber(const pugi::xml_node& element, const char* name, Number& out) {
  const pugi::xml_attribute attribute = element.attribute(name);
  if (!attribute) return false;
  // Parsed into a local first, because from_chars would already have stored 12 in the caller's
  // field before "12x" is refused.
  Number value{};
  if (!parse(attribute.value(), value)) {
    logBad(element, name, attribute.value());
    return false;
  }
  out = value;
  return true;
}

std::optional<myPoint> parsePoint(std::string_view text) {
  // Splits at the first blank only, so "3 4 5" leaves "4 5" as y and is refused.
  const std::size_t blank = text.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  myPoint point;
  if (!parse(text.substr(0, blank), point.x) || !parse(text.substr(blank + 1), point.y))
    return std::nullopt;
  return point;
}

}  // namespace

std::string Field(std::string_view name, std::string_view value) {
  std::string text = " ";
  text += name;
  text += "='";
  // Goes in unescaped, so the value must not contain an apostrophe, an ampersand or a less-than
  // sign.
  text += value;
  return text + "'";
}

std::string Field(std::string_view name, int64_t value) {
  return Field(name, std::to_string(value));
}

std::string Real(double value) {
  // The shortest text of a double takes at most 24 characters, so 32 is enough and the error code
  // need not be checked.
  std::array<char, 32> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  return std::string(digits.data(), end);
}

std::string Point(const myPoint& point) {
  return Real(point.x) + " " + Real(point.y);
}

std::string Points(const std::vector<myPoint>& points) {
  std::string text;
  for (const myPoint& point : points) {
    // No separator leads or trails. An empty list gives an empty text, which ReadPoints turns back
    // into an empty list rather than nullopt.
    if (!text.empty()) text += ";";
    text += Point(point);
  }
  return text;
}

std::string Path(const std::vector<Node>& path) {
  std::vector<myPoint> points;
  for (const Node& node : path) points.emplace_back(node.x, node.y);
  return Points(points);
}

std::string Triple(const std::array<int32_t, 3>& numbers) {
  return std::to_string(numbers[0]) + " " + std::to_string(numbers[1]) + " " +
         std::to_string(numbers[2]);
}

bool Read(const pugi::xml_node& element, const char* name, int32_t& out) {
  return readNumber(element, name, out);
}

bool Read(const pugi::xml_node& element, const char* name, double& out) {
  return readNumber(element, name, out);
}

bool Read(const pugi::xml_node& element, const char* name, bool& out) {
  // Read as a whole number: 0 is false, any other is true, and the word "true" does not read.
  int32_t value = 0;
  if (!readNumber(element, name, value)) return false;
  out = value != 0;
  return true;
}

std::optional<std::array<int32_t, 3>> ReadTriple(const pugi::xml_node& element, const char* name) {
  const pugi::xml_attribute attribute = element.attribute(name);
  if (!attribute) return std::nullopt;
  std::array<int32_t, 3> numbers{};
  std::string_view text = attribute.value();
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    // The last number takes all the remaining text, so a fourth number makes its parse fail
    // instead of being dropped.
    const std::size_t blank = i + 1 < numbers.size() ? text.find(' ') : text.size();
    if (blank == std::string_view::npos || !parse(text.substr(0, blank), numbers[i])) {
      logBad(element, name, attribute.value());
      return std::nullopt;
    }
    // After the last number blank equals the text's size, and substr throws when it starts beyond
    // the end; the min prevents that.
    text = text.substr(std::min(blank + 1, text.size()));
  }
  return numbers;
}

std::optional<myPoint> ReadPoint(const pugi::xml_node& element, const char* name) {
  const pugi::xml_attribute attribute = element.attribute(name);
  if (!attribute) return std::nullopt;
  std::optional<myPoint> point = parsePoint(attribute.value());
  if (!point) logBad(element, name, attribute.value());
  return point;
}

std::optional<std::vector<myPoint>> ReadPoints(const pugi::xml_node& element, const char* name) {
  const pugi::xml_attribute attribute = element.attribute(name);
  if (!attribute) return std::nullopt;
  std::vector<myPoint> points;
  std::string_view text = attribute.value();
  // "1 2;3 4" yields (1, 2), then (3, 4). A closing ";" leaves nothing to read and is accepted,
  // but an empty piece between two separators refuses the whole list.
  while (!text.empty()) {
    const std::size_t end = text.find(';');
    const std::optional<myPoint> point = parsePoint(text.substr(0, end));
    if (!point) {
      logBad(element, name, attribute.value());
      return std::nullopt;
    }
    points.push_back(*point);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return points;
}

std::optional<std::vector<Node>> ReadPath(const pugi::xml_node& element, const char* name) {
  const std::optional<std::vector<myPoint>> points = ReadPoints(element, name);
  if (!points) return std::nullopt;
  std::vector<Node> path;
  // Waypoints are read as reals because Real may write 100000 as "1e+05", which an integer parse
  // would refuse.
  for (const myPoint& point : *points)
    path.emplace_back(saturatingInt(point.x), saturatingInt(point.y));
  return path;
}

std::optional<myUnit*> ReadUnit(const WARWorld* world, const pugi::xml_node& element,
                                const char* name) {
  int32_t index = 0;
  // Two kinds of nothing: nullopt means no readable index was saved, while a contained null is an
  // answer the caller can take over.
  if (!readNumber(element, name, index)) return std::nullopt;
  return world ? world->GetUnitIndex(index) : nullptr;
}

}  // namespace SaveFields
