/*
 * Keeps one object's transform and answers questions that depend on it: its matrix, bounds, size
 * and hit tests. Setters of the transform store a value and mark the matrix dirty; the next reader
 * rebuilds it, so several changes in a row cost one rebuild. Conversions to other spaces walk the
 * parent pointers and multiply these matrices. The stage is found by the same walk, which also
 * decides whether an enter-frame listener can be registered at once or has to wait until the
 * object joins a stage.
 */
#include "platform/DisplayObject.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "platform/DisplayObjectContainer.h"
#include "platform/Stage.h"

namespace platform {

namespace {

// Infinities and NaN become 0, so they never reach the matrix. Other angles beyond half a turn are
// wrapped by whole turns: 1.5 pi becomes -0.5 pi. A result of exactly -pi is given as pi.
double normalizedAngle(double radians) {
  if (!std::isfinite(radians)) return 0;
  constexpr double pi = std::numbers::pi;
  if (radians >= -pi && radians <= pi) return radians;
  double turned = std::remainder(radians, 2 * pi);
  return turned == -pi ? pi : turned;
}

void appendNumber(std::string& out, double value) {
  char buffer[32];
  // Six significant digits without trailing zeros: 12.50 is written as 12.5.
  std::snprintf(buffer, sizeof buffer, "%g", value);
  out += buffer;
}

}  // namespace

// The stage registered this object by raw pointer, so the entry must go before the object does.
DisplayObject::~DisplayObject() {
  if (enterFrameStage_) enterFrameStage_->unregisterEnterFrame(this);
}

void DisplayObject::setX(double x) {
  x_ = x;
  invalidateMatrix();
  moved();
}

void DisplayObject::setY(double y) {
  y_ = y;
  invalidateMatrix();
  moved();
}

// Sets both coordinates before moved() runs, so an override never sees the new x with the old y,
// as it would after setX() followed by setY().
void DisplayObject::setPosition(double x, double y) {
  x_ = x;
  y_ = y;
  invalidateMatrix();
  moved();
}

void DisplayObject::setPivotX(double pivotX) {
  pivotX_ = pivotX;
  invalidateMatrix();
}

void DisplayObject::setPivotY(double pivotY) {
  pivotY_ = pivotY;
  invalidateMatrix();
}

void DisplayObject::setScaleX(double scaleX) {
  scaleX_ = scaleX;
  invalidateMatrix();
}

void DisplayObject::setScaleY(double scaleY) {
  scaleY_ = scaleY;
  invalidateMatrix();
}

void DisplayObject::setScale(double scale) {
  scaleX_ = scaleY_ = scale;
  invalidateMatrix();
}

void DisplayObject::setRotation(double radians) {
  rotation_ = normalizedAngle(radians);
  invalidateMatrix();
}

void DisplayObject::setAlpha(double alpha) {
  // NaN needs its own test because std::clamp would hand it back unchanged.
  alpha_ = std::isnan(alpha) ? 0 : std::clamp(alpha, 0.0, 1.0);
}

DisplayObject* DisplayObject::base() const {
  const DisplayObject* object = this;
  while (object->parent_) object = object->parent_;
  return const_cast<DisplayObject*>(object);
}

// Stops one step below the stage. The stage itself has no parent, so for it the result is null, as
// it is for an object whose topmost ancestor is no stage.
DisplayObject* DisplayObject::root() const {
  for (const DisplayObject* object = this; object->parent_; object = object->parent_)
    if (dynamic_cast<const Stage*>(object->parent_)) return const_cast<DisplayObject*>(object);
  return nullptr;
}

Stage* DisplayObject::stage() const {
  // A stage counts here only as the topmost object of the chain.
  return dynamic_cast<Stage*>(base());
}

const Matrix& DisplayObject::transformationMatrix() const {
  if (!matrixDirty_) return matrix_;
  double cos = 1, sin = 0;
  if (rotation_ != 0) {
    cos = std::cos(rotation_);
    sin = std::sin(rotation_);
  }
  Matrix& m = matrix_;
  m.a = scaleX_ * cos;
  m.b = scaleX_ * sin;
  m.c = -scaleY_ * sin;
  m.d = scaleY_ * cos;
  // The offset is chosen so that the pivot lands on (x_, y_). With x_ 100, pivotX_ 10, scale 2 and
  // no rotation, a is 2 and tx is 80, so local x 10 maps to 2 * 10 + 80 = 100.
  m.tx = x_ - pivotX_ * m.a - pivotY_ * m.c;
  m.ty = y_ - pivotX_ * m.b - pivotY_ * m.d;
  matrixDirty_ = false;
  return m;
}

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const {
  if (targetSpace == this) return Matrix::identity();
  Matrix result;
  // The common case, an ancestor as target, needs no inversion.
  for (const DisplayObject* object = this; object; object = object->parent_) {
    if (object == targetSpace) return result;
    result = result.concatenated(object->transformationMatrix());
  }
  if (!targetSpace) return result;
  // The target is not above this object, so the way leads up to global space and down again
  // through the target's inverted matrix. The inner call passes null and therefore returns before
  // this line.
  return result.concatenated(targetSpace->getTransformationMatrix(nullptr).inverted());
}

Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
  return boundsIn(getTransformationMatrix(targetSpace));
}

