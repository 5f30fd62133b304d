#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Quad.h"
#include "platform/Sprite.h"
#include "platform/TextField.h"

namespace platform {
class TouchEvent;
}

// One selectable row of a list of rooms or running games: a band with its title, highlighted
// while selected. A touch that began on the row picks it wherever it ends, so a drag of the list
// that starts on a row still picks it: the row then sends Event::TRIGGERED, bubbling.
class NetGameItem : public platform::Sprite {
 public:
  static constexpr double Width = 600;
  static constexpr double Height = 60;
  static constexpr double TitleSize = 24;

  NetGameItem(const std::string& title, int32_t id);

  // The first `most` rows of a server's list page: title and id pairs between "|"; a last title
  // without an id gets 0, an id that is not a number reads 0, an empty page or an empty last
  // title adds none. The text past them is not read.
  static std::vector<std::pair<std::string, int32_t>> PageRows(
      const std::string& text, std::size_t most = std::numeric_limits<std::size_t>::max());

  void Select();
  void deSelect();
  bool isSelected() const { return highlight_ && highlight_->visible(); }

  void dispose() override;
  const char* typeName() const override { return "NetGameItem"; }

  const int32_t idGame;
  const std::string title;

 private:
  void onTouch(platform::TouchEvent& event);

  std::shared_ptr<platform::Quad> band_;
  std::shared_ptr<platform::Quad> highlight_;
  std::shared_ptr<platform::TextField> title_;
};
