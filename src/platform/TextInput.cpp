/*
 * Shows a line of text, a faded prompt and a caret, and edits the text from events sent by the
 * stage. Focus is one static pointer: setFocus() takes it from the previous holder and adds the
 * stage listeners, and releaseKeyboard() undoes this. Typing, Backspace and setText() all end in
 * changed(), which updates the display before it sends CHANGE. The prompt and the caret are
 * derived from the text and the focus in refresh().
 */
#include "platform/TextInput.h"

#include <vector>

#include "platform/KeyCodes.h"
#include "platform/KeyboardEvent.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"
#include "platform/TextInputEvent.h"
#include "platform/TouchEvent.h"
#include "platform/Utf8.h"

namespace platform {

TextInput* TextInput::focus_ = nullptr;

namespace {

// Whether a code point passes a Flash-style restrict pattern; later clauses win.
bool restrictAccepts(const std::string& pattern, std::uint32_t cp) {
  const std::vector<std::uint32_t> p = Utf8::decode(pattern);
  if (p.empty()) return true;
  // A pattern that starts with "^" lets everything in except what it lists; otherwise only listed
  // letters pass.
  bool accepted = p.front() == '^';
  bool including = true;
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (p[i] == '^') {
      // Each "^" flips the mode. With "a-z^aeiou", "e" is accepted by the range and then refused
      // by the later clause, while "b" stays accepted.
      including = !including;
      continue;
    }
    // The letter after a backslash is taken literally, even "^"; a backslash at the very end
    // stands for itself.
    if (p[i] == '\\' && i + 1 < p.size()) ++i;
    std::uint32_t low = p[i], high = p[i];
    // A range needs a letter on both sides of the dash, so a dash at the end of the pattern is an
    // ordinary letter.
    if (i + 2 < p.size() && p[i + 1] == '-') {
      high = p[i + 2];
      i += 2;
    }
    if (cp >= low && cp <= high) accepted = including;
  }
  return accepted;
}

}  // namespace

TextInput::TextInput(double width, double height, double fontSize, std::uint32_t color)
    : width_(width),
      height_(height),
      textField_(std::make_shared<TextField>(width, height, "", fontSize, color)),
      promptField_(std::make_shared<TextField>(width, height, "", fontSize, color)),
      caret_(std::make_shared<Quad>(1, height * 0.7, color)) {
  // Left alignment without wrapping keeps the text on one line from the left edge, which the
  // caret's position relies on.
  for (TextField* field : {textField_.get(), promptField_.get()}) {
    field->setHAlign(TextField::HAlign::Left);
    field->setWordWrap(false);
    field->setTouchable(false);
  }
  promptField_->setAlpha(0.5);
  caret_->setTouchable(false);
  addChild(textField_);
  addChild(promptField_);
  addChild(caret_);
  addEventListener(
      TouchEvent::TOUCH, [this](Event& e) { onTouch(static_cast<TouchEvent&>(e)); }, this);
  refresh();
}

TextInput::~TextInput() {
  releaseKeyboard();
}

void TextInput::setText(std::string text) {
  // A CHANGE handler that sets the same text again stops here and does not start another round.
  if (text == text_) return;
  text_ = std::move(text);
  changed();
}

void TextInput::setIsEditable(bool editable) {
  editable_ = editable;
  if (!editable) clearFocus();
}

void TextInput::setFocus() {
  // Without a stage there is nothing to send keys, so the call does nothing.
  if (focused() || !editable_ || !stage()) return;
  if (focus_) focus_->clearFocus();
  Stage* stage = this->stage();
  focus_ = this;
  focusStage_ = stage;
  // Lets releaseKeyboard() find out whether the stage still exists before it uses the plain
  // pointer.
  focusStageLife_ = stage->watch();
  stage->addEventListener(
      KeyboardEvent::KEY_DOWN, [this](Event& e) { onKeyDown(static_cast<KeyboardEvent&>(e)); },
      this);
  stage->addEventListener(
      TextInputEvent::TEXT_INPUT,
      [this](Event& e) { onTextInput(static_cast<TextInputEvent&>(e)); }, this);
  stage->addEventListener(
      TouchEvent::TOUCH, [this](Event& e) { onStageTouch(static_cast<TouchEvent&>(e)); }, this);
  // Registered under a different owner key than the constructor's touch listener, so that giving
  // up the focus removes this listener and leaves the tap working.
  addEventListener(
      Event::REMOVED_FROM_STAGE, [this](Event&) { clearFocus(); }, &focus_);
  if (Runtime* runtime = Runtime::instance()) runtime->startTextInput();
  refresh();
  dispatchEventWith(FOCUS_IN);
}

