#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Menu/SimpleRedWindow.h"
#include "platform/Button.h"
#include "platform/Timer.h"
#include "platform/WebView.h"

class Order;
class WaitSpinner;

// The tournament list of the online service. It logs in, asks the server once whether this
// player may create tournaments, creates one (the server's answer opens its configuration) and
// joins the one whose configuration page is shown (the answer opens its waiting room).
class Tournaments : public SimpleRedWindow {
 public:
  static constexpr const char* InfoUserPage = "InfoUser";
  static constexpr const char* JoinState = "state=2";

  // Opens on the configuration page of `id`, or on the list without one.
  explicit Tournaments(std::string id = "");
  ~Tournaments() override;

  // The open list, or null.
  static Tournaments* getInstance() { return _instance; }
  // The server allows this player to create tournaments, for the rest of the run.
  static void IEnabledCreate();
  static void ResetStatics() { CanCreateTournament = false; }

  void OnCreate() override;
  // Join: asks to join the tournament whose configuration page is shown; the list stays open.
  void OnOK(platform::Event* event = nullptr) override;
  // From a configuration or player page back to the list; from the list, closes.
  void OnBack(platform::Event* event = nullptr) override;
  void ExecuteOrder(const Order& order) override;
  void Dispose() override;

  // The page timer's look at the address, as it runs each second.
  void onPageTimer();
  std::string pageUrl() const { return webView ? webView->location() : std::string(); }
  const char* typeName() const override { return "Tournaments"; }

  static inline bool CanCreateTournament = false;

  std::shared_ptr<platform::Button> buttonCreate;
  std::shared_ptr<WaitSpinner> animate;
  std::shared_ptr<platform::WebView> webView;

 protected:
  void PMessage(int32_t id, const std::string& text) override;

 private:
  void onConnectionTimer();
  void create();
  // Opens the window of a tournament the server names and closes the list.
  void handOverTo(const std::string& id, bool configuration);

  static inline Tournaments* _instance = nullptr;

  std::string id_;
  std::unique_ptr<platform::Timer> connectionTimer_;
  std::unique_ptr<platform::Timer> pageTimer_;
  // The right to create was asked for since the list last showed.
  bool asked_ = false;
};
