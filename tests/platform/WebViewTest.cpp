/*
 * Drives a WebView on a stage with pages written to disk, or answered by a fake downloader, and
 * checks what it shows, which events it sends and where it scrolls. Loading has two steps: loadURL
 * sets the location at once, and a local page is read and laid out when DeferredQueue::run is
 * called, so nearly every test pairs the two. Taps and drags go through the touch processor in
 * stage coordinates. The fixture records the view's events in the order they come, and the helpers
 * find texts, links and pictures by walking the display tree.
 */
#include "platform/WebView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/DeferredQueue.h"
#include "platform/FileStore.h"
#include "platform/FileUrl.h"
#include "platform/Juggler.h"
#include "platform/Log.h"
#include "platform/PageLink.h"
#include "platform/Stage.h"
#include "platform/TouchProcessor.h"
#include "platform/WheelEvent.h"
#include "support/FakeDownloader.h"
#include "support/TouchDriver.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// The view lies away from the stage's origin, so stage and view coordinates differ by 100 and 50
// and a mix-up of the two changes the results.
constexpr double kViewX = 100;
constexpr double kViewY = 50;
constexpr double kViewWidth = 516;
constexpr double kViewHeight = 300;

// Every object below `root` of type T that `accept` takes, in drawing order.
template <class T>
std::vector<T*> findAll(DisplayObject& root, const std::function<bool(T&)>& accept = {}) {
  std::vector<T*> found;
  if (auto* object = dynamic_cast<T*>(&root); object && (!accept || accept(*object)))
    found.push_back(object);
  if (auto* container = dynamic_cast<DisplayObjectContainer*>(&root))
    for (int i = 0; i < container->numChildren(); ++i)
      for (T* below : findAll<T>(*container->getChildAt(i), accept)) found.push_back(below);
  return found;
}

// The deferred queue is shared by the tests, so it is drained before the view is set up and again
// at the end, while the members that queued work may touch still exist.
class WebViewTest : public testing::Test {
 protected:
  WebViewTest() {
    DeferredQueue::run();
    fs::create_directories(folder / "pics");
    view->setViewPort(kViewX, kViewY, kViewWidth, kViewHeight);
    stage->addChild(view);
    // The listeners write into `heard` through `this`, so the recorded order is the order of the
    // events. A test that cares about one load clears the list first.
    for (const char* type : {WebView::LOCATION_CHANGE, Event::COMPLETE, Event::IO_ERROR})
      view->addEventListener(type, [this, type](Event&) { heard.push_back(type); });
  }
  ~WebViewTest() override {
    stage->removeChildren(0, -1, true);
    DeferredQueue::run();
  }