Rectangle DisplayObject::boundsIn(const Matrix& toTarget) const {
  Rectangle local = localBounds();
  // The clip is given in the object's own space, so it has to be applied before the transform.
  if (clipRect_) local = local.intersection(*clipRect_);
  return toTarget.transform(local);
}

double DisplayObject::width() const {
  return getBounds(parent_).width;
}

double DisplayObject::height() const {
  return getBounds(parent_).height;
}

// Works out the width the object would have at scale 1 and derives the new scale from it: 100 wide
// at scale 2 gives 50, so a width of 200 sets scale 4. A scale near zero cannot be divided by, so
// it is set to 1 first and the width measured then.
void DisplayObject::setWidth(double width) {
  double actual;
  if (std::abs(scaleX_) < 1e-8) {
    setScaleX(1);
    actual = this->width();
  } else {
    actual = std::abs(this->width() / scaleX_);
  }
  // An object without width cannot be scaled to one; it keeps its scale, or 1 if that was near
  // zero.
  if (actual != 0) setScaleX(width / actual);
}

void DisplayObject::setHeight(double height) {
  double actual;
  if (std::abs(scaleY_) < 1e-8) {
    setScaleY(1);
    actual = this->height();
  } else {
    actual = std::abs(this->height() / scaleY_);
  }
  if (actual != 0) setScaleY(height / actual);
}

Point DisplayObject::localToGlobal(Point local) const {
  return getTransformationMatrix(nullptr).transform(local);
}

Point DisplayObject::globalToLocal(Point global) const {
  return getTransformationMatrix(nullptr).inverted().transform(global);
}

bool DisplayObject::acceptsHitAt(Point local) const {
  return visible_ && touchable_ && (!clipRect_ || clipRect_->contains(local.x, local.y));
}

DisplayObject* DisplayObject::hitTest(Point local) {
  if (!acceptsHitAt(local)) return nullptr;
  return localBounds().contains(local.x, local.y) ? this : nullptr;
}

void DisplayObject::removeFromParent(bool dispose) {
  // The parent does the removal, with its events. Without a parent, just the disposal is left to
  // do.
  if (parent_)
    parent_->removeChild(this, dispose);
  else if (dispose)
    this->dispose();
}

void DisplayObject::dispose() {
  removeEventListeners();
}

// The dispatcher walks the whole chain before the first listener runs, so a cut set just before
// a dispatch shortens that chain only; reaching the cut or the top clears it.
EventDispatcher* DisplayObject::bubbleParent() const {
  return parent_;
}

void DisplayObject::listenerAdded(const std::string& type) {
  // Off stage nothing happens here; the container registers the object when it joins a stage. The
  // slot test prevents a second registration when more listeners follow.
  if (!enterFrameStage_ && type == Event::ENTER_FRAME)
    if (Stage* s = stage()) s->registerEnterFrame(this);
}

bool DisplayObject::getTweenProperty(std::string_view name, double& value) const {
  // "scale" reads scaleX_ alone, while setTweenProperty() writes both axes. An unknown name
  // returns false and leaves `value` untouched.
  if (name == "x")
    value = x_;
  else if (name == "y")
    value = y_;
  else if (name == "pivotX")
    value = pivotX_;
  else if (name == "pivotY")
    value = pivotY_;
  else if (name == "scaleX" || name == "scale")
    value = scaleX_;
  else if (name == "scaleY")
    value = scaleY_;
  else if (name == "rotation")
    value = rotation_;
  else if (name == "alpha")
    value = alpha_;
  else if (name == "width")
    value = width();
  else if (name == "height")
    value = height();
  else
    return false;
  return true;
}

// Goes through the setters, so tweened values get the same clamping, angle wrapping, matrix
// invalidation and moved() calls as direct ones.
bool DisplayObject::setTweenProperty(std::string_view name, double value) {
  if (name == "x")
    setX(value);
  else if (name == "y")
    setY(value);
  else if (name == "pivotX")
    setPivotX(value);
  else if (name == "pivotY")
    setPivotY(value);
  else if (name == "scaleX")
    setScaleX(value);
  else if (name == "scaleY")
    setScaleY(value);
  else if (name == "scale")
    setScale(value);
  else if (name == "rotation")
    setRotation(value);
  else if (name == "alpha")
    setAlpha(value);
  else if (name == "width")
    setWidth(value);
  else if (name == "height")
    setHeight(value);
  else
    return false;
  return true;
}

void DisplayObject::describe(std::string& out) const {
  out += typeName();
  out += " \"";
  out += name_;
  out += "\" (";
  appendNumber(out, x_);
  out += ", ";
  appendNumber(out, y_);
  out += ")";
  if (!visible_) out += " hidden";
}

void DisplayObject::drawTree(std::string& out, int depth) const {
  out.append(2 * static_cast<std::size_t>(std::max(depth, 0)), ' ');
  describe(out);
  out += '\n';
}

std::string DisplayObject::treeDump() const {
  std::string out;
  drawTree(out);
  return out;
}

}  // namespace platform
