#pragma once

#include <memory>
#include <string>

#include "img/bigImages/progress/code/ProgressLabel.h"
#include "platform/Sprite.h"

namespace img::bigImages::progress::code {

// The loading panel of the display root: one green text field on which the root writes what is
// being loaded.
class ProgressAnimation : public platform::Sprite {
 public:
  ProgressAnimation();

  // Replaces the whole text.
  void Message(const std::string& message);
  // Adds the message on a line of its own.
  void MessageAdd(const std::string& message);
  // The panel has nothing to animate; the root calls these when it shows and hides it.
  void play() {}
  void stop() {}
  void dispose() override;

  ProgressLabel* label() const { return label_.get(); }
  const char* typeName() const override { return "ProgressAnimation"; }

 private:
  std::shared_ptr<ProgressLabel> label_;
};

}  // namespace img::bigImages::progress::code
