/*
 * Drives a TextInput the way a user would: taps go through a TouchProcessor, while typed text and
 * keys are dispatched to the stage. The input is never addressed directly by typing, so the focus,
 * which is one static value for all inputs, decides who receives it. CHANGE events are counted to
 * show when the text really changed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/KeyCodes.h"
#include "platform/KeyboardEvent.h"
#include "platform/Stage.h"
#include "platform/TextInput.h"
#include "platform/TextInputEvent.h"
#include "platform/TouchProcessor.h"
#include "support/TouchDriver.h"

using namespace platform;

namespace {

// A 200x40 input at (10, 10) on a 400x300 stage.
struct InputStage : testing::Test {
  // The order of these members matters: the touch processor points to the stage and the driver to
  // the processor, so each is built after, and destroyed before, what it uses.
  Stage stage{400, 300};
  TouchProcessor touches{&stage};
  TouchDriver finger{touches};
  std::shared_ptr<TextInput> input = std::make_shared<TextInput>(200, 40);
  int changes = 0;

  InputStage() {
    input->setPosition(10, 10);
    stage.addChild(input);
    input->addEventListener(Event::CHANGE, [this](Event&) { ++changes; });
  }
  void type(const std::string& text) {
    TextInputEvent event(text);
    stage.dispatchEvent(event);
  }
  void key(int code) {
    KeyboardEvent event(KeyboardEvent::KEY_DOWN, 0, code);
    stage.dispatchEvent(event);
  }
};

TEST_F(InputStage, ATapGivesTheKeyboardAndTypingAppends) {
  // Text typed with no focus is dropped, not kept for the input that gets the focus next.
  type("lost");
  EXPECT_EQ(input->text(), "");
  EXPECT_FALSE(TextInput::hasFocus());
  // The input covers x 10 to 210 and y 10 to 50, so this tap lands on it.
  finger.tap(50, 30);
  EXPECT_TRUE(input->focused());
  EXPECT_TRUE(TextInput::hasFocus());
  EXPECT_EQ(TextInput::focus(), input.get());
  type("Иван");
  type(" 7");
  EXPECT_EQ(input->text(), "Иван 7");
  EXPECT_EQ(input->textField().text(), "Иван 7");
  // One text event gives one CHANGE, however many letters it brings.
  EXPECT_EQ(changes, 2);
}

TEST_F(InputStage, BackspaceRemovesWholeLetters) {
  input->setFocus();
  // These letters take one, two and three bytes in UTF-8; removing single bytes would leave broken
  // text after the first key.
  type("aж你");
  key(KeyCodes::BACKSPACE);
  EXPECT_EQ(input->text(), "aж");
  key(KeyCodes::BACKSPACE);
  key(KeyCodes::BACKSPACE);
  EXPECT_EQ(input->text(), "");
  const int before = changes;
  key(KeyCodes::BACKSPACE);
  EXPECT_EQ(changes, before) << "nothing to remove, nothing changes";
}

TEST_F(InputStage, MaxCharsAndRestrictLimitTyping) {
  // An empty restrict string allows everything, and a maxChars of 0 sets no limit. A leading ^
  // allows all but the listed characters, a later one takes characters out again, and a backslash
  // makes the hyphen literal.
  struct Case {
    const char* restrict;
    std::size_t maxChars;
    const char* typed;
    const char* text;
  };
  for (const Case& c :
       {Case{"", 3, "abcdef", "abc"}, Case{"", 2, "жёлтый", "жё"}, Case{"0-9", 0, "a1b2 c3", "123"},
        Case{"^0-9", 0, "a1b2", "ab"}, Case{"a-zA-Z\\-", 0, "Ab-c_1", "Ab-c"},
        Case{"A-Z^Q", 0, "AQZq", "AZ"}, Case{"0-9", 2, "x1y2z3", "12"}}) {
    input->setText("");
    input->setRestrict(c.restrict);
    // The limit counts letters, not bytes, and only accepted ones: with "0-9" and 2, "x1y2z3"
    // gives "12".
    input->setMaxChars(c.maxChars);
    input->setFocus();
    type(c.typed);
    EXPECT_EQ(input->text(), c.text) << c.restrict << " " << c.maxChars << " " << c.typed;
  }
}

TEST_F(InputStage, ControlCharactersAreNotTyped) {
  input->setFocus();
  // Only the tab and the line break are dropped; the letters around them still arrive.
  type("a\tb\n");
  EXPECT_EQ(input->text(), "ab");
}

TEST_F(InputStage, EnterTellsAndEscapeGivesTheKeyboardBack) {
  int enters = 0;
  input->addEventListener(TextInput::ENTER, [&](Event&) { ++enters; });
  input->setFocus();
  key(KeyCodes::ENTER);
  EXPECT_EQ(enters, 1);
  EXPECT_TRUE(input->focused());
  // Escape ends the focus, so the second Enter no longer reaches the input and the count stays at
  // 1.
  key(KeyCodes::ESCAPE);
  EXPECT_FALSE(TextInput::hasFocus());
  key(KeyCodes::ENTER);
  EXPECT_EQ(enters, 1);
}

TEST_F(InputStage, ATouchElsewhereTakesTheFocus) {
  int outs = 0;
  input->addEventListener(TextInput::FOCUS_OUT, [&](Event&) { ++outs; });
  finger.tap(50, 30);
  finger.tap(60, 35);
  EXPECT_TRUE(input->focused()) << "a touch on the input keeps it";
  finger.tap(300, 200);
  EXPECT_FALSE(input->focused());
  EXPECT_EQ(outs, 1);
}

TEST_F(InputStage, OneInputHasTheFocusAtATime) {
  auto other = std::make_shared<TextInput>(100, 40);
  other->setPosition(10, 100);
  stage.addChild(other);
  input->setFocus();
  // The tap lands on the other input, which takes the focus over without the first being cleared
  // by hand.
  finger.tap(50, 120);
  EXPECT_TRUE(other->focused());
  EXPECT_FALSE(input->focused());
  type("x");
  EXPECT_EQ(other->text(), "x");
  EXPECT_EQ(input->text(), "");
  // The focus is static, so it is given back here instead of being left for the next test.
  other->clearFocus();
}

TEST_F(InputStage, LeavingTheStageOrDyingDropsTheFocus) {
  input->setFocus();
  input->removeFromParent();
  EXPECT_FALSE(TextInput::hasFocus());
  stage.addChild(input);
  input->setFocus();
  // The test drops its pointer first, so removing the children destroys the input while it has the
  // focus. Typing afterwards must not reach the dead object.
  input.reset();
  stage.removeChildren();
  EXPECT_FALSE(TextInput::hasFocus());
  type("after");
}

TEST_F(InputStage, ThePromptShowsWhileEmptyAndUnfocused) {
  input->setPrompt("Name");
  EXPECT_TRUE(input->promptField().visible());
  input->setFocus();
  EXPECT_FALSE(input->promptField().visible());
  input->clearFocus();
  input->setText("Bo");
  EXPECT_FALSE(input->promptField().visible());
  // Setting the text from code counts as a change; setting the prompt or moving the focus does
  // not.
  EXPECT_EQ(changes, 1);
}

TEST_F(InputStage, NotEditableTakesNoFocus) {
  input->setFocus();
  // Switching editing off takes away a focus already held, and the later tap must not bring it
  // back.
  input->setIsEditable(false);
  EXPECT_FALSE(TextInput::hasFocus());
  finger.tap(50, 30);
  EXPECT_FALSE(TextInput::hasFocus());
}

}  // namespace
