/*
 * Keeps a tween target's properties in a map that tweens read and write and the test inspects
 * directly.
 */
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/Tweenable.h"

// A tween target with named numbers; names it was not given are properties it lacks.
class FakeTweenable : public platform::Tweenable {
 public:
  FakeTweenable(std::initializer_list<std::pair<const std::string, double>> values)
      : values_(values) {}

  // The name must already be held, since the lookup is not checked.
  double operator[](std::string_view name) const { return values_.find(name)->second; }
  void set(const std::string& name, double value) { values_[name] = value; }

  bool getTweenProperty(std::string_view name, double& value) const override {
    auto found = values_.find(name);
    if (found == values_.end()) return false;
    value = found->second;
    return true;
  }
  // An unknown name is refused rather than added, unlike in `set`.
  bool setTweenProperty(std::string_view name, double value) override {
    auto found = values_.find(name);
    if (found == values_.end()) return false;
    found->second = value;
    return true;
  }

 private:
  // The transparent comparison lets a string_view be looked up without building a string.
  std::map<std::string, double, std::less<>> values_;
};
