#pragma once

#include <map>
#include <string>

// The small pictures of the tutorial, about and multiplayer pages, 96 x 96 on a transparent
// ground: gold coins, a farm, a worker's tools, barracks, crossed swords and a mouse.
class PageIcons {
 public:
  static constexpr int kSize = 96;

  // Adds "pic_gold.png", "pic_farm.png", "pic_worker.png", "pic_barracks.png",
  // "pic_swords.png" and "pic_mouse.png" as PNG bytes.
  static void Draw(std::map<std::string, std::string>& pictures);
};
