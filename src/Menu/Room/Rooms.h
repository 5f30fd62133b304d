#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Menu/SimpleRedWindow.h"
#include "platform/Button.h"
#include "platform/ScrollContainer.h"
#include "platform/Timer.h"
#include "platform/WebView.h"

class CustomSocket;
class NetGameItem;
class WaitSpinner;

// The lobby of online play: connects and logs in to the game server, lists the open rooms page
// by page, shows the online service's page of the room picked, and joins it or creates a room;
// both lead to the game room. The world's lobby dispatch hands the lobby's server commands to
// the static operations below, which do nothing while no lobby is open.
class Rooms : public SimpleRedWindow {
 public:
  // A player who is not signed in may create a room only while the list holds at most this many.
  static constexpr int32_t NONCOUNT = 4;
  static constexpr double PollMs = 1000;
  static constexpr double ListWaitMs = 2000;
  // The server's room pages are these texts, page 0 first; the connection hands on no others.
  static constexpr int32_t FirstPageText = 1000;
  static constexpr int32_t LastPageText = 1099;
  // The opponents' names.
  static constexpr int32_t NamesText = 1;
  static constexpr int32_t NoRoom = -1;
  static constexpr const char* UpdateText = "Update";
  static constexpr const char* Top100Text = "Top 100";

  // The new lobby is the open one.
  Rooms();
  ~Rooms() override;

  static Rooms* instance() { return _instance; }
  // The server accepted the login: the open lobby asks for the rooms.
  static void SuccessConnect();
  // The server's answers about a room picked and a join asked for.
  static void IExecuteServerCmdStatic(int32_t index, int32_t side, int32_t code, int32_t x,
                                      int32_t y, int32_t target, int32_t typeCode,
                                      int32_t targetType);
  static void RemoveDialog();

  // The opponent's name in a row's title: what stands before its last blank, a blank in the
  // last place not counted; empty without one. A title of one letter is the name itself.
  static std::string OpponentName(const std::string& title);

  void OnCreate() override;
  // Asks to join the room picked; nothing before a pick.
  void OnOK(platform::Event* event = nullptr) override;
  void Dispose() override;

  // Empties the list and asks for its first page.
  void GetFreeRooms();
  // Picks a row of the list, as a tap on it does.
  void pick(NetGameItem& row);

  int rowCount() const;
  NetGameItem* row(int index) const;
  const char* typeName() const override { return "Rooms"; }

  CustomSocket* socket = nullptr;
  std::shared_ptr<platform::ScrollContainer> container;
  std::shared_ptr<WaitSpinner> animate;
  std::shared_ptr<platform::Button> buttonCreate;
  std::shared_ptr<platform::Button> buttonView;
  std::shared_ptr<platform::Button> buttonUpdate;
  std::shared_ptr<platform::Button> buttonTop;
  // The connection poll, then the wait for the room list.
  std::unique_ptr<platform::Timer> myTimer;
  // Made at the first pick.
  std::shared_ptr<platform::WebView> webView;
  int32_t gameId = NoRoom;

 protected:
  void PMessage(int32_t id, const std::string& text) override;

 private:
  void addList();
  void addButtons();
  std::shared_ptr<platform::Button> addButton(const std::string& text, double x, double y,
                                              void (Rooms::*handler)());
  void startTimer(double ms, int repeatCount, void (Rooms::*handler)());
  void onPoll();
  void onListWait();
  void addPage(int32_t page, const std::string& text);
  void signInRuleAtWait();
  void signInRuleAfterPage();
  void onJoined();
  void onCreateRoom();
  void onView();
  void onUpdate();
  void onTop100();
  void send(int32_t code, int32_t value) const;

  static inline Rooms* _instance = nullptr;
};
