#pragma once

#include <string>

// The interface texts that buttons and labels show, by text id, in the nine interface languages.
// English is the fallback wherever a language has no text of its own.
class myMessages {
 public:
  static constexpr int MES_Multiplayer = 1;
  static constexpr int MES_Help = 2;
  static constexpr int MES_Missions = 3;
  static constexpr int MES_Options = 4;
  static constexpr int MES_Sign_in = 5;
  static constexpr int MES_Sign_out = 6;
  static constexpr int MES_Not_available = 7;
  static constexpr int MES_Sound = 8;
  static constexpr int MES_Music = 9;
  static constexpr int MES_AntiAliasing = 10;
  static constexpr int MES_Mouse_Sensitivity = 11;
  static constexpr int MES_Download_maps = 12;
  static constexpr int MES_One_columns_for_small_screens = 13;
  static constexpr int MES_Ready = 14;
  static constexpr int MES_Download = 15;
  static constexpr int MES_Back = 16;
  static constexpr int MES_Load = 17;
  static constexpr int MES_Save = 18;
  static constexpr int MES_New = 19;
  static constexpr int MES_Continue = 20;
  static constexpr int MES_Exit = 21;
  static constexpr int MES_Skirmish = 22;
  static constexpr int MES_Start = 23;
  static constexpr int MES_Difficulty = 24;
  static constexpr int MES_Campaing = 25;
  static constexpr int MES_ReloadMaps = 26;
  static constexpr int MES_MARKET = 28;
  static constexpr int MES_LimitSuperweapon = 31;
  static constexpr int MES_Get = 32;
  static constexpr int MES_Join = 33;
  static constexpr int MES_Resign = 34;
  static constexpr int MES_View = 35;
  static constexpr int MES_Create = 36;
  static constexpr int MES_Aliance = 37;
  static constexpr int MES_USSR = 38;
  static constexpr int MES_ShowAgain = 39;
  static constexpr int MES_AutomaticSigIN = 40;
  static constexpr int MES_OK = 41;
  static constexpr int MES_SKIRMIS_USSR = 42;
  static constexpr int MES_Sandbox = 43;
  static constexpr int MES_Steam = 44;
  static constexpr int MES_PlayWithNON = 45;
  static constexpr int MES_Share = 46;
  static constexpr int MES_WELCOME = 47;
  static constexpr int MES_Research = 48;
  static constexpr int MES_DisableAdditionalVoices = 49;
  static constexpr int MES_VerticalPanel = 50;
  // A prefix for a number; it ends with a blank.
  static constexpr int MES_UserCount = 51;
  static constexpr int MES_Next = 52;
  static constexpr int MES_GetForAds = 53;
  static constexpr int MES_NoSeeAdstLessRelevant = 54;
  static constexpr int MES_YesContinueToSeeRelevantADS = 56;
  static constexpr int MES_Tournament = 57;
  static constexpr int MES_ONLINE = 58;
  static constexpr int MES_About = 59;

  // The text of `id` in the language `myOptions::Language` names at this moment, else its English
  // text; "Unknown" for an id without a text.
  static std::string GetString(int id);
};
