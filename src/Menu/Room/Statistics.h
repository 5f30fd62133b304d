#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Menu/SimpleRedWindow.h"
#include "platform/Timer.h"
#include "platform/WebView.h"

class CustomMapPackage;
class FileManager;
class WaitSpinner;

// The online service's top-100 page. The player browses the service's pages in it; on a game's
// information page Replay fetches that game's replay (once: it stays in the game folder) and
// plays it back, after fetching its map when the game was played on a downloaded one. Back
// returns to the lobby.
class Statistics : public SimpleRedWindow {
 public:
  static constexpr const char* ReplayText = "Replay";

  Statistics();
  ~Statistics() override;

  void OnCreate() override;
  // Replay: only on a game's information page.
  void OnOK(platform::Event* event = nullptr) override;
  void OnBack(platform::Event* event = nullptr) override;
  void Dispose() override;

  // Reads the replay `fileName` of the game folder and starts it, fetching its map first when
  // it is a downloaded one. A missing or unreadable file starts nothing.
  void StartReplay(const std::string& fileName);
  // Fetches and unpacks the downloaded map `number`, then starts the replay read last on it.
  void OnDownloadNewMap(int32_t number);

  // The replay file being fetched or read, and the downloaded map being fetched.
  const std::string& replayFile() const { return fileName_; }
  int32_t customMap() const { return customMap_; }

  const char* typeName() const override { return "Statistics"; }

  // Made when the window is built; freed at close.
  std::shared_ptr<platform::WebView> webView;
  std::shared_ptr<WaitSpinner> animate;

 private:
  void waitFor(double ms);
  void onTimer();
  void onReplayArrived(bool ok);
  void onMapUnpacked();

  std::unique_ptr<platform::Timer> timer_;
  std::unique_ptr<FileManager> replayFiles_;
  std::unique_ptr<CustomMapPackage> map_;
  std::string fileName_;
  int32_t customMap_ = 0;
};
