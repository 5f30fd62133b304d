#pragma once

#include <memory>
#include <string>

#include "Menu/WebNavigation.h"

class ChoiseFraction;
class WaitSpinner;

// The waiting room of one tournament: its page, the faction chooser, Ready and Exit. Ready keeps
// the tournament's id in the settings, so that the end of each game comes back here; the server
// closes the room when it starts a game.
class TournamentRoom : public WebNavigation {
 public:
  explicit TournamentRoom(std::string id);
  ~TournamentRoom() override;

  static bool isPresent() { return _instance != nullptr; }
  static TournamentRoom* instance() { return _instance; }
  // Closes the open room, if any.
  static void RemoveDialog();

  void OnCreate() override;
  // Ready: tells the server and keeps the id; the room stays open.
  void OnOK(platform::Event* event = nullptr) override;
  // Exit: tells the server, forgets the id and closes.
  void OnBack(platform::Event* event = nullptr) override;
  void Dispose() override;

  const std::string& id() const { return id_; }
  const char* typeName() const override { return "TournamentRoom"; }

  std::shared_ptr<ChoiseFraction> fraction;
  std::shared_ptr<WaitSpinner> animate;

 protected:
  bool followsConfigurations() const override { return false; }

 private:
  static inline TournamentRoom* _instance = nullptr;

  std::string id_;
};