  // The file name doubles as the page's title, which lets a test tell from title() which page was
  // read. The result is a file address, ready for loadURL.
  std::string page(const std::string& name, const std::string& body) {
    const fs::path path = folder / name;
    FileStore::write(
        path, "<html><head><title>" + name + "</title></head><body>" + body + "</body></html>");
    return FileUrl::fromPath(path);
  }
  void picture(const std::string& name, int width, int height) {
    auto bitmap = Bitmap::create(width, height);
    bitmap->fill(0x00FF00FF);
    ASSERT_TRUE(bitmap->savePng((folder / name).string()));
  }
  // A field counts only if its whole text is equal. A page shows text in pieces, one for each run
  // of a style, so "to the <b>game</b>" is found by "game" and not by the full sentence.
  std::vector<TextField*> texts(const std::string& text) {
    return findAll<TextField>(*view, [&](TextField& field) { return field.text() == text; });
  }
  std::vector<PageLink*> links() { return findAll<PageLink>(*view); }
  // A tap on the middle of an object, as the mouse gives it.
  void tap(const DisplayObject& object) {
    // Bounds taken against nullptr are in stage coordinates, which is what the driver's touches
    // use. They are right even when the view sits in a scaled parent.
    const Rectangle bounds = object.getBounds(nullptr);
    driver.tap(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
  }
  // A long page with a link at the top.
  std::string longPage(const std::string& name, const std::string& link) {
    std::string body = "<p><a href='" + link + "'>onwards</a></p>";
    // The paragraphs are numbered 0 to 39, so "Paragraph 39" is the last line of the page.
    for (int i = 0; i < 40; ++i) body += "<p>Paragraph " + std::to_string(i) + "</p>";
    return page(name, body);
  }

  // BREVORN_TEST_ROOT has to be set, since getenv gives null without it and a path cannot be made
  // from null.
  fs::path folder = fs::path(std::getenv("BREVORN_TEST_ROOT")) / "pages";
  std::shared_ptr<Stage> stage = std::make_shared<Stage>(1280, 720);
  std::shared_ptr<WebView> view = std::make_shared<WebView>();
  // The touch processor takes the stage's raw pointer and the driver takes the processor, so these
  // members must stay declared in this order: stage, processor, driver.
  TouchProcessor touches{stage.get()};
  TouchDriver driver{touches};
  std::vector<std::string> heard;
};

TEST_F(WebViewTest, APageIsReadAfterTheStepAndLaidOutInTheView) {
  // The same page is loaded first by file address and then by plain path. location() gives back
  // whichever form was passed in.
  for (bool asAddress : {true, false}) {
    heard.clear();
    const std::string name = asAddress ? "address.html" : "path.html";
    const std::string url = page(name, "<h1>Welcome</h1><p>to the <b>game</b></p>");
    const std::string address = asAddress ? url : (folder / name).string();
    view->loadURL(address);
    EXPECT_EQ(view->location(), address);
    EXPECT_TRUE(view->isLoading());
    // In the first pass the view is still empty, so nothing is found. In the second, the page of
    // the first pass is still on show until the queue runs.
    EXPECT_EQ(texts("Welcome").size(), asAddress ? 0u : 1u) << "the old page until the step";
    DeferredQueue::run();
    EXPECT_FALSE(view->isLoading());
    EXPECT_FALSE(view->showsNotFound());
    EXPECT_EQ(view->title(), name);
    EXPECT_EQ(texts("Welcome").size(), 1u);
    ASSERT_EQ(texts("game").size(), 1u);
    EXPECT_TRUE(texts("game")[0]->bold());
    // The change of location is heard before the page is complete.
    EXPECT_EQ(heard, (std::vector<std::string>{WebView::LOCATION_CHANGE, Event::COMPLETE}));
    EXPECT_EQ(view->viewPort(), (Rectangle{kViewX, kViewY, kViewWidth, kViewHeight}));
  }
}

TEST_F(WebViewTest, APageThatCannotBeReadShowsPageNotFound) {
  fs::create_directories(folder / "a-folder");
  // The addresses fail in different ways: a file that does not exist, a folder in place of a file,
  // and a file address that names a host. All end in the same message, log entry and event.
  for (const std::string& missing :
       {FileUrl::fromPath(folder / "missing.html"), (folder / "a-folder").string(),
        std::string("file://elsewhere/x.html"), std::string()}) {
    heard.clear();
    Log::startCapture();
    view->loadURL(missing);
    DeferredQueue::run();
    const std::string log = Log::stopCapture();
    EXPECT_TRUE(view->showsNotFound()) << missing;
    ASSERT_EQ(texts(WebView::NotFoundText).size(), 1u) << missing;
    // One pixel is added to the corner so that the point tested lies inside the message and not on
    // its edge.
    EXPECT_TRUE(view->getBounds(nullptr).contains(
        texts(WebView::NotFoundText)[0]->getBounds(nullptr).x + 1,
        texts(WebView::NotFoundText)[0]->getBounds(nullptr).y + 1));
    EXPECT_NE(log.find("page not found"), std::string::npos) << log;
    // Only the last event is compared, so the change of location may come before it.
    EXPECT_EQ(heard.back(), Event::IO_ERROR) << missing;
    EXPECT_EQ(view->title(), "");
  }
  // The next page that can be read takes the message away again.
  view->loadURL(page("found.html", "<p>here</p>"));
  DeferredQueue::run();
  EXPECT_FALSE(view->showsNotFound());
  EXPECT_TRUE(texts(WebView::NotFoundText).empty());
  EXPECT_EQ(texts("here").size(), 1u);
}

TEST_F(WebViewTest, ATapOnALinkLoadsItsPageAndBackReturns) {
  // The link is relative and has a fragment. href() keeps it as written, while the location
  // becomes the full address of sub/two.html with "#top" dropped.
  const std::string first = page("one.html", "<p>Go <a href='sub/two.html#top'>to two</a></p>");
  fs::create_directories(folder / "sub");
  const std::string second = page("sub/two.html", "<p><a href='../one.html'>back</a> here</p>");
  view->loadURL(first);
  DeferredQueue::run();
  EXPECT_FALSE(view->isHistoryBackEnabled());
  ASSERT_EQ(links().size(), 1u);
  EXPECT_EQ(links()[0]->href(), "sub/two.html#top");

  heard.clear();
  int heardAbove = 0;
  // A listener on the stage would hear the link's event if it bubbled past the view.
  stage->addEventListener(Event::TRIGGERED, [&](Event&) { ++heardAbove; });
  tap(*links()[0]);
  DeferredQueue::run();
  EXPECT_EQ(heardAbove, 0) << "the tap stays with the page";
  EXPECT_EQ(view->location(), second);
  EXPECT_EQ(heard, (std::vector<std::string>{WebView::LOCATION_CHANGE, Event::COMPLETE}));
  EXPECT_EQ(texts("here").size(), 1u);
  EXPECT_TRUE(view->isHistoryBackEnabled());

  // Following the link back is a new step forwards.
  tap(*links()[0]);
  DeferredQueue::run();
  EXPECT_EQ(view->location(), first);
  // The pages shown were one, two, one, so the first step back gives two and the second gives one.
  // With that the history is empty, and a further step changes nothing.
  view->historyBack();
  DeferredQueue::run();
  EXPECT_EQ(view->location(), second);
  view->historyBack();
  DeferredQueue::run();
  EXPECT_EQ(view->location(), first);
  EXPECT_FALSE(view->isHistoryBackEnabled());
  view->historyBack();
  EXPECT_EQ(view->location(), first) << "nothing before the first page";

  // Loading the page shown again pushes nothing.
  view->loadURL(first);
  // The location is set inside loadURL, so the history can be checked without running the queue.
  // The read left waiting is drained by the fixture.
  EXPECT_FALSE(view->isHistoryBackEnabled());
}

TEST_F(WebViewTest, ADragThatScrollsThePageFollowsNoLink) {
  view->loadURL(longPage("long.html", "other.html"));
  DeferredQueue::run();
  ASSERT_EQ(links().size(), 1u);
  const Rectangle link = links()[0]->getBounds(nullptr);
  // The touch starts 5 pixels inside the link's corner and moves 40 pixels down. That makes it a
  // scroll, so letting go must not follow the link, although the touch began on it.
  driver.drag(link.x + 5, link.y + 5, link.x + 5, link.y + 5 + 40, 8);
  DeferredQueue::run();
  EXPECT_EQ(view->location(), FileUrl::fromPath(folder / "long.html"));
  EXPECT_FALSE(view->isHistoryBackEnabled());
}

TEST_F(WebViewTest, ALinkThatLeadsNowhereLoadsNothing) {
  view->loadURL(page("mail.html", "<p><a href='mailto:a@b.c'>mail</a> <a href='#x'>x</a></p>"));
  DeferredQueue::run();
  ASSERT_EQ(links().size(), 2u);
  // The links are gathered once before the first tap. The pointers stay valid through the loop
  // because pages are replaced when the queue runs, not in the tap.
  for (PageLink* link : links()) tap(*link);
  DeferredQueue::run();
  EXPECT_EQ(view->location(), FileUrl::fromPath(folder / "mail.html"));
}

TEST_F(WebViewTest, AlongPageScrollsAndANewPageStartsAtTheTop) {
  view->loadURL(page("short.html", "<p>short</p>"));
  DeferredQueue::run();
  EXPECT_DOUBLE_EQ(view->scroller().maxVerticalScrollPosition(), 0);

  view->loadURL(longPage("long.html", "short.html"));
  DeferredQueue::run();
  ASSERT_GT(view->page().height, kViewHeight);
  // The scroll range is what does not fit: in a view 300 high, a page of 1000 could be scrolled by
  // 700.
  EXPECT_DOUBLE_EQ(view->scroller().maxVerticalScrollPosition(), view->page().height - kViewHeight);
  EXPECT_DOUBLE_EQ(view->scroller().viewWidth(), kViewWidth);
  view->scroller().scrollToPosition(0, view->scroller().maxVerticalScrollPosition());
  EXPECT_GT(view->scroller().verticalScrollPosition(), 0);
  // Going back happens while the long page is scrolled to its end, so a position carried over
  // would show as an offset here.
  view->historyBack();
  DeferredQueue::run();
  EXPECT_DOUBLE_EQ(view->scroller().verticalScrollPosition(), 0);
  ASSERT_EQ(texts("short").size(), 1u);
  EXPECT_DOUBLE_EQ(texts("short")[0]->getBounds(view.get()).y, HtmlLayout::Margin);
}

// A page longer than the view leaves a strip at the right to a scroll bar whose thumb shows the
// share of the page in view and where it lies; a page that fits shows no bar.
TEST_F(WebViewTest, ALongPageShowsAScrollBarBesideItsText) {
  view->loadURL(page("short.html", "<p>short</p>"));
  DeferredQueue::run();
  EXPECT_FALSE(view->scrollThumb().visible());

  view->loadURL(longPage("long.html", "short.html"));
  DeferredQueue::run();
  ASSERT_GT(view->page().height, kViewHeight);
  // The reference is kept across the later loads, which relies on the view using one thumb for all
  // its pages.
  const Quad& thumb = view->scrollThumb();
  ASSERT_TRUE(thumb.visible());
  // The text gives up the bar's strip as well as its own margin. The extra pixel in the check
  // allows for rounding in measured text.
  const double strip = kViewWidth - WebView::ScrollBarSpace;
  for (TextField* field : findAll<TextField>(*view))
    EXPECT_LE(field->getBounds(view.get()).right(), strip - HtmlLayout::Margin + 1);
  Rectangle bar = thumb.getBounds(view.get());
  EXPECT_GE(bar.x, strip);
  EXPECT_LE(bar.right(), kViewWidth);
  EXPECT_DOUBLE_EQ(bar.y, 0);
  // The thumb takes the same share of the view as the view takes of the page: 300 * 300 / 1200
  // gives 75 for a page 1200 high.
  EXPECT_NEAR(bar.height, kViewHeight * kViewHeight / view->page().height, 1e-9);

  view->scroller().scrollToPosition(0, view->scroller().maxVerticalScrollPosition());
  // At the end of the scroll range the thumb's lower edge meets the bottom of the view.
  bar = thumb.getBounds(view.get());
  EXPECT_NEAR(bar.bottom(), kViewHeight, 1e-9);

  // The message shown for a missing page fits the view, so the bar left by the long page has to
  // go.
  view->loadURL(FileUrl::fromPath(folder / "missing.html"));
  DeferredQueue::run();
  EXPECT_FALSE(thumb.visible());
}

// The end of a long page comes into the view whole, its bottom margin below it, by the wheel as
// by dragging; also in a window scaled down to the screen.
TEST_F(WebViewTest, TheWheelAndDragsBothReachTheLastLineWithItsMargin) {
  auto window = std::make_shared<Sprite>();
  window->setScale(0.73);
  // The second pass moves the view from the stage into a window scaled to 0.73. On the stage its
  // 300 units of height then cover 219 pixels, while the scroll position stays in the view's own
  // units.
  for (bool scaled : {false, true}) {
    SCOPED_TRACE(scaled ? "in a scaled window" : "on the stage");
    if (scaled) {
      window->addChild(view);
      stage->addChild(window);
    }
    view->loadURL(longPage(scaled ? "long2.html" : "long.html", "short.html"));
    DeferredQueue::run();
    ASSERT_EQ(texts("Paragraph 39").size(), 1u);
    // The field belongs to the page just loaded, so it is looked up again in each pass.
    const TextField& last = *texts("Paragraph 39")[0];
    ScrollContainer& scroller = view->scroller();
    const Rectangle port = view->getBounds(nullptr);
    const Point middle{port.x + port.width / 2, port.y + port.height / 2};
    // Measured in the view's coordinates, the check is the same at either scale: the last line
    // starts inside the view and ends exactly one margin above its bottom.
    const auto expectLastLineWhole = [&] {
      const Rectangle shown = last.getBounds(view.get());
      EXPECT_GE(shown.y, 0);
      EXPECT_NEAR(shown.bottom() + HtmlLayout::Margin, kViewHeight, 1e-9);
    };

    // A negative delta scrolls down. The turns go on after the end is reached, so this also checks
    // that the position stops at the maximum.
    for (int turn = 0; turn < 100; ++turn) {
      WheelEvent down(middle, 0, -1);
      // The event goes to whatever lies under the pointer, often a text field, and has to reach
      // the scroller from there.
      stage->hitTest(middle)->dispatchEvent(down);
    }
    EXPECT_DOUBLE_EQ(scroller.verticalScrollPosition(), scroller.maxVerticalScrollPosition());
    expectLastLineWhole();
    // A delta of 2 moves back by two wheel steps, counted from the very end, so no surplus from
    // the earlier turns may be stored up.
    WheelEvent up(middle, 0, 2);
    stage->hitTest(middle)->dispatchEvent(up);
    EXPECT_DOUBLE_EQ(scroller.verticalScrollPosition(),
                     scroller.maxVerticalScrollPosition() - 2 * ScrollContainer::WHEEL_STEP);

    scroller.scrollToPosition(0, 0);
    // On the stage each drag covers 280 of the view's 300 pixels, leaving 10 at either edge.
    // Repeating it pulls past the end of the page.
    for (int drag = 0; drag < 20; ++drag)
      driver.drag(middle.x, port.bottom() - 10, middle.x, port.y + 10, 4);
    // After the last release the scroller may still be moving, so the juggler is advanced in steps
    // of a sixtieth of a second until it rests. The cap of 600 frames, ten seconds, keeps a
    // scroller that never settles from hanging the test.
    for (int frame = 0; frame < 600 && scroller.isScrolling(); ++frame)
      Juggler::main().advanceTime(1.0 / 60);
    EXPECT_DOUBLE_EQ(scroller.verticalScrollPosition(), scroller.maxVerticalScrollPosition());
    expectLastLineWhole();
  }
}

TEST_F(WebViewTest, ThePageIsLaidOutAgainToANewWidth) {
  std::string words;
  for (int i = 0; i < 60; ++i) words += "word ";
  view->loadURL(page("words.html", "<p>" + words + "</p>"));
  DeferredQueue::run();
  const double wide = view->page().height;
  view->setViewPort(0, 0, kViewWidth / 2, kViewHeight);
  // No queue run is needed: setViewPort lays the page out again itself. Half the width needs about
  // twice the lines, but the margins do not grow with them, hence the lower bound of 1.5.
  EXPECT_GT(view->page().height, wide * 1.5);
  for (TextField* field : findAll<TextField>(*view))
    EXPECT_LE(field->getBounds(view.get()).right(), kViewWidth / 2 - HtmlLayout::Margin + 1);
  EXPECT_DOUBLE_EQ(view->x(), 0);
}

TEST_F(WebViewTest, PicturesBesideThePageShowAtTheirSizeScaledToTheWidth) {
  picture("pics/wide.png", 40, 10);
  picture("pics/small.png", 30, 12);
  // Three cases in one page: a size in the attributes that is wider than the view, no size at all,
  // and a file that is missing.
  view->loadURL(page("pictures.html",
                     "<p><img src='pics/wide.png' width='1000' height='100'></p>"
                     "<p><img src='pics/small.png'></p><p><img src='pics/none.png' width=9 "
                     "height=9></p>"));
  // Capturing starts before the queue runs, since that is when the missing picture is logged.
  Log::startCapture();
  DeferredQueue::run();
  const std::string log = Log::stopCapture();
  std::vector<ImageLoader*> loaders = findAll<ImageLoader>(*view);
  ASSERT_EQ(loaders.size(), 3u);
  const double room = kViewWidth - 2 * HtmlLayout::Margin;
  EXPECT_TRUE(loaders[0]->isLoaded());
  const Rectangle wide = loaders[0]->getBounds(view.get());
  EXPECT_DOUBLE_EQ(wide.width, room);
  // The size in the attributes counts, not the file's 40 by 10, and the height shrinks with the
  // width: if the room were 500, a picture of 1000 by 100 would show as 500 by 50.
  EXPECT_DOUBLE_EQ(wide.height, 100 * room / 1000);
  EXPECT_TRUE(loaders[1]->isLoaded());
  EXPECT_EQ(loaders[1]->getBounds(view.get()).width, 30);
  // These pages hold only pictures, so the second box is the second picture. Without attributes
  // its size is known only once the file has been read, and the layout has to follow.
  const HtmlLayout::Box& small = view->page().boxes[1];
  EXPECT_EQ(small.src, "pics/small.png");
  EXPECT_DOUBLE_EQ(small.rect.width, 30) << "laid out again once its size is known";
  EXPECT_DOUBLE_EQ(small.rect.height, 12);
  EXPECT_FALSE(loaders[2]->isLoaded());
  EXPECT_NE(log.find("none.png"), std::string::npos) << log;
}

TEST_F(WebViewTest, WhatArrivesAfterDisposeOrAfterTheNextLoadIsDropped) {
  const std::string first = page("first.html", "<p>first</p>");
  const std::string second = page("second.html", "<p>second</p>");
  view->loadURL(first);
  // The second call comes while the first read is still waiting. The first page must neither
  // appear nor report that it is complete.
  view->loadURL(second);
  DeferredQueue::run();
  EXPECT_TRUE(texts("first").empty());
  EXPECT_EQ(texts("second").size(), 1u);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), Event::COMPLETE), 1);

  view->loadURL(first);
  view->dispose();
  DeferredQueue::run();
  EXPECT_TRUE(texts("first").empty());
  EXPECT_FALSE(view->isLoading());
  // The search counts the scroller itself, so two objects mean that nothing of a page is left in
  // it.
  EXPECT_LE(findAll<DisplayObject>(view->scroller()).size(), 2u) << "only scroller and content";
  EXPECT_FALSE(view->isHistoryBackEnabled());
  view->loadURL(second);
  DeferredQueue::run();
  EXPECT_TRUE(texts("second").empty()) << "a disposed view loads nothing";

  // A view destroyed with a read pending.
  auto other = std::make_shared<WebView>();
  other->loadURL(first);
  other.reset();
  // Nothing is expected here beyond getting through: the waiting read must not touch the view,
  // which no longer exists.
  DeferredQueue::run();
}

