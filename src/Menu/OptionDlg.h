#pragma once

#include <memory>
#include <string>

#include "Menu/Controlls/myCheckButton.h"
#include "Menu/Controlls/mySpin.h"
#include "Menu/SimpleRedWindow.h"
#include "platform/Button.h"
#include "platform/ToggleGroup.h"

// The settings window of the main menu: the two volumes, the interface language and five
// interface choices. OK stores them, saves the file, applies the volumes and relabels the menu;
// Back stores nothing. With `showStats` on it also offers the debug log and a sign-in toggle.
class OptionDlg : public SimpleRedWindow {
 public:
  void OnCreate() override;
  void OnOK(platform::Event* event = nullptr) override;
  // Resumes the game first; the menu's dialogs open over no running game, so that is harmless.
  void Dispose() override;

  const char* typeName() const override { return "OptionDlg"; }

  // Controls are null until the frame has loaded; the debug buttons stay null without
  // `showStats`.
  std::shared_ptr<mySpin> soundSpin;
  std::shared_ptr<mySpin> musicSpin;
  // The language OK stores, and the one the dialog opened with.
  std::string Language;
  std::string oldLanguage;
  // English, Russian, Ukrainian, Chinese.
  std::unique_ptr<platform::ToggleGroup> group;
  std::shared_ptr<myCheckButton> check;
  std::shared_ptr<myCheckButton> check2;
  std::shared_ptr<myCheckButton> checkClassicalControll;
  std::shared_ptr<myCheckButton> checkClassicalInterface;
  std::shared_ptr<myCheckButton> checkAnchorLeft;
  std::shared_ptr<platform::Button> buttonShowLog;
  std::shared_ptr<platform::Button> buttonTest;

 private:
  void addVolumes();
  void addLanguages();
  void onLanguagePicked();
  void addChecks();
  std::shared_ptr<myCheckButton> addCheck(bool ticked, double y, const std::string& text);
  void addDebugButtons();
  std::shared_ptr<platform::Button> addDebugButton(const std::string& text, double x);
  void storeLanguage();
  void storeChecks();
  void Test();
};
