#pragma once

#include <memory>
#include <string>

#include "Menu/SimpleRedWindow.h"
#include "platform/TextField.h"

// A dialog that so far shows only its title and Back; the windows that the main menu opens and
// that are not built yet stand on it.
class TitledDialog : public SimpleRedWindow {
 public:
  // `titleId` is the text id of the title.
  explicit TitledDialog(int titleId);

  void OnCreate() override;

  int titleId() const { return titleId_; }
  const char* typeName() const override { return "TitledDialog"; }

 private:
  int titleId_;
};
