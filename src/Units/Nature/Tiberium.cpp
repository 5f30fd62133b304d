/*
 * Adds looks and shaking to the growing store. A stroke takes a stage through the base class and
 * then, by the stock left, either shakes the tree or sets its look by the striker's kind. Do
 * serves two orders: BUILD grows the stock, and TIMER waits for the end of a shake, timed by the
 * growth counter. Looks and shake directions come from the world's random generator, so the number
 * and order of draws affect what later draws return.
 */
#include "Units/Nature/Tiberium.h"

#include <algorithm>
#include <pugixml.hpp>
#include <string>

#include "Engine/SaveFields.h"
#include "Engine/WARWorld.h"
#include "Engine/WorldRandom.h"
#include "Engine/mySeparateImage.h"
#include "Units/MemoryManager.h"
#include "Units/UnitKinds.h"
#include "Units/UnitMask.h"
#include "img/atlas/code/otherWoods.h"
#include "img/atlas/code/otherWoods2.h"
#include "img/atlas/code/otherWoods3.h"
#include "img/atlas/code/otherWoods4.h"
#include "img/atlas/code/otherWoodsnecr.h"
#include "img/atlas/code/otherWoodsnecr2.h"
#include "img/atlas/code/otherWoodsnecr3.h"
#include "img/atlas/code/otherWoodsnecr4.h"
#include "platform/Log.h"

namespace {

constexpr int32_t kTreeSide = 10;
constexpr int32_t kTreeSize = 50;
// The length of both tables below, the factor of the random draw and the bound for a saved look;
// these must change together.
constexpr int32_t kLooks = 4;

// The pictures are built with their frames reversed, so that the last frame is the full tree.
template <class Art>
std::shared_ptr<mySeparateImage> art() {
  return std::make_shared<Art>(true);
}

using MakeLook = std::shared_ptr<mySeparateImage> (*)();
// A look is an index into these tables and is written to saves, so reordering them changes the
// pictures of saved trees.
constexpr MakeLook kNormalLooks[kLooks] = {art<otherWoods2>, art<otherWoods3>, art<otherWoods4>,
                                           art<otherWoods>};
constexpr MakeLook kNecroLooks[kLooks] = {art<otherWoodsnecr>, art<otherWoodsnecr2>,
                                          art<otherWoodsnecr3>, art<otherWoodsnecr4>};

}  // namespace

// The look is drawn before the base class is built, because the base needs the finished picture;
// the private constructor then stores the same number.
Tiberium::Tiberium(int32_t x, int32_t y, WARWorld* world) : Tiberium(x, y, randomLook(world)) {}

Tiberium::Tiberium(int32_t x, int32_t y, int look)
    : GrowingStock(x, y, kTreeSize, kTreeSize, kTreeSide, makeLook(false, look)), look_(look) {
  MaxHealthTiberium = maxIndex();
  LargestStock = std::max(LargestStock, maxIndex());
}

int Tiberium::randomLook(WARWorld* world) {
  // A draw of 0.6 gives 2.4 and so look 2. The draw must stay below 1, since 1 would give index 4,
  // past the end of the tables.
  return static_cast<int>(worldRandomUnit(world) * kLooks);
}

std::shared_ptr<mySeparateImage> Tiberium::makeLook(bool necro, int look) {
  return (necro ? kNecroLooks : kNormalLooks)[look]();
}

int32_t Tiberium::toString() const {
  return MemoryManager::cTiberium;
}

int32_t Tiberium::GetLayer() const {
  return WARWorld::LAYER1;
}

// With nothing selected the answer is no.
bool Tiberium::CanUserAttack(myUnit* selected) {
  return selected && UnitKinds::Facts(selected->toString()).isWorker;
}

bool Tiberium::DamageDistance(int32_t code, double) {
  // True only if the stock was already 0: the stroke that takes the last stage still returns
  // false, and the next one returns true.
  const bool felled = !takeStage();
  // The stock is tested after the stroke: going from 4 to 3 shakes the tree, going from 3 to 2
  // sets the look. A tree already shaking is not shaken again, or shakeFrom_ would record the
  // shifted position.
  if (tiberiumHealth > kLookStage) {
    if (!shaking()) shake();
  } else {
    // The felled tree takes the Necromant look unless a Human worker fells it.
    setIsNecro(!UnitKinds::Facts(code).isWorker || (code & UnitMask::Humans) == 0);
  }
  return felled;
}

void Tiberium::shake() {
  shakeFrom_ = myPoint(x(), y());
  const double dx = worldRandomUnit(world()) > 0.5 ? 1 : -1;
  // The tree moves one unit left or right and one in y until shakeEnd puts it back.
  setPosition(x() + dx, y() + 1);
  AddOrder(this, Order::TIMER);
}

bool Tiberium::Do(Order& order) {
  switch (order._type) {
    case Order::BUILD:
      return grow();
    case Order::TIMER:
      return shakeEnd();
    default:
      return false;
  }
}

bool Tiberium::shakeEnd() {
  if (!shakeFrom_) return false;
  // The growth counter serves as the clock, as the stroke has left the store below full and
  // growing. A shake begun at count 23 ends at 30, so its length varies with the moment of the
  // stroke.
  if (growthCount() % kShakeTicks != 0) return true;
  setPosition(shakeFrom_->x, shakeFrom_->y);
  shakeFrom_.reset();
  return false;
}

void Tiberium::setIsNecro(bool necro) {
  // Repeated strokes of the same kind stop here, so they neither change the picture nor use up a
  // random number.
  if (necro == isNecro_) return;
  isNecro_ = necro;
  if (!image()) return;
  look_ = randomLook(world());
  replaceImage(makeLook(necro, look_));
}

std::string Tiberium::SaveAdditionalData() {
  std::string text = GrowingStock::SaveAdditionalData() + SaveFields::Field("look", look_);
  if (isNecro_) text += SaveFields::Field("necro", 1);
  // Written only during a shake; without it a loaded tree could not return to its place.
  if (shakeFrom_) text += SaveFields::Field("shakeFrom", SaveFields::Point(*shakeFrom_));
  return text;
}

// The saved picture at the frame the store's restore showed.
void Tiberium::RestoreAdditionalData(const pugi::xml_node& element) {
  // The base goes first: replaceImage below carries over the frame that the base has just
  // restored.
  GrowingStock::RestoreAdditionalData(element);
  if (!ExactSave(element)) return;
  bool necro = false;
  SaveFields::Read(element, "necro", necro);
  int32_t look = look_;
  // A saved look of 4 or -1 would index outside the tables, so the look drawn at construction is
  // kept instead.
  if (SaveFields::Read(element, "look", look) && (look < 0 || look >= kLooks)) {
    platform::Log::warning("save: tree " + std::to_string(ItemIndex()) + " has no look " +
                           std::to_string(look) + ", kept its own");
    look = look_;
  }
  if (necro != isNecro_ || look != look_) {
    isNecro_ = necro;
    look_ = look;
    if (image()) replaceImage(makeLook(necro, look));
  }
  shakeFrom_ = SaveFields::ReadPoint(element, "shakeFrom");
}