TEST_F(WebViewTest, WebPagesComeThroughTheDownloader) {
  FakeDownloader downloads;
  // A web address is requested within loadURL, without a run of the queue. The requests are
  // numbered as they start: 0 is the page, 1 its picture, 2 the next page and 3 the page loaded by
  // going back.
  view->loadURL("https://host.org/dir/page.html");
  ASSERT_EQ(downloads.openUrls(), (std::vector<std::string>{"https://host.org/dir/page.html"}));
  EXPECT_TRUE(view->isLoading());
  downloads.succeed(0,
                    "<title>Web</title><p>online <a href='next.html'>next</a>"
                    "<img src='pic.png' width=5 height=5></p>");
  EXPECT_EQ(view->title(), "Web");
  EXPECT_EQ(heard.back(), Event::COMPLETE);
  EXPECT_EQ(texts("online").size(), 1u);
  // The picture's relative address is resolved against the page's folder, /dir/. The page's own
  // request is finished and so no longer open.
  ASSERT_EQ(downloads.openUrls(), (std::vector<std::string>{"https://host.org/dir/pic.png"}));
  EXPECT_FALSE(fs::exists(downloads.requests[0].target)) << "the page's file is not kept";

  picture("pics/web.png", 5, 5);
  // The answer has to be a real picture file, since the loader decodes it. Its bytes come from a
  // PNG written for this purpose.
  downloads.succeed(1, *FileStore::read(folder / "pics/web.png"));
  DeferredQueue::run();
  EXPECT_TRUE(findAll<ImageLoader>(*view)[0]->isLoaded());

  tap(*links()[0]);
  DeferredQueue::run();
  EXPECT_EQ(view->location(), "https://host.org/dir/next.html");
  Log::startCapture();
  downloads.fail(2, "404");
  Log::stopCapture();
  EXPECT_TRUE(view->showsNotFound());
  EXPECT_FALSE(fs::exists(downloads.requests[1].target)) << "the old page's pictures go";

  // Going back starts request 3, so dispose has a running download to cancel.
  view->historyBack();
  view->dispose();
  EXPECT_TRUE(downloads.openUrls().empty()) << "dispose cancels the download";
  // Cleared so that only an event caused by the late answer could be recorded.
  heard.clear();
  downloads.succeed(3, "<p>too late</p>");
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(texts("too late").empty());
}

