#pragma once

#include <filesystem>
#include <string>
#include <vector>

// One row of the texture-key table: a constant name and the key derived from its place in the list.
struct KeyRow {
  std::string name;
  std::string value;
  int number = 0;
  int atlas = 0;
  bool sequence = false;
};

// The ordered list of texture-key names, with every key worked out from it: the number counts up
// from 2 row by row (a "Damage" row repeats the number before it), then "a", then the digits the
// name ends with (at least three, zero-padded, "000" without digits); a sequence (a name ending in
// "_") stops after the "a".
class KeyTable {
 public:
  // Reads the list; throws std::runtime_error on a malformed line.
  static KeyTable load(const std::filesystem::path& file);
  static KeyTable fromLines(const std::vector<std::string>& lines);

  const std::vector<KeyRow>& rows() const { return rows_; }

 private:
  void add(const std::string& name, int atlas);

  std::vector<KeyRow> rows_;
};
