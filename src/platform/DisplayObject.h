#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/EventDispatcher.h"
#include "platform/Filter.h"
#include "platform/Geometry.h"
#include "platform/Painter.h"
#include "platform/Tweenable.h"

namespace platform {

class DisplayObjectContainer;
class Stage;

// A node of the display tree: a transform (position, pivot, scale, rotation), alpha, visibility
// and touchability. Objects are made with std::make_shared; their container holds them.
class DisplayObject : public EventDispatcher,
                      public Tweenable,
                      public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject() = default;
  ~DisplayObject() override;

  double x() const { return x_; }
  double y() const { return y_; }
  void setX(double x);
  void setY(double y);
  void setPosition(double x, double y);
  double pivotX() const { return pivotX_; }
  double pivotY() const { return pivotY_; }
  void setPivotX(double pivotX);
  void setPivotY(double pivotY);
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  void setScaleX(double scaleX);
  void setScaleY(double scaleY);
  void setScale(double scale);
  // Radians, kept within -pi..pi.
  double rotation() const { return rotation_; }
  void setRotation(double radians);
  double alpha() const { return alpha_; }
  // Clamped to 0..1.
  void setAlpha(double alpha);
  bool visible() const { return visible_; }
  void setVisible(bool visible) { visible_ = visible; }
  bool touchable() const { return touchable_; }
  void setTouchable(bool touchable) { touchable_ = touchable; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  BlendMode blendMode() const { return blendMode_; }
  void setBlendMode(BlendMode mode) { blendMode_ = mode; }

  // Clips drawing and hit tests of the object and its children; in the object's own space.
  const std::optional<Rectangle>& clipRect() const { return clipRect_; }
  void setClipRect(std::optional<Rectangle> clip) { clipRect_ = clip; }
  // Stored for the renderer; the tree itself does nothing with it.
  const std::shared_ptr<Filter>& filter() const { return filter_; }
  void setFilter(std::shared_ptr<Filter> filter) { filter_ = std::move(filter); }

  DisplayObjectContainer* parent() const { return parent_; }
  // The topmost ancestor (the object itself when it has no parent).
  DisplayObject* base() const;
  // The ancestor directly below the stage, or null when the object is not on a stage.
  DisplayObject* root() const;
  Stage* stage() const;

  // Own space to parent space: pivot, then scale, rotation and position. Cached.
  const Matrix& transformationMatrix() const;
  // Own space to `targetSpace`; null means the space of the topmost ancestor's parent (global).
  Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
  Rectangle getBounds(const DisplayObject* targetSpace) const;
  // The size of the bounds in parent space; setting them scales the object.
  double width() const;
  double height() const;
  void setWidth(double width);
  void setHeight(double height);
  Point localToGlobal(Point local) const;
  Point globalToLocal(Point global) const;

  // The object hit at a point of its own space, or null. Invisible or untouchable objects, and
  // points outside the clip, hit nothing; a transparent object is still hit.
  virtual DisplayObject* hitTest(Point local);
  // The object's own rectangle in its own space; empty for objects that draw nothing.
  virtual Rectangle localBounds() const { return {}; }

  void removeFromParent(bool dispose = false);
  // Drops every listener; safe to call more than once.
  virtual void dispose();

  // Draws the object in its own space; the caller has entered its transform already.
  virtual void render(Painter& painter) const {}

  EventDispatcher* bubbleParent() const override;

  bool getTweenProperty(std::string_view name, double& value) const override;
  bool setTweenProperty(std::string_view name, double value) override;

  // One line per object: type, name, position, "hidden" when invisible; children indented.
  virtual void drawTree(std::string& out, int depth = 0) const;
  std::string treeDump() const;
  virtual const char* typeName() const { return "DisplayObject"; }

 protected:
  // Tells the stage about enter-frame listeners.
  void listenerAdded(const std::string& type) override;
  // Runs after every change of x or y, so that an index of positions can follow.
  virtual void moved() {}
  // The bounds after `toTarget`; containers unite their children's.
  virtual Rectangle boundsIn(const Matrix& toTarget) const;
  // Appends the type, name, position and visibility (no newline); subclasses may add to it.
  virtual void describe(std::string& out) const;
  // Whether a point of the own space may hit the object or its children at all.
  bool acceptsHitAt(Point local) const;
  // The objects below this one, parents before their children; empty for leaves.
  virtual void collectDescendants(std::vector<std::shared_ptr<DisplayObject>>& out) const {}

 private:
  friend class DisplayObjectContainer;
  friend class Stage;
  friend class TouchProcessor;

  void invalidateMatrix() { matrixDirty_ = true; }

  double x_ = 0, y_ = 0, pivotX_ = 0, pivotY_ = 0;
  double scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
  bool visible_ = true;
  bool touchable_ = true;
  BlendMode blendMode_ = BlendMode::Auto;
  std::string name_;
  std::optional<Rectangle> clipRect_;
  std::shared_ptr<Filter> filter_;
  DisplayObjectContainer* parent_ = nullptr;

  mutable Matrix matrix_;
  mutable bool matrixDirty_ = false;

  // The stage's enter-frame registry slot, while registered there.
  Stage* enterFrameStage_ = nullptr;
  std::size_t enterFrameSlot_ = 0;

  // The touch step in which this object last heard a touch event, so it hears each step once
  // even when several touches pass through it.
  std::uint64_t touchVisit_ = 0;
};

}  // namespace platform
