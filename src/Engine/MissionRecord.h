#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// The named values that describe one mission: map name, game type, start resources and the
// rest. Values are kept as the text they came in (catalogue attributes, server fields, saves)
// and read as the type each key has; a missing or unreadable value reads as its default.
class MissionRecord {
 public:
  bool has(const std::string& key) const { return values_.count(key) != 0; }
  void set(const std::string& key, std::string value) { values_[key] = std::move(value); }
  void set(const std::string& key, const char* value) { values_[key] = value; }
  void set(const std::string& key, double value);
  void set(const std::string& key, int32_t value);
  void set(const std::string& key, bool value);
  void erase(const std::string& key) { values_.erase(key); }

  std::optional<std::string> getText(const std::string& key) const;
  // Cut towards zero and saturated, so "1e12" or "2.9" become 32-bit values without wrapping.
  int32_t getInt(const std::string& key, int32_t fallback = 0) const;
  double getNumber(const std::string& key, double fallback = 0) const;
  // "true" and any non-zero number are true.
  bool getBool(const std::string& key) const;

 private:
  std::map<std::string, std::string> values_;
};
