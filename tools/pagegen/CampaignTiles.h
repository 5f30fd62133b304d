#pragma once

#include <map>
#include <string>

// The campaign window's two tiles, 200 x 210: a Human banner in blue and gold with a sword on a
// shield, a Necromant banner in purple and green with a skull over crossed bones.
class CampaignTiles {
 public:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 210;

  // Adds "ic_humside.png" and "ic_necrside.png" as PNG bytes.
  static void Draw(std::map<std::string, std::string>& pictures);
};
