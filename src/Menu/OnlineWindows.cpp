/*
 * Gathers the steps that the online windows have in common: moving from one window to the next,
 * keeping a page view, polling, and filling lists of rows. The functions hold no state of their
 * own; the caller passes in its window, view or list. Lists and spinners are registered with the
 * window for disposal, but a view from Page must be given back through FreePage and a timer from
 * Poll belongs to the caller.
 */
#include "Menu/OnlineWindows.h"

#include <algorithm>
#include <utility>

#include "Engine/Game.h"
#include "Menu/NetGameItem.h"
#include "Menu/Room/WaitSpinner.h"
#include "Menu/SimpleRedWindow.h"
#include "framework/CustomSocket.h"
#include "platform/Event.h"
#include "platform/Log.h"
#include "platform/Quad.h"
#include "platform/Stage.h"
#include "platform/VerticalLayout.h"

bool OnlineWindows::Open(const SimpleRedWindow& from, std::shared_ptr<SimpleRedWindow> next) {
  platform::Stage* onStage = from.stage();
  if (!onStage)
    if (Game* game = Game::getInstance()) onStage = game->stage();
  if (!onStage) return false;
  onStage->addChild(std::move(next));
  return true;
}

void OnlineWindows::HandOver(SimpleRedWindow& from, std::shared_ptr<SimpleRedWindow> next) {
  // Open comes before Dispose because it reads the stage of the window being left.
  Open(from, std::move(next));
  from.needShowMenu = false;
  from.Dispose();
}

platform::WebView& OnlineWindows::Page(SimpleRedWindow& window,
                                       std::shared_ptr<platform::WebView>& view, double x, double y,
                                       double width, double height) {
  // The place and size count only when the view is made; later calls return the same view where it
  // stands.
  if (!view) {
    view = std::make_shared<platform::WebView>();
    view->setName("page");
    view->setViewPort(x, y, width, height);
    window.addChild(view);
  }
  return *view;
}

void OnlineWindows::FreePage(std::shared_ptr<platform::WebView>& view) {
  if (view) view->removeFromParent(true);
  // Clearing the caller's pointer makes a second call harmless and lets Page build a new view
  // later.
  view.reset();
}

std::unique_ptr<platform::Timer> OnlineWindows::Poll(std::function<void()> tick, double ms,
                                                     int repeatCount) {
  auto timer = std::make_unique<platform::Timer>(ms, repeatCount);
  timer->addEventListener(platform::Event::TIMER,
                          [tick = std::move(tick)](platform::Event&) { tick(); });
  timer->start();
  return timer;
}

bool OnlineWindows::Reach() {
  CustomSocket& socket = CustomSocket::getInstance();
  if (socket.connected()) return true;
  // The call that asks for the connection still answers false, so the caller has to try again, for
  // example on its next poll.
  socket.Connect();
  return false;
}

std::shared_ptr<platform::ScrollContainer> OnlineWindows::AddList(
    SimpleRedWindow& window, const std::string& name, double x, double y, double width,
    double height, std::optional<std::uint32_t> backing) {
  // The backing is added before the list so that it lies beneath the rows.
  if (backing) {
    auto quad = std::make_shared<platform::Quad>(width, height, *backing);
    quad->setName("listBacking");
    quad->setPosition(x, y);
    window.addChild(quad);
    window.setDisposedObject(quad);
  }
  auto list = std::make_shared<platform::ScrollContainer>(width, height);
  list->setName(name);
  list->setPosition(x, y);
  list->setLayout(std::make_shared<platform::VerticalLayout>());
  window.addChild(list);
  window.setDisposedObject(list);
  return list;
}

void OnlineWindows::ClearList(platform::ScrollContainer& list) {
  platform::ScrollContainer::LayoutBatch batch(list);
  list.removeChildren(0, -1, true);
}

void OnlineWindows::AddPage(platform::ScrollContainer& list, const std::string& text, bool first,
                            const std::function<void(NetGameItem&)>& picked) {
  // Held until the function returns, so emptying the list and adding the rows share one layout.
  platform::ScrollContainer::LayoutBatch batch(list);
  if (first) ClearList(list);
  // Counted after the clearing. With 95 rows present the room is 5, so up to 6 are read and a
  // sixth only causes the warning. The max keeps a negative difference from becoming a huge
  // unsigned number.
  const auto room = static_cast<std::size_t>(std::max(0, MaxListRows - list.numChildren()));
  // One more than there is room for tells whether any are left out.
  const auto rows = NetGameItem::PageRows(text, room + 1);
  if (rows.size() > room)
    platform::Log::warning("Online list \"" + list.name() + "\": rows past the " +
                           std::to_string(MaxListRows) + "th are left out");
  for (std::size_t i = 0; i < std::min(rows.size(), room); ++i) {
    auto row = std::make_shared<NetGameItem>(rows[i].first, rows[i].second);
    // The listener copies picked, so it outlives this call, but holds the row by plain pointer: a
    // shared one would make the row own itself and never be freed.
    row->addEventListener(platform::Event::TRIGGERED,
                          [picked, row = row.get()](platform::Event&) { picked(*row); });
    list.addChild(row);
  }
}

std::shared_ptr<WaitSpinner> OnlineWindows::AddSpinner(SimpleRedWindow& window, double x,
                                                       double y) {
  auto spinner = std::make_shared<WaitSpinner>();
  spinner->setPosition(x, y);
  window.addChild(spinner);
  window.setDisposedObject(spinner);
  return spinner;
}
