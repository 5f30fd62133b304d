/*
 * Shows an HTML page in a scrolling area with its own history. An address leads to a file read or
 * a download, the markup is parsed, laid out into boxes for the current width, and the boxes
 * become display objects. Picture sizes learned after loading feed back into a new layout. Answers
 * that arrive later carry a request number and a lifetime token, so one for a page already left,
 * or for a destroyed view, is dropped. Work that replaces the content is deferred when it starts
 * from an object inside that content.
 */
#include "platform/WebView.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "platform/DeferredQueue.h"
#include "platform/FileStore.h"
#include "platform/FileUrl.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/PageLink.h"
#include "platform/PageUrl.h"

namespace platform {
namespace {

constexpr double kUnderlineHeight = 2;
// Where the underline sits, as a share of the font size below the top of the line.
constexpr double kUnderlineDrop = 1.02;
constexpr double kBarWidth = 10;
constexpr double kTrackAlpha = 0.25;
constexpr double kThumbAlpha = 0.8;
// A thumb never gets shorter than this, however long the page.
constexpr double kMinThumb = 40;

// Downloaded pages and pictures live beside the game's other downloads.
std::filesystem::path downloadFolder() {
  return Folders::cache() / "Brevorn" / "web";
}

}  // namespace

WebView::WebView()
    : background_(std::make_shared<Quad>(0, 0)),
      scroller_(std::make_shared<ScrollContainer>(0, 0)),
      track_(std::make_shared<Quad>(kBarWidth, 0, HtmlLayout::DefaultTextColor)),
      thumb_(std::make_shared<Quad>(kBarWidth, 0, HtmlLayout::DefaultTextColor)),
      content_(std::make_shared<Sprite>()),
      downloads_(downloadFolder()) {
  // Stays hidden until build finds that the page has a background colour of its own.
  background_->setVisible(false);
  background_->setTouchable(false);
  addChild(background_);
  scroller_->setHorizontalScrollPolicy(ScrollContainer::ScrollPolicy::Off);
  scroller_->addChild(content_);
  addChild(scroller_);
  // The bar only shows; the wheel and drags over it reach the page.
  for (const auto& bar : {track_, thumb_}) {
    bar->setTouchable(false);
    bar->setVisible(false);
    addChild(bar);
  }
  track_->setAlpha(kTrackAlpha);
  thumb_->setAlpha(kThumbAlpha);
  scroller_->addEventListener(
      ScrollContainer::SCROLL, [this](Event&) { showScrollBar(); }, this);
  // Listens on the container, so one listener serves the links of each page built later; triggers
  // from other objects are ignored.
  content_->addEventListener(
      Event::TRIGGERED,
      [this](Event& event) {
        auto* link = dynamic_cast<PageLink*>(event.target());
        if (!link) return;
        // A tap on a page is the page's own business, not the window's.
        event.stopPropagation();
        followLink(link->href());
      },
      this);
}

void WebView::setViewPort(double x, double y, double width, double height) {
  setPosition(x, y);
  // A new height may call for the scroll bar or let it go.
  const bool resized = width != width_ || height != height_;
  width_ = width;
  height_ = height;
  background_->readjustSize(width, height);
  scroller_->setViewSize(width, height);
  // A mere move needs no new layout, and before the first page there is nothing to lay out. After
  // a failed load, layOut returns at once and build fits the message to the new width.
  if (!resized || (!document_ && !notFound_)) return;
  layOut();
  build();
}

void WebView::loadURL(const std::string& url) {
  if (disposed_) return;
  // Loading the current address again adds no entry, so going back never leads to the same page
  // twice through a reload.
  if (!location_.empty() && url != location_) history_.push_back(location_);
  navigate(url);
}

void WebView::historyBack() {
  if (disposed_ || history_.empty()) return;
  const std::string previous = std::move(history_.back());
  history_.pop_back();
  // Calls navigate and not loadURL, which would put the page being left back on the history.
  navigate(previous);
}

void WebView::navigate(const std::string& url) {
  const bool moved = url != location_;
  location_ = url;
  loading_ = true;
  // Drops the old page's downloads before the new page asks for its own.
  downloads_.clear();
  // The number taken here travels with the request and is compared when the answer arrives.
  const std::uint64_t request = ++request_;
  if (PageUrl::isWeb(url)) {
    downloadPage(request);
  } else {
    // Posted rather than called, so LOCATION_CHANGE goes out before the file's COMPLETE or
    // IO_ERROR.
    DeferredQueue::post([this, life = watch(), request] {
      if (!life.expired()) readFile(request);
    });
  }
  // Sent last, when location_ and loading_ already describe the new page to a listener that asks.
  if (moved) dispatchEventWith(LOCATION_CHANGE);
}

void WebView::readFile(std::uint64_t request) {
  // Another page may have been requested between the post and this call.
  if (!isCurrent(request)) return;
  // An empty location has no path and ends in the not-found page, like a file that can't be read.
  const std::optional<std::filesystem::path> path =
      location_.empty() ? std::nullopt : FileUrl::toPath(location_);
  const std::optional<std::string> markup = path ? FileStore::read(*path) : std::nullopt;
  if (!markup) return showNotFound();
  show(*markup);
}

void WebView::downloadPage(std::uint64_t request) {
  downloads_.fetch(
      location_, [this, life = watch(), request](std::optional<std::filesystem::path> file) {
        if (life.expired() || !isCurrent(request)) return;
        const std::optional<std::string> markup = file ? FileStore::read(*file) : std::nullopt;
        // The markup is in memory by now, so the page file is removed whether or not the read
        // succeeded.
        if (file) FileStore::remove(*file);
        if (!markup) return showNotFound();
        show(*markup);
      });
}

void WebView::show(const std::string& markup) {
  loading_ = false;
  notFound_ = false;
  document_ = std::make_unique<HtmlDocument>(HtmlDocument::parse(markup));
  title_ = document_->title();
  // The sizes are keyed by src as written in the markup, and the same src on another page can mean
  // another picture.
  imageSizes_.clear();
  scroller_->scrollToPosition(0, 0);
  layOut();
  build();
  // Listeners run after the content stands, so they can already read the title or scroll.
  dispatchEventWith(Event::COMPLETE);
}

void WebView::showNotFound() {
  Log::warning("WebView: page not found: " + location_);
  loading_ = false;
  notFound_ = true;
  document_.reset();
  title_.clear();
  // An empty page has no height and no background, which makes build hide both the scroll bar and
  // the backdrop.
  page_ = {};
  imageSizes_.clear();
  scroller_->scrollToPosition(0, 0);
  build();
  dispatchEventWith(Event::IO_ERROR);
}

void WebView::layOut() {
  if (!document_) return;
  page_ = HtmlLayout(width_, HtmlLayout::Measure::fonts(), imageSizes_).run(*document_);
  // The first pass uses the full width. Only a page taller than the view is laid out again,
  // narrower, to leave room for the bar.
  if (page_.height <= height_) return;
  const double narrower = std::max(0.0, width_ - ScrollBarSpace);
  page_ = HtmlLayout(narrower, HtmlLayout::Measure::fonts(), imageSizes_).run(*document_);
}

void WebView::build() {
  clearContent();
  background_->setVisible(page_.background.has_value());
  background_->setColor(page_.background.value_or(0));
  // Placed before the not-found branch returns, so a bar left from the previous page is hidden
  // there too.
  showScrollBar();
  if (notFound_) {
    auto message = std::make_shared<TextField>(std::max(0.0, width_ - 2 * HtmlLayout::Margin),
                                               HtmlLayout::BodySize * 2, NotFoundText,
                                               HtmlLayout::BodySize, HtmlLayout::DefaultTextColor);
    message->setName("notFound");
    message->setHAlign(TextField::HAlign::Left);
    message->setVAlign(TextField::VAlign::Top);
    message->setTouchable(false);
    message->setPosition(HtmlLayout::Margin, HtmlLayout::Margin);
    content_->addChild(message);
    return;
  }
  // Gives the content the page's height, margins included, so the scroller knows it.
  auto extent = std::make_shared<Quad>(width_, page_.height);
  extent->setVisible(false);
  content_->addChild(extent);
  for (const HtmlLayout::Box& box : page_.boxes) addBox(box);
}

// The thumb's share of the track is the share of the page in view.
void WebView::showScrollBar() {
  // The distance the page can scroll. Returning when it is not positive also keeps a zero page
  // height out of the divisions below.
  const double longer = page_.height - height_;
  const bool shown = longer > 0 && height_ > 0;
  track_->setVisible(shown);
  thumb_->setVisible(shown);
  if (!shown) return;
  // Centres the bar in the strip that layOut left free at the right edge.
  const double left = width_ - (ScrollBarSpace + kBarWidth) / 2;
  // A view of 400 on a page of 1600 gives a thumb of 100; scrolled 600 of 1200, it sits at 0.5 *
  // 300 = 150. A page of 8000 would give 20, raised to 40. The inner min keeps the lower bound
  // within a view shorter than 40, as clamp requires.
  const double length =
      std::clamp(height_ * height_ / page_.height, std::min(kMinThumb, height_), height_);
  // Clamped so that a scroll position beyond either end leaves the thumb on the track.
  const double along = std::clamp(scroller_->verticalScrollPosition() / longer, 0.0, 1.0);
  track_->readjustSize(kBarWidth, height_);
  track_->setPosition(left, 0);
  thumb_->readjustSize(kBarWidth, length);
  thumb_->setPosition(left, along * (height_ - length));
}

void WebView::addBox(const HtmlLayout::Box& box) {
  std::shared_ptr<DisplayObject> shown;
  switch (box.kind) {
    case HtmlLayout::Box::Kind::Text:
      shown = makeText(box);
      break;
    case HtmlLayout::Box::Kind::Image:
      shown = makeImage(box);
      break;
    case HtmlLayout::Box::Kind::Rule:
      shown = std::make_shared<Quad>(box.rect.width, box.rect.height, box.color);
      break;
  }
  if (box.href.empty()) {
    // Plain content takes no touches; only boxes with an href answer a tap.
    shown->setTouchable(false);
    shown->setPosition(box.rect.x, box.rect.y);
    content_->addChild(shown);
    return;
  }
  auto link = std::make_shared<PageLink>(box.href);
  // The link carries the position, so the picture or text inside it stays at its origin.
  link->setPosition(box.rect.x, box.rect.y);
  link->addChild(shown);
  if (box.kind == HtmlLayout::Box::Kind::Text) {
    auto underline = std::make_shared<Quad>(box.rect.width, kUnderlineHeight, box.color);
    // For font size 20 the line sits 20.4 below the top, but in a box 22 high it is held at 20 to
    // stay inside.
    underline->setY(std::min(box.rect.height - kUnderlineHeight, box.fontSize * kUnderlineDrop));
    link->addChild(underline);
  }
  content_->addChild(link);
}

std::shared_ptr<DisplayObject> WebView::makeText(const HtmlLayout::Box& box) const {
  auto field = std::make_shared<TextField>(box.rect.width, box.rect.height, box.text, box.fontSize,
                                           box.color, box.bold);
  field->setAutoSize(TextField::AutoSize::BothDirections);
  // The layout has already broken the lines; wrapping here could split a piece it placed as one.
  field->setWordWrap(false);
  field->setHAlign(TextField::HAlign::Left);
  field->setVAlign(TextField::VAlign::Top);
  return field;
}

std::shared_ptr<DisplayObject> WebView::makeImage(const HtmlLayout::Box& box) {
  auto loader = std::make_shared<ImageLoader>();
  // The box's size decides, even where it stretches the picture.
  loader->setMaintainAspectRatio(false);
  loader->setFitSize(box.rect.width, box.rect.height);
  // A box without an area means the size is not known yet, so the loaded picture has to report it.
  // The listener is attached before loading starts, and it captures a raw pointer because a shared
  // one would make the loader keep itself alive.
  if (box.rect.width <= 0 || box.rect.height <= 0) {
    loader->addEventListener(
        Event::COMPLETE,
        [this, src = box.src, shown = loader.get()](Event&) { learnSize(src, *shown); }, this);
  }
  loadPicture(loader, PageUrl::resolve(location_, box.src));
  return loader;
}

void WebView::loadPicture(const std::shared_ptr<ImageLoader>& loader, const std::string& address) {
  if (!PageUrl::isWeb(address)) return loader->setSource(address);
  // A weak pointer lets the loader go with its page while the download is pending. If the download
  // fails, the loader is left without a source.
  std::weak_ptr<ImageLoader> target = loader;
  downloads_.fetch(address, [target](std::optional<std::filesystem::path> file) {
    if (std::shared_ptr<ImageLoader> shown = target.lock(); shown && file)
      shown->setSource(file->string());
  });
}

void WebView::learnSize(const std::string& src, const ImageLoader& loader) {
  // A picture used several times on the page is measured once.
  if (imageSizes_.count(src)) return;
  imageSizes_[src] = {loader.texture().width(), loader.texture().height()};
  // Pictures that finish close together share one new layout.
  if (relayoutPosted_) return;
  // The loader that tells is part of the content the new layout replaces.
  relayoutPosted_ = true;
  DeferredQueue::post([this, life = watch()] {
    if (life.expired()) return;
    // Cleared before build, whose new loaders may need to post another layout.
    relayoutPosted_ = false;
    // By now the view may be disposed or showing the not-found message, which has no document.
    if (disposed_ || !document_) return;
    layOut();
    build();
  });
}

void WebView::followLink(const std::string& href) {
  const std::string target = PageUrl::resolve(location_, href);
  // A link that resolves to nothing is logged and the current page stays.
  if (target.empty()) {
    Log::info("WebView: the link \"" + href + "\" leads to no page");
    return;
  }
  // The tapped link belongs to the page being replaced: load once the touch is over.
  DeferredQueue::post([this, life = watch(), target] {
    if (!life.expired()) loadURL(target);
  });
}

void WebView::clearContent() {
  content_->removeChildren(0, -1, true);
}

void WebView::dispose() {
  // Set first, so loadURL and a posted layout that run later return without touching the emptied
  // view.
  disposed_ = true;
  loading_ = false;
  // Makes the number held by a read or download still under way out of date, so its answer is
  // ignored.
  ++request_;
  downloads_.clear();
  history_.clear();
  document_.reset();
  page_ = {};
  title_.clear();
  imageSizes_.clear();
  clearContent();
  Sprite::dispose();
}

}  // namespace platform
