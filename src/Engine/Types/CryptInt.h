#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// An amount kept as four parts whose sum is the value, so that the number itself never sits in
// one place in memory. Every change lands in `c`.
class CryptInt {
 public:
  explicit CryptInt(int32_t value = 0);

  // `c` and `d` take the value between them; `a` and `b` keep theirs.
  void SetValue(int32_t value);
  void Increment(int32_t value);
  void Decrement(int32_t value);
  int32_t GetValue() const;

  // "a,b,c,d": `a` and `c` in lower-case hexadecimal, `b` and `d` in decimal.
  std::string GetXML() const;
  // Takes any split of the value among the parts; a text without exactly four fields changes
  // nothing.
  void SetXML(std::string_view text);

 private:
  int32_t a = 0;
  double b = 0;
  int32_t c = 0;
  double d = 0;
};