// A page from the web may not make the view read local files; the local pages keep their links.
TEST_F(WebViewTest, AWebPageLeadsToNoLocalFile) {
  picture("secret.png", 5, 5);
  const std::string secretPage = page("secret.html", "<p>the player's own file</p>");
  const std::string secretPicture = FileUrl::fromPath(folder / "secret.png");
  FakeDownloader downloads;
  view->loadURL("https://host.org/service.html");
  Log::startCapture();
  // The page from the web points to local files in three ways: a link, a picture, and a link whose
  // scheme is in capitals, which must be recognised all the same.
  downloads.succeed(0, "<p><a href='" + secretPage + "'>look</a><img src='" + secretPicture +
                           "' width=5 height=5><a href='FILE:///etc/hostname'>there</a></p>");
  for (PageLink* link : links()) tap(*link);
  DeferredQueue::run();
  Log::stopCapture();
  EXPECT_EQ(view->location(), "https://host.org/service.html");
  EXPECT_TRUE(texts("the player's own file").empty());
  for (ImageLoader* loader : findAll<ImageLoader>(*view)) EXPECT_FALSE(loader->isLoaded());

  // The same link is followed when the page that holds it is itself a local file, so the refusal
  // depends on where the page came from.
  view->loadURL(page("local.html", "<p><a href='" + secretPage + "'>mine</a></p>"));
  DeferredQueue::run();
  tap(*links()[0]);
  DeferredQueue::run();
  DeferredQueue::run();
  EXPECT_EQ(view->location(), secretPage);
  EXPECT_EQ(texts("the player's own file").size(), 1u);
}

TEST_F(WebViewTest, ADownloadThatEndsAfterTheViewIsGoneIsDropped) {
  FakeDownloader downloads;
  auto other = std::make_shared<WebView>();
  other->loadURL("http://host.org/page.html");
  other.reset();
  // Destroying the view cancels its download. An answer that still arrives for that request must
  // find no one to call.
  EXPECT_TRUE(downloads.openUrls().empty());
  downloads.succeed(0, "<p>nobody</p>");
}

}  // namespace
