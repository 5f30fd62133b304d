/*
 * Draws the minimap between two mirrored frame halves and turns touches into window moves or view
 * scrolls. The constructor checks the static picture name and starts loading; each Update after
 * that rebuilds the whole drawing as one batch. The scale stored by a drawing is used again by tap
 * to get from picture back to map. Hits gathered through WarningRafar are static, so they can
 * arrive without a window and wait until a drawing uses them up. The lower half's y is both the
 * measure of how far the window is open and the edge of its clip.
 */
#include "Engine/Panel/RadarWindow.h"

#include "Engine/Ground.h"
#include "Engine/MapName.h"
#include "Engine/QuadBatch.h"
#include "Engine/WARWorld.h"
#include "Engine/WarFog/TiledFog.h"
#include "Engine/myGameType.h"
#include "Engine/myUnit.h"
#include "framework/Files/FileManager.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"
#include "platform/Image.h"
#include "platform/ImageLoader.h"
#include "platform/Log.h"
#include "platform/TouchEvent.h"
#include "platform/Transitions.h"

namespace {

constexpr int32_t kLocalSide = 1;
constexpr std::string_view kPrefix = "minimap";
constexpr std::string_view kPngPrefix = "minimap_";
constexpr std::string_view kPng = ".png";
constexpr std::string_view kJpg = ".jpg";
// A dot side above this is too long for the picture.
constexpr double kLongestSide = 10;
constexpr double kFlatSide = 2;
// Dots are drawn a little smaller than the unit's body.
constexpr double kDotShrink = 1.2;

// The colours of the sides 2 to 6 where every side is watched.
constexpr std::uint32_t kWatchedColors[] = {0xFF0000, 0x00F0F0, 0xF1D012, 0xF0F0F0, 0x0FF7FF};
// For sides outside 2 to 6.
constexpr std::uint32_t kOtherWatchedColor = 0xFFC0FF;

// The map name inside a picture name of the form prefix + name + suffix, when it is one.
std::optional<std::string_view> mapNameIn(std::string_view path, std::string_view prefix,
                                          std::string_view suffix) {
  // The length check comes first so that the subtraction below cannot wrap around.
  if (path.size() < prefix.size() + suffix.size() || !path.starts_with(prefix) ||
      !path.ends_with(suffix))
    return std::nullopt;
  std::string_view name = path.substr(prefix.size(), path.size() - prefix.size() - suffix.size());
  if (!MapName::IsSafe(name)) return std::nullopt;
  // The view points into the caller's text and is valid only as long as that text is unchanged.
  return name;
}

// The line a refused name leaves in the log, on one line whatever it holds.
std::string printable(std::string_view text) {
  // Cut to 80 characters; control characters such as a newline become '?'. The cast keeps bytes
  // from 0x80 up from counting as negative and being replaced too.
  std::string shown(text.substr(0, 80));
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return shown;
}

// The frame picture and its mirror beside it, so that the picture is the left half.
std::shared_ptr<platform::Sprite> makeFrameHalf(const platform::Texture& texture) {
  auto half = std::make_shared<platform::Sprite>();
  half->addChild(std::make_shared<platform::Image>(texture));
  auto mirror = half->addChild(std::make_shared<platform::Image>(texture));
  // A negative scale draws leftward from x: with a picture 100 wide, the mirror starts at 200 and
  // covers 200 back to 100.
  mirror->setScaleX(-1);
  mirror->setX(2 * texture.width());
  return half;
}

// w and h are half the dot's sides; a long body becomes a flat bar.
void limitDot(double& w, double& h) {
  // The order matters. 4 by 15 becomes 4 by 4, and 15 by 4 the same. With 12 by 15, h becomes 12,
  // w stays 12, and the last line flattens h to 2.
  if (h > kLongestSide) h = w;
  if (w > kLongestSide) w = h;
  if (h > kLongestSide) h = kFlatSide;
}

}  // namespace

bool RadarWindow::SetMiniMapPath(std::string_view path) {
  if (!mapNameIn(path, kPngPrefix, kPng) && !mapNameIn(path, kPrefix, kJpg)) {
    platform::Log::warning("Minimap picture refused (\"minimap_<map>.png\" only): \"" +
                           printable(path) + "\"");
    return false;
  }
  // Stored as given; a ".jpg" form is turned into the ".png" name only when a window starts
  // loading.
  miniMapPath = path;
  return true;
}

std::string RadarWindow::MapPicture(std::string_view mapName) {
  return std::string(kPngPrefix).append(mapName).append(kPng);
}

std::string RadarWindow::PictureName(std::string path) {
  // "minimapforest.jpg" becomes "minimapforest.png" and then "minimap_forest.png". A name that
  // already has "minimap_" changes only its ending.
  const std::size_t jpg = path.find(kJpg);
  if (jpg == std::string::npos || jpg == 0) return path;
  path.replace(jpg, kJpg.size(), kPng);
  if (path.find(kPngPrefix) != std::string::npos) return path;
  if (const std::size_t at = path.find(kPrefix); at != std::string::npos)
    path.replace(at, kPrefix.size(), kPngPrefix);
  return path;
}

