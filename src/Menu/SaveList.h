#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/ScrollContainer.h"

// The saved games of the game folder as a scrolling column of buttons, each captioned with its
// file name; pressing one hands that name on.
class SaveList : public platform::ScrollContainer {
 public:
  static constexpr double Width = 480;
  static constexpr double Height = 640;
  static constexpr double Step = 5;

  explicit SaveList(std::function<void(const std::string&)> chosen);

  const std::vector<std::shared_ptr<platform::Button>>& entries() const { return entries_; }
  const char* typeName() const override { return "SaveList"; }

 private:
  std::vector<std::shared_ptr<platform::Button>> entries_;
};
