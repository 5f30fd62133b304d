/*
 * Draws a small HTML page in a WebView over a dark red frame and compares the finished picture
 * with the boxes the layout reports. The test writes the page and its image to disk first, then
 * builds the scene, loads, draws and reads pixels. The deferred queue has to run between loadURL
 * and the draw, because the page is read there and not in the call itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Bitmap.h"
#include "platform/DeferredQueue.h"
#include "platform/FileStore.h"
#include "platform/FileUrl.h"
#include "platform/Quad.h"
#include "platform/RenderTarget.h"
#include "platform/Sprite.h"
#include "platform/WebView.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Red, green and blue without alpha. Pixels carry alpha in their lowest byte, so a bare frame
// pixel reads 0x5A1010FF and is shifted right by 8 before it is compared.
constexpr std::uint32_t kFrame = 0x5A1010;

// Pixels within a box of the picture that differ from the frame's colour.
int inkIn(const Bitmap& picture, const Rectangle& box) {
  int count = 0;
  for (int y = static_cast<int>(box.y); y < box.bottom(); ++y)
    for (int x = static_cast<int>(box.x); x < box.right(); ++x)
      count += (picture.pixelAt(x, y) >> 8) != kFrame;
  return count;
}

// A briefing page over the dark red frame: heading, wrapped text, a list, a picture and a rule,
// in light letters on the frame, with nothing drawn below the page.
TEST(WebViewScreenshotTest, ABriefingPageOverTheDialogFrame) {
  const fs::path folder = fs::path(std::getenv("BREVORN_TEST_ROOT")) / "shot";
  fs::create_directories(folder);
  auto green = Bitmap::create(100, 40);
  green->fill(0x00C000FF);
  ASSERT_TRUE(green->savePng((folder / "map.png").string()));
  FileStore::write(folder / "page.html",
                   "<html><body><h1>Mission 1</h1><p>Build a <b>farm</b> and a barracks, then "
                   "train four footmen before the winter comes.</p><ul><li>Gold: 500</li>"
                   "<li><a href='next.html'>Next page</a></li></ul><hr>"
                   "<img src='map.png' width='100' height='40'></body></html>");

  RenderTarget target(600, 420);
  ASSERT_TRUE(target.valid());
  auto scene = std::make_shared<Sprite>();
  scene->addChild(std::make_shared<Quad>(600, 420, kFrame));
  auto view = std::make_shared<WebView>();
  view->setViewPort(20, 10, 420, 400);
  scene->addChild(view);
  view->loadURL(FileUrl::fromPath(folder / "page.html"));
  DeferredQueue::run();
  target.draw(*scene);
  const Bitmap& picture = *target.finish();

  const HtmlLayout::Page& page = view->page();
  ASSERT_FALSE(page.boxes.empty());
  // Boxes are placed relative to the view, so its corner, 20 and 10, is added to get picture
  // coordinates.
  const Rectangle heading = page.boxes.front().rect;
  EXPECT_GT(inkIn(picture, {20 + heading.x, 10 + heading.y, heading.width, heading.height}), 200);
  const HtmlLayout::Box& map = page.boxes.back();
  ASSERT_EQ(map.kind, HtmlLayout::Box::Kind::Image);
  EXPECT_EQ(picture.pixelAt(static_cast<int>(20 + map.rect.x + 50),
                            static_cast<int>(10 + map.rect.y + 20)),
            0x00C000FFu);
  // Row 409 is the view's last one, 10 + 400 - 1.
  EXPECT_EQ(picture.pixelAt(static_cast<int>(20 + map.rect.x + 50), 409), 0x5A1010FFu)
      << "the frame shows through the page";
  EXPECT_EQ(inkIn(picture, {20, 10 + page.height, 420, 400 - page.height}), 0)
      << "nothing below the page";
  // The view ends at column 440; the check starts 5 pixels further right.
  EXPECT_EQ(inkIn(picture, {445, 0, 155, 420}), 0) << "nothing right of the view";
}

}  // namespace
