#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Engine/UnitHandle.h"
#include "platform/DisplayObjectContainer.h"
#include "platform/PressTracker.h"
#include "platform/Sprite.h"

class myUnit;

namespace platform {
class Image;
class TouchEvent;
}  // namespace platform

// A card of the command panel's strip, 150 x 114: the picture of a unit type, its gold and wood
// cost and its name. Used as it is, it is a worker's building card: a completed press sends a
// bubbling "triggered", which runs `callback` (the panel makes the placement ghost), and plays
// the tile sound. A press stays a press while the touch stays within the card grown by 50.
//
//   auto tile = std::make_shared<ProductionItem>(worker, MemoryManager::cFarm, onBuild);
class ProductionItem : public platform::DisplayObjectContainer {
 public:
  using Callback = std::function<void()>;
  static constexpr double MAX_DRAG_DIST = 50;
  static constexpr double Width = 150;
  static constexpr double Height = 114;
  static constexpr int32_t S_menu_cancel = 142;

  // `owner` is the selected unit the card is for, held through a handle; `callback` may be empty.
  ProductionItem(myUnit* owner, int32_t code, Callback callback);

  // "up", "down", "over" or "disabled"; empty until the first touch.
  const std::string& state() const { return _state; }
  // Any other name throws std::invalid_argument "Invalid button state: " and the name.
  void setState(const std::string& state);
  // The unit the card was made for while it lives that life and is not dead, else null.
  myUnit* owner() const;
  // What a completed touch does.
  void Press() { Click(); }
  const char* typeName() const override { return "ProductionItem"; }

  int32_t Code;
  std::shared_ptr<platform::Sprite> _contents = std::make_shared<platform::Sprite>();
  std::shared_ptr<platform::Image> _body;

 protected:
  struct Undrawn {};
  // For the kinds that must set their own fields before the body is drawn; they call build().
  ProductionItem(Undrawn, myUnit* owner, int32_t code, Callback callback);
  void build();

  virtual void CreateBody();
  virtual void CreateCosts();
  // A completed press.
  virtual void Click();
  // Interface sounds go through the command panel's sound hook.
  static void PlayTileSound(int32_t id);

  // Helpers of the drawing: a picture by texture key, a number in the numeric font.
  void addPicture(const std::string& key, double x, double y, double scale = 1);
  void addNumber(const std::string& text, double x, double y);
  void addName();

  UnitHandle ownerUnit;
  Callback _functionClick;

 private:
  void onTouch(platform::TouchEvent& event);
  void showState();

  std::string _state;
  double _scaleWhenDown = 0.9;
  double _scaleWhenOver = 1;
  double _alphaWhenDown = 1;
  double _alphaWhenDisabled = 0.5;
  bool _enabled = true;
  platform::PressTracker press_{MAX_DRAG_DIST};
};