void TextInput::clearFocus() {
  if (!focused()) return;
  // The focus must be gone before refresh(), which hides the caret and may show the prompt by it.
  releaseKeyboard();
  refresh();
  dispatchEventWith(FOCUS_OUT);
}

void TextInput::releaseKeyboard() {
  if (!focused()) return;
  focus_ = nullptr;
  if (!focusStageLife_.expired()) focusStage_->removeEventListenersOf(this);
  focusStage_ = nullptr;
  removeEventListenersOf(&focus_);
  if (Runtime* runtime = Runtime::instance()) runtime->stopTextInput();
}

void TextInput::onTouch(TouchEvent& event) {
  const Touch* touch = event.getTouch(this, TouchPhase::Ended);
  if (!touch) return;
  const Point at = touch->getLocation(this);
  // A touch that began here but was lifted outside the box does not count as a tap.
  if (Rectangle{0, 0, width_, height_}.contains(at.x, at.y)) setFocus();
}

void TextInput::onStageTouch(TouchEvent& event) {
  for (const Touch& touch : event.touches())
    if (touch.phase() == TouchPhase::Began && !touch.isTouching(this)) {
      clearFocus();
      return;
    }
}

void TextInput::onKeyDown(KeyboardEvent& event) {
  switch (event.keyCode()) {
    case KeyCodes::BACKSPACE:
      // Nothing to remove, so no CHANGE is sent.
      if (text_.empty()) return;
      Utf8::popBack(text_);
      changed();
      break;
    case KeyCodes::ENTER:
      dispatchEventWith(ENTER);
      break;
    case KeyCodes::ESCAPE:
      clearFocus();
      break;
    default:
      break;
  }
}

void TextInput::onTextInput(TextInputEvent& event) {
  type(event.text());
}

void TextInput::type(const std::string& typed) {
  std::size_t length = Utf8::length(text_);
  std::string added;
  for (std::uint32_t cp : Utf8::decode(typed)) {
    // Only accepted letters use up room. With a limit of 5 and "abcd" present, typing "xyz" adds
    // just "x". A longer text put in by setText() is kept, but typing adds nothing to it.
    if (maxChars_ > 0 && length >= maxChars_) break;
    if (cp < 0x20 || !accepts(cp)) continue;
    Utf8::append(added, cp);
    ++length;
  }
  // One event's letters are added together and send a single CHANGE, or none when all were
  // refused.
  if (added.empty()) return;
  text_ += added;
  changed();
}

bool TextInput::accepts(std::uint32_t codePoint) const {
  return restrictAccepts(restrict_, codePoint);
}

void TextInput::changed() {
  refresh();
  dispatchEventWith(Event::CHANGE);
}

void TextInput::refresh() {
  textField_->setText(text_);
  promptField_->setVisible(text_.empty() && !focused());
  caret_->setVisible(focused());
  const Rectangle ink = textField_->textBounds();
  // The caret is 0.7 of the height, so starting at 0.15 centres it: for a height of 40 it is 28
  // tall and starts at 6.
  caret_->setPosition(ink.isEmpty() ? 0 : ink.right(), height_ * 0.15);
}

DisplayObject* TextInput::hitTest(Point local) {
  if (!acceptsHitAt(local)) return nullptr;
  return Rectangle{0, 0, width_, height_}.contains(local.x, local.y) ? this : nullptr;
}

void TextInput::dispose() {
  // Done before the base class disposes, so FOCUS_OUT is sent first and the stage listeners are
  // removed.
  clearFocus();
  DisplayObjectContainer::dispose();
}

}  // namespace platform
