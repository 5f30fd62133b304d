#pragma once

#include <memory>
#include <string>

#include "platform/Sprite.h"
#include "platform/TextField.h"
#include "platform/Timer.h"

// The debug message strip at the top of the screen, present while the statistics setting is
// on. A message slides it down, it holds the text for a moment and slides up out of view again.
class SimpleSmallWindow : public platform::Sprite {
 public:
  enum State { Hidden = 0, SlidingUp = 1, SlidingDown = 2, Holding = 3 };
  static constexpr double TickMs = 50;
  static constexpr double DY = 6;
  static constexpr int HoldTicks = 30;

  SimpleSmallWindow();
  ~SimpleSmallWindow() override;

  // Shows the strip (it keeps its course unless hidden), adds the text to the chat log and
  // shows the text.
  void Message(const std::string& text);

  // The latest text; empty before the first message.
  const std::string& text() const { return text_; }
  State state() const { return state_; }
  const char* typeName() const override { return "SimpleSmallWindow"; }

 private:
  void onTick();
  void replaceLabel(const std::string& text);

  State state_ = Hidden;
  int index = 0;
  std::unique_ptr<platform::Timer> myTimer;
  std::shared_ptr<platform::TextField> label_;
  std::string text_;
};
