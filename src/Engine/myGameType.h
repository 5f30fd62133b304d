#pragma once

#include <cstdint>

// The game type of a mission: which opponents it gets, how it ends, whether it plays online.
class myGameType {
 public:
  static constexpr int32_t GAME_NO = -1;
  static constexpr int32_t GAME_ADDSURPRIZEONLY = -11;
  static constexpr int32_t GAME_SIMPLEAI_IDC2 = 1;
  static constexpr int32_t GAME_DEFENCE = 2;
  static constexpr int32_t GAME_DEFENCE_IDC25 = 2;
  static constexpr int32_t GAME_SKIRMISH1_IDC4 = 3;
  static constexpr int32_t GAME_SKIRMISH1_IDC2 = 4;
  static constexpr int32_t GAME_TANK = 5;
  static constexpr int32_t GAME_ALLSURPRIZE = 6;
  static constexpr int32_t GAME_SKIRMISH1_IDC3 = 7;
  static constexpr int32_t GAME_MULTIPLEER = 9;
  static constexpr int32_t GAME_SIMPLEAI2_IDC23 = 11;
  static constexpr int32_t GAME_SIMPLEAI2_IDC25 = 12;
  static constexpr int32_t GAME_SIMPLEAI_IDC5 = 13;
  static constexpr int32_t GAME_DEFENCE1 = 22;
  static constexpr int32_t GAME_SKIRMISH2_IDC25 = 44;
  // The main menu's demo game.
  static constexpr int32_t GAME_MENUAI = 66;
  // Watching a running network game.
  static constexpr int32_t GAME_MULTIPLEERVIEW = 99;
  static constexpr int32_t GAME_REPLAY = 100;
  static constexpr int32_t GAME_SIMPLEAIRUS_IDC5 = 111;
  static constexpr int32_t GAME_AIRDEFENCE = 222;
};
