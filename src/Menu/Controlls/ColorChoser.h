#pragma once

#include <memory>
#include <vector>

#include "platform/Radio.h"
#include "platform/Sprite.h"
#include "platform/ToggleGroup.h"

// Four colour radios (blue, red, green, yellow) for one side, bound to that side's colorID
// setting. It builds itself when it reaches a stage; the settings are not saved here.
class ColorChoser : public platform::Sprite {
 public:
  static constexpr int Colors = 4;

  explicit ColorChoser(int idCmd, bool vertical = true);
  ~ColorChoser() override;

  // Null before the chooser is on a stage.
  platform::ToggleGroup* group() const { return built_ ? group_.get() : nullptr; }
  platform::Radio* radio(int index) const;

  const char* typeName() const override { return "ColorChoser"; }

 private:
  void build();
  void addColor(int index, std::uint32_t rgb);
  void preselect();
  void onChange();
  // The setting of this side, or null for a side other than 1 to 4.
  int* setting() const;

  int idCmd;
  bool vertical;
  bool built_ = false;
  bool preselected_ = false;
  std::unique_ptr<platform::ToggleGroup> group_ = std::make_unique<platform::ToggleGroup>();
  std::vector<std::shared_ptr<platform::Radio>> radios_;
};
