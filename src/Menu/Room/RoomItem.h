#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Sprite.h"
#include "platform/TextField.h"

// One member row of the game room: backing, name, faction picture, team button, and the kick
// button for a viewer who may remove the member. The room reads a row's number from its place
// in the list, so the handlers get the row itself.
class RoomItem : public platform::Sprite {
 public:
  using Handler = std::function<void(RoomItem&)>;

  // The first row of a member list and a row added by a join.
  static constexpr int32_t StateFirst = 1;
  static constexpr double WidthScale = 4;
  static constexpr double HeightScale = 0.8;
  static constexpr double PictureScale = 0.7;

  // `onKick` and `onTeam` may be empty; the kick button shows only when `canKick` and the
  // state is not StateFirst.
  RoomItem(const std::string& name, int32_t state, int32_t factionCode, bool canKick,
           Handler onKick, Handler onTeam);

  // Shows the ready mark; further calls change nothing.
  void Ready();
  void ChangeRassa(int32_t factionCode);
  // Shows the team on the team button, counted from 1; a negative team is logged and ignored.
  void ChangeTeem(int32_t team);

  const std::string& name() const { return name_->text(); }
  int32_t state() const { return state_; }
  int32_t factionCode() const { return factionCode_; }
  bool isReady() const { return readyMark_ != nullptr; }
  // The team shown, or -1 before the first.
  int32_t team() const { return team_; }

  // The backing's size: the row's own, whatever its name's length.
  double rowWidth() const { return backing_->width(); }
  double rowHeight() const { return backing_->height(); }

  const char* typeName() const override { return "RoomItem"; }

  std::shared_ptr<platform::Button> button;
  std::shared_ptr<platform::Button> teemButton;

 private:
  void addBacking();
  void addButtons(bool canKick, Handler onKick, Handler onTeam);
  static std::shared_ptr<platform::Button> makeButton(const char* up, const char* down, double x,
                                                      Handler handler, RoomItem& row);

  const int32_t state_;
  int32_t factionCode_ = 0;
  int32_t team_ = -1;
  std::shared_ptr<platform::Image> backing_;
  std::shared_ptr<platform::TextField> name_;
  std::shared_ptr<platform::Image> faction_;
  std::shared_ptr<platform::Image> readyMark_;
};
