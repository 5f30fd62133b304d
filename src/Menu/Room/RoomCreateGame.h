#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Menu/Room/CustomMapPackage.h"
#include "Menu/SimpleRedWindow.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ImageLoader.h"
#include "platform/ScrollContainer.h"
#include "platform/TextInput.h"
#include "platform/Timer.h"
#include "platform/WebView.h"

class ChoiseFraction;
class CustomSocket;
class RoomItem;
class WaitSpinner;

// The game room: the players of one network game gather here before the server starts it.
// Opened by the lobby with a room id to join, or without one to create a room. The world's
// lobby dispatch hands the room's server commands to the static operations below, which do
// nothing while no room is open.
class RoomCreateGame : public SimpleRedWindow {
 public:
  static constexpr int32_t NoRoom = -1;
  static constexpr std::size_t ChatLength = 64;
  static constexpr double StartPollMs = 1000;
  static constexpr const char* ReadyText = "Ready";
  static constexpr const char* SelectMapText = "Select map";

  explicit RoomCreateGame(int32_t ID = NoRoom);
  ~RoomCreateGame() override;

  // The open room, or null.
  static RoomCreateGame* instance() { return _instance; }
  // The server closed the room or started the game: the room closes, the menu shows again
  // unless another window replaces it.
  static void RemoveDialog();
  static void IExecuteServerCmdStatic(int32_t index, int32_t side, int32_t code, int32_t x,
                                      int32_t y, int32_t target, int32_t typeCode,
                                      int32_t targetType);
  // Row `y` has team `x`.
  static void PChangeTeem(int32_t x, int32_t y);
  // Row `y` plays faction `x`.
  static void PChangeRassa(int32_t x, int32_t y);
  // The room's map is `x`; -1 names none.
  static void PLoadMap(int32_t x);

  // Shows the map of a built-in index or a custom map number; the creator announces it.
  void ILoadMap(int32_t index);

  void OnCreate() override;
  // Declares ready; the creator also starts once the server allows it. The Enter key does
  // nothing while the chat line has the keyboard.
  void OnOK(platform::Event* event = nullptr) override;
  // Leaves the room for a new lobby.
  void OnBack(platform::Event* event = nullptr) override;
  void Dispose() override;

  int rowCount() const;
  RoomItem* row(int index) const;
  // The picture file asked for last; empty before the first map.
  std::string picturePath() const { return assets ? assets->source() : std::string(); }
  const char* typeName() const override { return "RoomCreateGame"; }

  int32_t id;
  // Opened without a room id: this player creates the room.
  const bool createFlag;
  // The server allows the creator to start.
  bool canStart = false;
  std::shared_ptr<platform::ScrollContainer> container;
  std::string mapName;
  std::string customMapName;
  std::shared_ptr<platform::ImageLoader> assets;
  // The picture once it has loaded, on the window.
  std::shared_ptr<platform::Image> mapImage;
  std::shared_ptr<platform::Button> selectMapButton;
  std::shared_ptr<ChoiseFraction> fraction;
  std::shared_ptr<WaitSpinner> animate;
  CustomSocket* socket = nullptr;
  std::unique_ptr<platform::Timer> myTimer;
  std::shared_ptr<platform::TextInput> input;
  std::shared_ptr<platform::Button> chatSend;
  std::shared_ptr<platform::WebView> webView;

 protected:
  void PMessage(int32_t id, const std::string& text) override;

 private:
  static constexpr int32_t NoMap = -1;
  static constexpr int32_t DefaultPlayers = 2;

  void addMemberList();
  void addSelectMap();
  void addFraction();
  void addSpinner();
  void addChat();
  void onStartPoll();
  bool connected() const;
  void send(int32_t code, int32_t x, int32_t y) const;
  // A row the server names, or null with a log line.
  RoomItem* namedRow(int32_t y, const char* what) const;
  // Every change in the room re-enables a joiner's ready controls; ready disables them.
  void readyRule(bool enabled);
  void memberList(const std::string& text);
  void addRow(const std::string& name, int32_t state, bool kick);
  int rowNumber(const RoomItem& item) const;
  void sendChat();
  void showChat(const std::string& text);
  void openMapPicker();
  void leave();
  // Returns the most players of the map, or 0 when the index names no map.
  int32_t chooseMap(int32_t index);
  // Shows the downloaded map's picture, fetching its package first when it is not here.
  void chooseCustomMap(int32_t number);
  void showPicture(const std::string& path);
  void onPictureLoaded();
  void setBusy(bool busy);
  void freeMap();

  static inline RoomCreateGame* _instance = nullptr;
  std::unique_ptr<CustomMapPackage> package_;
};
