#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/DisplayObjectContainer.h"
#include "platform/Radio.h"
#include "platform/TextField.h"
#include "platform/ToggleGroup.h"

// Helpers the dialogs build their labels and radio buttons with.
class myControlsOption {
 public:
  using DisposalList = std::vector<std::shared_ptr<platform::DisplayObject>>;

  static constexpr std::uint32_t cDefColor = 0xFFFFFF;
  // Where a radio's label stands from the radio's point.
  static constexpr double labelDx = 70;
  static constexpr double labelDy = 10;

  // A white, left-aligned, untouchable label at (x, y); its width follows the number of
  // letters (letters x (size + 5)), `width` is not used.
  static std::shared_ptr<platform::TextField> AddLabel(platform::DisplayObjectContainer& container,
                                                       double x, double y, double width,
                                                       double height, const std::string& text,
                                                       double size = 24);
  // A skinned radio at (x - 10, y - 10) with its label beside it, joined to `group` when
  // given. With a list, the label and then the radio are appended to it.
  static std::shared_ptr<platform::Radio> AddRadio(DisposalList* disposal,
                                                   platform::DisplayObjectContainer& container,
                                                   double x, double y, const std::string& text,
                                                   platform::ToggleGroup* group,
                                                   bool enabled = true, double size = 24);
  // The radio's four looks: off, on while pressed, on when selected, off when selected and
  // pressed.
  static void radioInitializer(platform::Radio& radio);
};
