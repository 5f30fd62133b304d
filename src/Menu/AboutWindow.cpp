/*
 * Picks the help page by language for its base window, then hides the cancel button the base has
 * built.
 */
#include "Menu/AboutWindow.h"

#include "Menu/myOptions.h"
#include "framework/Files/FileManager.h"

AboutWindow::AboutWindow()
    : HelpWindow(
          FileManager::GetOfflineDirSTR("offline/" + myOptions::Language + "_games.html", true)) {}

void AboutWindow::OnCreate() {
  HelpWindow::OnCreate();
  if (buttonCancel) buttonCancel->setVisible(false);
}
