#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Downloader.h"
#include "platform/EventDispatcher.h"
#include "platform/Lifetime.h"
#include "platform/Timer.h"

// Where the game's files live, and a small download queue into the game folder. A manager sends
// FileManagerEvent "myFILELOADCOMPLETE" for each file that arrived or was already there, and
// "myFILELOADERROR" for each one that could not be fetched. Events never come from inside
// AddDownloadUrl, so a requester may register its listener before or after the call.
class FileManager : public platform::EventDispatcher {
 public:
  // Downloads one manager runs at a time; more requests wait.
  static constexpr int nFiles = 4;

  FileManager();
  ~FileManager() override;

  // The writable game folder "Brevorn" in the system cache directory.
  static std::filesystem::path GetKalmora2Dir();
  // Read-only folders of the application.
  static std::filesystem::path GetAssetsDir();
  static std::filesystem::path GetSoundDir();
  static std::filesystem::path GetSoundMusic();
  static std::filesystem::path GetMapsDir();
  static std::filesystem::path GetOfflineDir();
  // The game folder's "maps", created when missing.
  static std::filesystem::path GetCustomMapsDir();
  static bool FileExists(const std::string& name, const std::filesystem::path& folder);
  // Deletes every file directly inside the folder; sub-folders stay.
  static void DeleteFolderContent(const std::filesystem::path& folder);
  // The English page for a missing Russian, Ukrainian or German page, when it exists.
  static std::string CheckFileToEng(const std::string& relativePath);
  // The "file://" address of the path under the game folder, falling back to the English page
  // when asked and the page is missing; empty when the path leaves the folder.
  static std::string GetOfflineDirSTR(const std::string& relativePath, bool checkExists2En);

  // Fetches `urlString` into `outputFile` of the game folder, or reports the file after 400 ms
  // when it is already there (unless myOptions::NeedReload). Returns ID.
  int AddDownloadUrl(const std::string& urlString, const std::string& outputFile);

  // Receives the progress texts ("Load " + name + " " + percent + "%"); Game shows them.
  static inline std::function<void(const std::string&)> ProgressMessage;
  // The next manager is number 100 again; for tests that run many times in one process.
  static void ResetIdCounter();

  const int ID;
  // Requests running or waiting on the 400 ms timer; one waiting for a slot is not counted.
  int FileCounter = 0;

 private:
  using Stream = platform::Downloader::Id;

  void ReportPresent();
  void ReportRefused();
  void StartDownload(const std::string& url, const std::filesystem::path& target);
  void OnProgress(const std::string& name, std::int64_t received, std::int64_t total);
  void OnDone(Stream stream, bool ok);
  void FreeSlot();
  void Report(const char* type);

  static inline int nextId_ = 100;

  platform::Downloader* downloader_;
  int running_ = 0;
  // Two parallel stacks; the most recent request is taken first.
  std::vector<std::string> waitingUrls_;
  std::vector<std::string> waitingFiles_;
  std::map<Stream, std::filesystem::path> streams_;
  // One per present-file request, kept until the manager goes.
  std::vector<std::unique_ptr<platform::Timer>> timers_;
  platform::Lifetime lifetime_;
};
