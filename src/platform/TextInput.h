#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/DisplayObjectContainer.h"
#include "platform/Quad.h"
#include "platform/TextField.h"

namespace platform {

class KeyboardEvent;
class Stage;
class TextInputEvent;
class TouchEvent;

// One line of editable text. A tap gives it the keyboard: while it has the focus, typed text
// (the stage's TextInputEvent) is appended, Backspace removes the last letter, Enter sends ENTER
// and Escape gives the keyboard back; a touch that begins elsewhere on the stage takes the focus
// away. At most one text input has the focus; game code asks hasFocus() before it treats
// letters and digits as its own keys. The text sends Event::CHANGE when it changes.
class TextInput : public DisplayObjectContainer {
 public:
  static constexpr const char* ENTER = "enter";
  static constexpr const char* FOCUS_IN = "focusIn";
  static constexpr const char* FOCUS_OUT = "focusOut";

  TextInput(double width, double height, double fontSize = 24, std::uint32_t color = 0x000000);
  ~TextInput() override;

  // Whether any text input has the keyboard, and which.
  static bool hasFocus() { return focus_ != nullptr; }
  static TextInput* focus() { return focus_; }

  const std::string& text() const { return text_; }
  // Taken as it stands: restrict and maxChars apply to typing only.
  void setText(std::string text);
  // Shown in place of an empty text while the input does not have the focus.
  const std::string& prompt() const { return promptField_->text(); }
  void setPrompt(std::string prompt) { promptField_->setText(std::move(prompt)); }
  // The most letters typing may reach; 0 means no limit.
  std::size_t maxChars() const { return maxChars_; }
  void setMaxChars(std::size_t count) { maxChars_ = count; }
  // The letters typing may enter, as Flash writes them: single letters and ranges ("a-z"),
  // "^" to exclude what follows, "\" before a letter meant literally; empty lets everything in.
  const std::string& restrict() const { return restrict_; }
  void setRestrict(std::string restrict) { restrict_ = std::move(restrict); }
  bool isEditable() const { return editable_; }
  // Not editable, a tap does not give it the focus and it loses the focus it had.
  void setIsEditable(bool editable);

  bool focused() const { return focus_ == this; }
  void setFocus();
  void clearFocus();

  TextField& textField() { return *textField_; }
  TextField& promptField() { return *promptField_; }

  DisplayObject* hitTest(Point local) override;
  void dispose() override;
  const char* typeName() const override { return "TextInput"; }

 private:
  void onTouch(TouchEvent& event);
  void onStageTouch(TouchEvent& event);
  void onKeyDown(KeyboardEvent& event);
  void onTextInput(TextInputEvent& event);
  void type(const std::string& typed);
  bool accepts(std::uint32_t codePoint) const;
  void changed();
  void refresh();
  // Drops the focus without telling anyone: for the destructor.
  void releaseKeyboard();

  static TextInput* focus_;

  double width_;
  double height_;
  std::string text_;
  std::size_t maxChars_ = 0;
  std::string restrict_;
  bool editable_ = true;
  std::shared_ptr<TextField> textField_;
  std::shared_ptr<TextField> promptField_;
  std::shared_ptr<Quad> caret_;
  // The stage that sends the keys while the input has the focus.
  Stage* focusStage_ = nullptr;
  std::weak_ptr<const void> focusStageLife_;
};

}  // namespace platform