void RadarWindow::WarningRafar(const myUnit* unit, int32_t) {
  // Once the list is full, further hits are dropped until a drawing or ClearWarnings empties it.
  // The point is stored, not the unit, so the unit may be gone by then.
  if (unit && warnings_.size() < warningCount) warnings_.push_back(unit->GetCenterPoint());
}

std::uint32_t RadarWindow::DotColor(int32_t side, int32_t gameType) {
  if (side == kLocalSide) return LocalColor;
  // Outside the two watching game types every other side shares one enemy colour.
  if (gameType != myGameType::GAME_MULTIPLEERVIEW && gameType != myGameType::GAME_REPLAY)
    return EnemyColor;
  // Side 2 is slot 0 and side 6 slot 4; side 7 falls outside and takes the other colour. The
  // 64-bit type keeps the subtraction from overflowing for very low sides.
  const int64_t slot = int64_t{side} - 2;
  return slot >= 0 && slot < static_cast<int64_t>(std::size(kWatchedColors)) ? kWatchedColors[slot]
                                                                             : kOtherWatchedColor;
}

RadarWindow::RadarWindow(platform::Juggler& juggler)
    : juggler_(juggler), loader_(std::make_shared<platform::ImageLoader>()) {
  const platform::Texture frame = myAtlases::getTexture(myTranslator::dialogsmnmap);
  frameWidth_ = 2 * frame.width();
  upper_ = makeFrameHalf(frame);
  lower_ = makeFrameHalf(frame);
  lower_->setScaleY(-1);
  addChild(upper_);
  addChild(lower_);
  // Needs lower_ and frameWidth_, which it uses to place the half and set the clip.
  close();
  startLoading();
  addEventListener(
      platform::TouchEvent::TOUCH,
      [this](platform::Event& e) { onTouch(static_cast<platform::TouchEvent&>(e)); }, this);
}

// The ".jpg" form an older save names is written back as the picture's real name, so the next
// save carries that one.
void RadarWindow::startLoading() {
  if (miniMapPath.empty()) return;
  miniMapPath = PictureName(miniMapPath);
  // Checked here again because miniMapPath is public and can be set without SetMiniMapPath. `name`
  // points into it, so the path must not change before the lookup below.
  const auto name = mapNameIn(miniMapPath, kPngPrefix, kPng);
  if (!name) {
    platform::Log::warning("Minimap picture refused: \"" + printable(miniMapPath) + "\"");
    return;
  }
  const std::shared_ptr<MissionRecord>& record = WARWorld::optionsMap();
  // Without a mission record the picture is looked for in the regular maps folder.
  const bool custom = record && record->getBool("custom");
  const auto folder = custom ? FileManager::GetCustomMapsDir() : FileManager::GetMapsDir();
  if (const auto path = MapName::PathIn(folder, *name, kPng, kPngPrefix))
    loader_->setSource(path->string());
}

bool RadarWindow::pictureLoaded() const {
  return loader_->isLoaded();
}

void RadarWindow::Update(const std::vector<myUnit*>& units, double, std::optional<myPoint>, bool) {
  // Counts requests, including those that end without a drawing.
  ++drawings;
  draw(units);
}

void RadarWindow::draw(const std::vector<myUnit*>& units) {
  WARWorld* world = WARWorld::getInstance();
  const Ground* ground = world ? world->ground() : nullptr;
  // right and down are divisors below, so both must be positive. Leaving here keeps the previous
  // drawing and the waiting hits.
  if (!ground || ground->right <= 0 || ground->down <= 0 || !pictureLoaded()) return;
  if (drawing_) drawing_->removeFromParent(true);
  drawing_ = std::make_shared<QuadBatch>();
  const platform::Texture& picture = loader_->texture();
  drawing_->addImage(picture, 0, 0);
  // A picture 200 wide for a map 4000 wide gives 0.05. The dots and marks below depend on this
  // scale, so it is set before them.
  sx_ = picture.width() / ground->right;
  sy_ = picture.height() / ground->down;
  const int32_t gameType = WARWorld::GameType();
  const TiledFog* fog = world->warFog();
  for (const myUnit* unit : units)
    if (unit && unit->VisibleForRadar && !unit->Dead()) addDot(*unit, gameType, fog);
  addWarnings();
  // Added after the dots and marks, so that the fog's cells lie over them.
  if (fog) fog->DrawFogOnRadar(drawing_.get());
  drawing_->setPosition(DrawingX, DrawingY);
  // Directly beneath the lower half, which therefore covers the drawing's edge as it slides.
  addChildAt(drawing_, getChildIndex(lower_.get()));
  open();
  // Only a finished drawing uses up the hits; those that arrive while the picture loads wait for
  // it.
  warnings_.clear();
}

