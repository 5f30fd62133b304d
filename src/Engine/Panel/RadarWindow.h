#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/myPoint.h"
#include "platform/Juggler.h"
#include "platform/Sprite.h"

class QuadBatch;
class TiledFog;
class myUnit;

namespace platform {
class ImageLoader;
class Touch;
class TouchEvent;
}  // namespace platform

// The minimap window of the top bar: the map's picture with a dot for every unit the player may
// see, purple marks where something was hit since the last drawing, and the fog's black cells,
// between two halves of a frame. The lower half slides down to open the window once a drawing
// exists. A tap scrolls the game view to the tapped place; a drag moves the window.
class RadarWindow : public platform::Sprite {
 public:
  // At most this many hits are remembered between two drawings.
  static constexpr std::size_t warningCount = 10;
  // The lower frame half stands at radarDownDY + radarDownDYStart while closed, and that far
  // below the drawing's top while open.
  static constexpr double radarDownDY = 39;
  static constexpr double radarDownDYStart = 12;
  static constexpr double DrawingX = 30;
  static constexpr double DrawingY = 25;
  static constexpr double SlideSeconds = 0.5;
  static constexpr double ScrollSeconds = 0.998;
  static constexpr std::uint32_t LocalColor = 0x00FF00;
  static constexpr std::uint32_t EnemyColor = 0xFF0000;
  static constexpr std::uint32_t WarningColor = 0x9900FF;
  static constexpr double WarningSize = 6;

  // The picture of the current map, a bare file name; empty until a game names one.
  static inline std::string miniMapPath;
  // Takes a picture name from outside (a save): only "minimap_" + map name + ".png" or
  // "minimap" + map name + ".jpg", the map name of letters, digits, '_' and '-'. Anything else is
  // logged and leaves the path as it was.
  static bool SetMiniMapPath(std::string_view path);
  // The picture file of a map: "minimap_" + map name + ".png".
  static std::string MapPicture(std::string_view mapName);
  // The ".png" name a ".jpg" form stands for; any other name unchanged.
  static std::string PictureName(std::string path);

  // Remembers the unit's centre for the next drawing while fewer than `warningCount` wait.
  static void WarningRafar(const myUnit* unit, int32_t kind = 0);
  static const std::vector<myPoint>& Warnings() { return warnings_; }
  // The game ends: its hits are not shown in the next one.
  static void ClearWarnings() { warnings_.clear(); }

  // The dot colour of a side in a game type; the local side is always green.
  static std::uint32_t DotColor(int32_t side, int32_t gameType);

  // Starts loading the picture that `miniMapPath` names. The slide runs on `juggler`.
  explicit RadarWindow(platform::Juggler& juggler = platform::Juggler::main());

  // Draws the minimap anew with the units; only the list is used. Nothing while the world has no
  // map or the picture is not in.
  void Update(const std::vector<myUnit*>& units, double radius = 0,
              std::optional<myPoint> centre = std::nullopt, bool redraw = true);
  // Shown, the window is closed until the next drawing opens it.
  void ShowRadar();
  void HideRadar();

  void dispose() override;
  const char* typeName() const override { return "RadarWindow"; }

  // The current drawing, in picture pixels; null before the first one.
  const QuadBatch* drawing() const { return drawing_.get(); }
  const platform::DisplayObject& upperHalf() const { return *upper_; }
  const platform::DisplayObject& lowerHalf() const { return *lower_; }
  bool pictureLoaded() const;
  const platform::ImageLoader& loader() const { return *loader_; }
  // Redraws asked for so far.
  int32_t drawings = 0;

 private:
  static inline std::vector<myPoint> warnings_;

  void startLoading();
  void draw(const std::vector<myUnit*>& units);
  void addDot(const myUnit& unit, int32_t gameType, const TiledFog* fog);
  void addWarnings();
  void open();
  void close();
  void fitClip();
  void onTouch(platform::TouchEvent& event);
  void drag(const platform::Touch& touch);
  void tap(const platform::Touch& touch);

  platform::Juggler& juggler_;
  std::shared_ptr<platform::Sprite> upper_;
  std::shared_ptr<platform::Sprite> lower_;
  std::shared_ptr<platform::ImageLoader> loader_;
  std::shared_ptr<QuadBatch> drawing_;
  double frameWidth_ = 0;
  // Picture pixels per map pixel of the current drawing.
  double sx_ = 1;
  double sy_ = 1;
  bool moved_ = false;
};
