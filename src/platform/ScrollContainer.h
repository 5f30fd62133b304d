#pragma once

#include <memory>
#include <vector>

#include "platform/Animatable.h"
#include "platform/Juggler.h"
#include "platform/Layout.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"

namespace platform {

class Touch;
class TouchEvent;
class WheelEvent;

// A view port onto content larger than itself, as the map, the menu's demo map and the menus'
// lists use it. The view clips its children and takes touches on its whole area. A touch that
// moves more than MINIMUM_DRAG_DISTANCE along an axis that may scroll drags the content; let go,
// it keeps sliding and slows down by the deceleration rate. Dragged past an edge, the content
// follows at a third of the pace and springs back on release. A turn of the mouse wheel over the
// view scrolls it by WHEEL_STEP per notch, up to the edges; a view that cannot move that way
// leaves the turn to the views around it.
//
// Scrolling moves the children, so content that moves itself (the world) and the container
// agree on where the content is; the scroll positions are how far the view has moved since the
// children were placed. A layout, when set, places the children (and again when one is added
// or removed, or on validate()). SCROLL is sent at every change of a position, SCROLL_COMPLETE
// when a drag, throw or animation comes to rest. Throws and animations run on the juggler given
// at construction, which must outlive the container's use of it.
class ScrollContainer : public Sprite {
 public:
  // Lays the children out once when it ends instead of at every child added or removed while
  // it lasts: a list of n rows added one by one would otherwise be laid out n times.
  class LayoutBatch {
   public:
    explicit LayoutBatch(ScrollContainer& container);
    ~LayoutBatch();
    LayoutBatch(const LayoutBatch&) = delete;
    LayoutBatch& operator=(const LayoutBatch&) = delete;

   private:
    ScrollContainer& container_;
  };

  // Auto scrolls when the content is larger than the view; On always, Off never.
  enum class ScrollPolicy { Auto, On, Off };

  static constexpr const char* SCROLL = "scroll";
  static constexpr const char* SCROLL_COMPLETE = "scrollComplete";
  static constexpr double MINIMUM_DRAG_DISTANCE = 4;
  // Pixels per millisecond below which a throw stops.
  static constexpr double MINIMUM_VELOCITY = 0.02;
  static constexpr double ELASTICITY = 0.33;
  static constexpr double ELASTIC_SNAP_SECONDS = 0.5;
  // Pixels per notch of the wheel.
  static constexpr double WHEEL_STEP = 60;

  ScrollContainer(double viewWidth, double viewHeight, Juggler& juggler = Juggler::main());

  double viewWidth() const { return viewWidth_; }
  double viewHeight() const { return viewHeight_; }
  void setViewSize(double width, double height);

  // The share of its speed a throw keeps per millisecond.
  double decelerationRate() const { return decelerationRate_; }
  void setDecelerationRate(double rate) { decelerationRate_ = rate; }

  ScrollPolicy horizontalScrollPolicy() const { return horizontal_; }
  ScrollPolicy verticalScrollPolicy() const { return vertical_; }
  void setHorizontalScrollPolicy(ScrollPolicy policy) { horizontal_ = policy; }
  void setVerticalScrollPolicy(ScrollPolicy policy) { vertical_ = policy; }
  // Room below the content that the view may scroll into, so that a panel lying over the
  // view's bottom edge can be looked past; 0 unless set.
  double paddingBottom() const { return paddingBottom_; }
  void setPaddingBottom(double padding) { paddingBottom_ = padding; }
  // Without elastic edges a drag stops at the edges.
  bool hasElasticEdges() const { return elasticEdges_; }
  void setHasElasticEdges(bool elastic) { elasticEdges_ = elastic; }

  double horizontalScrollPosition() const { return scrollX_; }
  double verticalScrollPosition() const { return scrollY_; }
  // Not clamped: code may scroll beyond the content.
  void setHorizontalScrollPosition(double position);
  void setVerticalScrollPosition(double position);
  // How far the view may scroll before its edge passes the content's (and the padding below
  // it): the maximum is never
  // negative; the minimum is 0 unless content that moved itself reaches to the left of or above
  // the view.
  double minHorizontalScrollPosition() const { return limits().min.x; }
  double minVerticalScrollPosition() const { return limits().min.y; }
  double maxHorizontalScrollPosition() const { return limits().max.x; }
  double maxVerticalScrollPosition() const { return limits().max.y; }
  // Scrolls to a position clamped to the content, over `seconds` with an ease-out curve (at
  // once for 0 or less), stopping any drag throw or earlier animation.
  void scrollToPosition(double horizontal, double vertical, double seconds = 0);
  // Ends a throw or an animation where it stands.
  void stopScrolling();
  bool isDragging() const { return dragging_; }
  // A drag, a throw or an animation is under way.
  bool isScrolling() const;

  const std::shared_ptr<Layout>& layout() const { return layout_; }
  void setLayout(std::shared_ptr<Layout> layout);
  void validate() { arrange(nullptr); }
  // Where the content lies when unscrolled: the layout's size from the origin when there is one,
  // else the children's bounds.
  Rectangle contentBounds() const;

  DisplayObject* hitTest(Point local) override;
  void dispose() override;
  bool getTweenProperty(std::string_view name, double& value) const override;
  bool setTweenProperty(std::string_view name, double value) override;
  const char* typeName() const override { return "ScrollContainer"; }

 private:
  // Advances a throw on the juggler.
  class Throw : public Animatable {
   public:
    explicit Throw(ScrollContainer& owner) : owner_(owner) {}
    void advanceTime(double seconds) override { owner_.advanceThrow(seconds); }

   private:
    ScrollContainer& owner_;
  };
  struct Limits {
    Point min, max;
  };
  struct Sample {
    double time;
    Point location;
  };

  Limits limits() const;
  void scrollTo(double x, double y);
  bool scrollsHorizontally(const Limits& limits) const;
  bool scrollsVertically(const Limits& limits) const;
  void arrange(const DisplayObject* leaving);
  void onChildEvent(Event& event, bool leaving);
  void onTouch(TouchEvent& event);
  void onWheel(WheelEvent& event);
  void beginTouch(const Touch& touch);
  void moveTouch(const Touch& touch);
  void endTouch();
  double elastic(double position, double min, double max) const;
  Point releaseVelocity() const;
  void startThrow(Point velocity);
  void advanceThrow(double seconds);
  void animateTo(double x, double y, double seconds, const std::string& transition);
  void finishScroll();

  double viewWidth_;
  double viewHeight_;
  double decelerationRate_ = 0.998;
  ScrollPolicy horizontal_ = ScrollPolicy::Auto;
  ScrollPolicy vertical_ = ScrollPolicy::Auto;
  bool elasticEdges_ = true;
  double paddingBottom_ = 0;
  double scrollX_ = 0;
  double scrollY_ = 0;
  Juggler* juggler_;
  std::shared_ptr<Layout> layout_;
  Point layoutSize_;
  int batches_ = 0;

  // The touch being followed, from its Began until its end.
  int touchId_ = -1;
  bool dragging_ = false;
  bool dragX_ = false, dragY_ = false;
  Point touchStart_;
  Point scrollStart_;
  Limits dragLimits_;
  std::vector<Sample> samples_;

  Throw throw_{*this};
  Point velocity_;
  Limits throwLimits_;
  std::unique_ptr<Tween> tween_;
};

}  // namespace platform
