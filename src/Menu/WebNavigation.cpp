/*
 * Polls the page address and leaves the window when another window or the system browser should
 * take over. The configuration page is tried first, and the video check runs only if that left the
 * window open.
 */
#include "Menu/WebNavigation.h"

#include "Menu/OnlineWindows.h"
#include "Menu/Room/ServicePages.h"
#include "Menu/TournamentId.h"
#include "Menu/TournamentRoom.h"
#include "Menu/Tournaments.h"
#include "Menu/VideoLink.h"
#include "framework/CustomSocket.h"
#include "platform/Log.h"
#include "platform/SystemBrowser.h"

void WebNavigation::OnCreate() {
  SimpleRedWindow::OnCreate();
  watcher_ = OnlineWindows::Poll([this] { watch(); });
}

void WebNavigation::watch() {
  if (isDisposed() || !webView || webView->location().empty()) return;
  // A copy, since a handover can free the page view while the address is still in use.
  const std::string url = webView->location();
  if (followsConfigurations() && followConfiguration(url)) return;
  followVideo(url);
}

bool WebNavigation::followConfiguration(const std::string& url) {
  if (CustomSocket::tokenId.empty() || !ServicePages::Holds(url, ConfigurationPage)) return false;
  const std::optional<std::string> id = TournamentId::FromAddress(url);
  if (!id) {
    // The poll meets the same address on each tick; comparing it with refused_ keeps the log to
    // one warning.
    if (refused_ != url) platform::Log::warning("no tournament id in the page address " + url);
    refused_ = url;
    return false;
  }
  if (TournamentRoom::isPresent()) return false;
  OnlineWindows::HandOver(*this, std::make_shared<Tournaments>(*id));
  return true;
}

void WebNavigation::followVideo(const std::string& url) {
  if (!VideoLink::IsVideoPage(url)) return;
  if (std::optional<std::string> video = VideoLink::WatchAddress(url))
    platform::SystemBrowser::Open(*video);
  // The window closes even when the video page yields no watch link.
  Dispose();
}

void WebNavigation::Dispose() {
  if (watcher_) watcher_->stop();
  OnlineWindows::FreePage(webView);
  SimpleRedWindow::Dispose();
}