void RadarWindow::addDot(const myUnit& unit, int32_t gameType, const TiledFog* fog) {
  const myPoint centre = unit.GetCenterPoint();
  const double x = centre.x * sx_, y = centre.y * sy_;
  // Centres on or beyond the map's left or top edge get no dot.
  if (x <= 0 || y <= 0) return;
  if (fog && fog->HidesUnit(unit)) return;
  // Half sides: a _DDX of 60 at scale 0.05 gives 3 / 1.2 = 2.5, so the dot is 5 wide.
  double w = unit._DDX * sx_ / kDotShrink, h = unit._DDY * sy_ / kDotShrink;
  limitDot(w, h);
  drawing_->addRect(x, y, 2 * w, 2 * h, DotColor(unit.IdCommand, gameType));
}

void RadarWindow::addWarnings() {
  // Half the size is taken off to centre the mark: a hit at 100 covers 97 to 103.
  for (const myPoint& hit : warnings_)
    drawing_->addRect(hit.x * sx_ - WarningSize / 2, hit.y * sy_ - WarningSize / 2, WarningSize,
                      WarningSize, WarningColor);
}

// A drawing taller than the opening slides the lower half down to it; the drawing shows once
// the half has arrived.
void RadarWindow::open() {
  // A drawing 200 high puts the half at 239, while closed it stands at 51. If it is already that
  // low, nothing slides and the drawing stays visible.
  const double openY = drawing_->localBounds().height + radarDownDY;
  if (lower_->y() >= openY) return;
  drawing_->setVisible(false);
  // A drawing that comes during a slide starts a new one from where the half now stands.
  juggler_.removeTweens(lower_.get());
  juggler_.tween(lower_.get(), SlideSeconds,
                 {.properties = {{"y", openY}},
                  .transition = platform::Transitions::EASE_OUT_BOUNCE,
                  .onUpdate =
                      [this, life = watch()] {
                        // The clip has to follow the half on each step, or the part that slides
                        // down would stay cut off.
                        if (!life.expired()) fitClip();
                      },
                  .onComplete =
                      [this, life = watch()] {
                        if (life.expired()) return;
                        fitClip();
                        if (drawing_) drawing_->setVisible(true);
                      }});
}

void RadarWindow::close() {
  // A slide still running would pull the half open again.
  juggler_.removeTweens(lower_.get());
  lower_->setY(radarDownDY + radarDownDYStart);
  fitClip();
}

// The two halves overlap; the window ends at the lower half's edge.
void RadarWindow::fitClip() {
  setClipRect(platform::Rectangle{0, 0, frameWidth_, lower_->y()});
}

void RadarWindow::ShowRadar() {
  setVisible(true);
  // The old drawing stays hidden; the next Update replaces it and opens the window.
  if (drawing_) drawing_->setVisible(false);
  close();
}

void RadarWindow::HideRadar() {
  setVisible(false);
  close();
}

void RadarWindow::onTouch(platform::TouchEvent& event) {
  const platform::Touch* touch = event.getTouch(this);
  if (!touch) return;
  switch (touch->phase()) {
    case platform::TouchPhase::Began:
      moved_ = false;
      break;
    case platform::TouchPhase::Moved:
      moved_ = true;
      drag(*touch);
      break;
    case platform::TouchPhase::Ended:
      // The end of a drag must not scroll the view as well.
      if (!moved_) tap(*touch);
      break;
    default:
      break;
  }
}

// The window follows the finger at the game view's scale.
void RadarWindow::drag(const platform::Touch& touch) {
  const platform::Point movement = touch.getMovement(nullptr);
  const WARWorld* world = WARWorld::getInstance();
  // A missing world or a scale of 0 counts as 1, which avoids dividing by 0. A movement of 30 at
  // scale 1.5 shifts the window by 20.
  const double kx = world && world->scaleX() != 0 ? world->scaleX() : 1;
  const double ky = world && world->scaleY() != 0 ? world->scaleY() : 1;
  setPosition(x() + movement.x / kx, y() + movement.y / ky);
}

void RadarWindow::tap(const platform::Touch& touch) {
  WARWorld* world = WARWorld::getInstance();
  // Before the first drawing there is no picture to locate the touch in.
  if (!world || !drawing_) return;
  // Measured in the drawing's own space, so the window's position and the drawing's offset play no
  // part.
  const platform::Point at = touch.getLocation(drawing_.get());
  const double k = world->scaleX();
  // Dividing by the scale gives map pixels, k turns them into view pixels, and half the view
  // centres the place. A tap at 50 with scale 0.05, k 1.5 and a view 800 wide: 1000, 1500, then
  // 1100.
  world->scrollToPosition(at.x / sx_ * k - world->viewWidth() / 2,
                          at.y / sy_ * k - world->viewHeight() / 2, ScrollSeconds);
  world->UpdateScroll();
}

void RadarWindow::dispose() {
  // Listeners and the slide go first, since both call back into this window and its halves; the
  // base class is disposed last.
  removeEventListenersOf(this);
  juggler_.removeTweens(lower_.get());
  upper_->removeFromParent(true);
  lower_->removeFromParent(true);
  loader_->dispose();
  Sprite::dispose();
}
