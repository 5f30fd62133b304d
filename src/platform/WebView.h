#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/HtmlDocument.h"
#include "platform/HtmlLayout.h"
#include "platform/ImageLoader.h"
#include "platform/PageDownloads.h"
#include "platform/Quad.h"
#include "platform/ScrollContainer.h"
#include "platform/Sprite.h"
#include "platform/TextField.h"

namespace platform {

// The page view: shows pages of the game's small HTML subset (see HtmlLayout) from local files
// or http and https addresses, laid out to its width and scrolled vertically when longer. One
// class serves as a control inside a window and as a view laid over the stage: its view port is
// a rectangle in its parent's space. A page longer than the view is laid out a bar narrower and
// shows a scroll bar in that strip, whose thumb tells how much of the page is in view and
// where. A tap on a link loads the link's page in the same view and
// puts the current one on the history. A page that cannot be read shows NotFoundText.
//
// Files are read after the current frame's step, downloads arrive from frame polls; what
// arrives after dispose() or after another load has begun is dropped. Events: LOCATION_CHANGE
// when a load begins at another address, Event::COMPLETE when its page is shown, Event::IO_ERROR
// when it cannot be read.
class WebView : public Sprite {
 public:
  static constexpr const char* LOCATION_CHANGE = "locationChange";
  static constexpr const char* NotFoundText = "Page not found";

  WebView();

  void setViewPort(double x, double y, double width, double height);
  Rectangle viewPort() const { return {x(), y(), width_, height_}; }

  // A "file://" address, a plain path or an http or https address. The page shown so far goes
  // on the history unless it is the same address.
  void loadURL(const std::string& url);
  // Loads the previous page of the history; nothing when there is none.
  void historyBack();
  bool isHistoryBackEnabled() const { return !history_.empty(); }
  const std::string& location() const { return location_; }
  // The title of the page shown; empty while none is.
  const std::string& title() const { return title_; }
  bool isLoading() const { return loading_; }
  bool showsNotFound() const { return notFound_; }
  // The layout of the page shown.
  const HtmlLayout::Page& page() const { return page_; }
  ScrollContainer& scroller() const { return *scroller_; }
  // The scroll bar's thumb; visible while the page is longer than the view.
  const Quad& scrollThumb() const { return *thumb_; }
  // The strip at the right edge that a long page leaves to the scroll bar.
  static constexpr double ScrollBarSpace = 28;

  // Frees the page, its pictures and downloads; the view loads nothing afterwards.
  void dispose() override;
  const char* typeName() const override { return "WebView"; }

 private:
  void navigate(const std::string& url);
  void readFile(std::uint64_t request);
  void downloadPage(std::uint64_t request);
  bool isCurrent(std::uint64_t request) const { return !disposed_ && request == request_; }
  void show(const std::string& markup);
  void showNotFound();
  void layOut();
  void build();
  void addBox(const HtmlLayout::Box& box);
  std::shared_ptr<DisplayObject> makeText(const HtmlLayout::Box& box) const;
  std::shared_ptr<DisplayObject> makeImage(const HtmlLayout::Box& box);
  void loadPicture(const std::shared_ptr<ImageLoader>& loader, const std::string& address);
  void learnSize(const std::string& src, const ImageLoader& loader);
  void followLink(const std::string& href);
  void clearContent();
  void showScrollBar();

  double width_ = 0;
  double height_ = 0;
  std::shared_ptr<Quad> background_;
  std::shared_ptr<ScrollContainer> scroller_;
  std::shared_ptr<Quad> track_;
  std::shared_ptr<Quad> thumb_;
  // The scroller's only child, so scrolling survives a new layout of the same page.
  std::shared_ptr<Sprite> content_;
  std::string location_;
  std::string title_;
  std::vector<std::string> history_;
  std::unique_ptr<HtmlDocument> document_;
  HtmlLayout::Page page_;
  // The own sizes of pictures whose tags give none, by their address on the page.
  std::map<std::string, Point> imageSizes_;
  PageDownloads downloads_;
  std::uint64_t request_ = 0;
  bool loading_ = false;
  bool notFound_ = false;
  bool relayoutPosted_ = false;
  bool disposed_ = false;
};

}  // namespace platform
