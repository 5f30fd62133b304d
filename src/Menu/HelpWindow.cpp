/*
 * Loads one page into a web view inside the red window and gives Back the meaning of a browser's
 * back button.
 */
#include "Menu/HelpWindow.h"

#include <utility>

#include "Engine/Game.h"

namespace {

constexpr double kPageX = 100;
constexpr double kPageY = 100;
constexpr double kPageWidth = 1500;
constexpr double kPageHeight = 700;

}  // namespace

HelpWindow::HelpWindow(std::string url) : url_(std::move(url)) {}

void HelpWindow::OnCreate() {
  SimpleRedWindow::OnCreate();
  webView = std::make_shared<platform::WebView>();
  webView->setName("page");
  webView->setViewPort(kPageX, kPageY, kPageWidth, kPageHeight);
  addChild(webView);
  webView->loadURL(url_);
}

// Leaves out the base call, which would close the window. Before the build and after Dispose there
// is no view, and the press does nothing.
void HelpWindow::OnBack(platform::Event*) {
  if (webView) webView->historyBack();
}

void HelpWindow::Dispose() {
  SimpleRedWindow::Dispose();
  if (webView) webView->removeFromParent(true);
  webView.reset();
  // Without a game, as when opened from the menu, there is nothing to resume.
  if (Game* game = Game::getInstance()) game->GameResume();
}
