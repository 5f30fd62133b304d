/*
 * Turns a tap on a map tile into a map number for the room that opened the window. pick() stores
 * the number, loads the matching description and enables OK, which starts disabled. OnOK() passes
 * the number to the room and Dispose() makes the room visible again; both reach it through
 * owner(), which gives null once the room is gone.
 */
#include "Menu/Room/RoomSelectMap.h"

#include "Menu/MinimapItem.h"
#include "Menu/OnlineWindows.h"
#include "Menu/Room/RoomCreateGame.h"
#include "Menu/Room/ServicePages.h"
#include "Menu/StandartMisions.h"
#include "framework/MissionXML.h"

namespace {

constexpr double kListX = 110;
constexpr double kListY = 110;
constexpr double kListHeight = 670;
constexpr double kPageX = 360;
constexpr double kPageY = 110;
constexpr double kPageWidth = 1240;
constexpr double kPageHeight = 670;

}  // namespace

RoomSelectMap::RoomSelectMap(RoomCreateGame& owner)
    : _owner(&owner), ownerAlive_(owner.weak_from_this()) {
  needShowMenu = false;
}

// The weak pointer is tested first, so the raw pointer is not followed after the room is
// destroyed. A room that still exists but is disposed gives null as well.
RoomCreateGame* RoomSelectMap::owner() const {
  return ownerAlive_.expired() || _owner->isDisposed() ? nullptr : _owner;
}

void RoomSelectMap::OnCreate() {
  SimpleRedWindow::OnCreate();
  buttonOk->setEnabled(false);
  container = MinimapItem::NetworkMapList(kListHeight, false,
                                          [this](std::size_t i) { pick(static_cast<int>(i)); });
  container->setPosition(kListX, kListY);
  addChild(container);
  setDisposedObject(container);
}

void RoomSelectMap::pick(int index) {
  const std::vector<MissionXML::Row>& table = MissionXML::multipleerMissions;
  const MissionXML::Row& row = table[static_cast<std::size_t>(index)];
  // This value only selects the description: missing or negative means the page found by the map's
  // name, 0 or more the custom map's page. The number for the room is worked out from the tile's
  // index instead.
  const int32_t chunk = row->getInt("Chunk", NoChoice);
  Chunk = MissionXML::NetworkMapNumber(static_cast<std::size_t>(index));
  if (chunk < 0)
    showPage(StandartMisions::PageAddress(row->getText("Name").value_or("")));
  else
    showPage(ServicePages::CustomMapDescription(chunk));
  buttonOk->setEnabled(true);
}

void RoomSelectMap::showPage(const std::string& url) {
  if (!webView) {
    webView = std::make_shared<platform::WebView>();
    webView->setName("description");
    webView->setViewPort(kPageX, kPageY, kPageWidth, kPageHeight);
    addChild(webView);
  }
  webView->loadURL(url);
}

void RoomSelectMap::OnOK(platform::Event* event) {
  if (closedBeforeBuilt()) return;
  if (Chunk == NoChoice) return;
  if (RoomCreateGame* room = owner()) room->ILoadMap(Chunk);
  SimpleRedWindow::OnOK(event);
}

void RoomSelectMap::Dispose() {
  if (RoomCreateGame* room = owner()) room->setVisible(true);
  OnlineWindows::FreePage(webView);
  SimpleRedWindow::Dispose();
}
