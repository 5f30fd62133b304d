#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

// The game's settings: the user settings kept in "options.xml" (a cache copy in the game folder
// and a documents copy), the built-in constants other parts look up, the screen metrics and the
// campaign progress. Everything is static.
class myOptions {
 public:
  struct MusicTrack {
    std::string name;
  };

  // Stored in "options.xml".
  static int SoundVolume;
  static int MusicVolume;
  static int Mission;
  // One of "en", "ru", "de", "ch", "kr", "es", "pt", "fr", "uk".
  static std::string Language;
  static int mapVer;
  // The program's data version; a file holding another one makes content be fetched again.
  static constexpr int progVer = 4;
  static int SigIN;
  static int AntiAliasing;
  static bool ShowAgainSigin;
  static bool Vertical;
  // Bit 1: open the welcome window; bit 2: sign in to the game services.
  static int Hello;
  static int decelerationRate;
  static bool showStats;
  static int ratedBox;
  static int DisableAdditionalVoices;
  // Keep the settings in the cache copy only (the documents folder was refused).
  static bool SaveToCashe;
  // The advertising consent and the kind of account service; their services read them as
  // `myAdMob::targetFlag` and `Social::TypeSocial`.
  static int AdTargetFlag;
  static std::string TypeSignIn;

  // Run values, not stored.
  static bool NeedReload;
  static bool needReloadMap;
  static std::string MultipleerURL;
  static std::string debugIp;
  static int multiplayerPort;
  static int multiplayerVersion;
  static int clientVersion;
  static int clientType;
  static std::string KalmoraURL;
  static std::string KalmoraStatURL;
  // The video site whose links in the service's pages open in the system browser: a name that
  // marks its addresses and the base address a watch link is built on.
  static std::string VideoSiteName;
  static std::string VideoSiteURL;
  static inline const std::string ZNTFolder = "/Brevorn/";
  static inline const std::string OUTFolder = "Brevorn";
  static std::vector<MusicTrack> muzlo;
  static int colorID1, colorID2, colorID3, colorID4;
  static double maxScale, minScale;
  static int DoubleSpeedMax;
  static int radarLatency;
  static bool ClassicalControl;
  static bool ClassicalInterface;
  static bool ShowTrainingMessage;
  static int MenuColumnTwo;
  // Empty when no tournament waits.
  static std::string idTournament;
  static int Width, Height;
  static int stageWidth, stageHeight;
  static double screenDPI, screenResolutionX, screenResolutionY;
  static double deviceSize;

  // Reads the cache copy, else the documents copy, then lets the player account restore its copy
  // without lowering the campaign pointers.
  static void ReadOptions();
  // Takes the settings from the text of one settings element; false when it is absent or is not
  // well-formed XML (then nothing is taken).
  static bool ReadData(const std::optional<std::string>& text);
  // Writes the documents copy (unless `SaveToCashe`) and the cache copy; false when the cache
  // copy could not be written.
  static bool SaveOptions();
  // "options.xml" in the folder of the game in the documents folder.
  static std::filesystem::path DocumentsOptionsPath();
  // Writes the documents copy. When the documents folder refuses the write, the settings are
  // kept in the cache copy only from then on (`SaveToCashe`) and saved there again.
  static bool SaveDocumentsCopy(const std::string& text);
  // Reads the documents copy into the settings when it exists.
  static bool RestoreDocumentsCopy();
  // Reads the settings again and hands the volumes to the sound service.
  static void ApplyVolume();
  static void DeleteLog();
  // Adds one line to the debug log "info.log".
  static void Write2Log(const std::string& message);

  // The mission of the active campaign being played or last chosen.
  static int currentMission();
  // Sets the active campaign's pointer, raising its highest unlocked mission when lower.
  static void SetcurrentMission(int index);
  // The highest unlocked mission of the active campaign.
  static int currentMissionProgress();
  // Unlocks the next mission when the one at the highest unlocked index was played.
  static void IncremetnCurrentMission();
  // The campaign difficulty offset, between -8 and 0.
  static int userLevel();
  static void setUserLevel(int level);

  // Every member back to its default; also run once at program load.
  static void ResetDefaults();

 private:
  static constexpr int kSlots = 3;
  static int activeSlot();
  static std::string OptionsLine();
  static void ReadCampaign(const pugi::xml_node& node);

  static int userLevel_;
  static int pointers_[kSlots];
  static int maxima_[kSlots];
};
