#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ImageLoader.h"
#include "platform/Sprite.h"

// Greets the signed-in player by alias over the main menu. It draws the dialog frame itself,
// and gives way at once to a dialog window that is already open.
class ProfileDlg : public platform::Sprite {
 public:
  static constexpr double FrameWidth = 1716;
  static constexpr double FrameHeight = 992;
  static constexpr double StageShare = 1.3;

  ProfileDlg();
  ~ProfileDlg() override;

  // Opens the window over a main menu on the stage when none is open, then shows `name` in it.
  static void SetUserName(const std::string& name);
  // Somebody has signed in during this run.
  static bool isLogin();
  // The achievements were read again; nothing shown depends on them.
  static void UpdateResearch() {}
  static ProfileDlg* GetInstance() { return instance; }

  void Close();
  bool isCreated() const { return created_; }
  const std::string& userMessage() const { return userMessage_; }
  platform::Button* okButton() const { return buttonOk.get(); }
  platform::Button* closeButton() const { return buttonExit.get(); }

  // Closing shows the main menu again.
  bool needShowMenu = true;

  const char* typeName() const override { return "ProfileDlg"; }

 private:
  void onAddedToStage();
  void onFrameLoaded();
  void addFrame();
  void addContent();
  std::shared_ptr<platform::Button> addButton(const char* up, const char* down, double x, double y,
                                              const std::string& text);

  static inline ProfileDlg* instance = nullptr;

  std::shared_ptr<platform::ImageLoader> assets;
  std::vector<std::shared_ptr<platform::Image>> backgroundImages;
  std::shared_ptr<platform::Button> buttonOk;
  std::shared_ptr<platform::Button> buttonExit;
  std::string userMessage_;
  bool created_ = false;
  bool closed_ = false;
};
