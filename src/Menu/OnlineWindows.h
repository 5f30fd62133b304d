#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ScrollContainer.h"
#include "platform/Timer.h"
#include "platform/WebView.h"

class NetGameItem;
class SimpleRedWindow;
class WaitSpinner;

// What the online-service, tournament and network-game windows share: they open one another on
// the stage of the window they leave, show one page view of the same size and wait behind the
// same spinner.
class OnlineWindows {
 public:
  static constexpr double PageX = 108;
  static constexpr double PageY = 100;
  static constexpr double PageWidth = 1500;
  static constexpr double PageHeight = 700;
  static constexpr double PollMs = 1000;
  // The most rows a list of rooms or running games holds: far more than a player scrolls
  // through, and few enough to be added, laid out and first drawn within one frame (laying a row
  // out draws its title, a tenth of a millisecond).
  static constexpr int MaxListRows = 100;

  // Puts `next` on the stage of `from`, else on the display root's; false when there is none.
  static bool Open(const SimpleRedWindow& from, std::shared_ptr<SimpleRedWindow> next);
  // Opens `next` and closes `from`, whose menu stays hidden.
  static void HandOver(SimpleRedWindow& from, std::shared_ptr<SimpleRedWindow> next);
  // The page view of the window, made and placed on its first use; the shared place unless the
  // window names its own.
  static platform::WebView& Page(SimpleRedWindow& window, std::shared_ptr<platform::WebView>& view,
                                 double x = PageX, double y = PageY, double width = PageWidth,
                                 double height = PageHeight);
  // Frees a page view made by Page.
  static void FreePage(std::shared_ptr<platform::WebView>& view);
  // A started timer that runs `tick` every `ms` milliseconds, `repeatCount` times (0: for ever).
  static std::unique_ptr<platform::Timer> Poll(std::function<void()> tick, double ms = PollMs,
                                               int repeatCount = 0);
  // The game server's connection is up; while it is down each call asks for it again.
  static bool Reach();
  // A named list of rows one under another at (x, y) of the window, freed with its content; over
  // a quad of the backing colour when one is given.
  static std::shared_ptr<platform::ScrollContainer> AddList(
      SimpleRedWindow& window, const std::string& name, double x, double y, double width,
      double height, std::optional<std::uint32_t> backing = std::nullopt);
  // Empties the list, laid out once.
  static void ClearList(platform::ScrollContainer& list);
  // Adds the rows of a server's list page at the end of `list`, emptied first when `first`, and
  // lays the list out once; rows past MaxListRows are left out with a log line. A tap on a row
  // goes to `picked`.
  static void AddPage(platform::ScrollContainer& list, const std::string& text, bool first,
                      const std::function<void(NetGameItem&)>& picked);
  // A hidden spinner at (x, y) of the window, freed with its content.
  static std::shared_ptr<WaitSpinner> AddSpinner(SimpleRedWindow& window, double x, double y);
};
