#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "framework/Sound/SoundIds.h"

// Where every effect id's file lies and which ids form the groups.
class SoundTable {
 public:
  static constexpr int32_t EffectCount = 183;
  static constexpr std::size_t GroupCount = 37;
  // Ids above this are groups (or nothing).
  static constexpr int32_t FirstGroup = 1001;

  struct Group {
    int32_t id;
    // Members are consecutive ids from here.
    int32_t first;
    int32_t variants;
  };

  // The effect's path under the sounds folder; empty for an id that names no file.
  static std::string_view File(int32_t id);
  static const std::array<Group, GroupCount>& Groups();
  // Null for an id that is not a group.
  static const Group* FindGroup(int32_t id);
};
