#pragma once

#include <vector>

#include "platform/Event.h"
#include "platform/Sprite.h"

// The base of every modal dialog. Open dialogs are listed oldest first; Enter and Escape drive
// the oldest. While one is open the main menu is hidden. The frame, its buttons and the pop-in
// come with the dialogs themselves.
class SimpleRedWindow : public platform::Sprite {
 public:
  // Joins the list of open dialogs at once, before it is on a stage.
  SimpleRedWindow();
  ~SimpleRedWindow() override;

  static bool WindowExists() { return !instances.empty(); }
  // The oldest open dialog, or null.
  static SimpleRedWindow* GetSimpleRedWindowInstance();

  // Closes the dialog: off the list, the menu shown again when `needShowMenu`, off the stage.
  // The object lives on until the end of the frame, so it may close inside its own handler.
  virtual void Dispose();
  // Confirm and back out; the event is null when a key calls them. Both close the dialog.
  virtual void OnOK(platform::Event* event = nullptr);
  virtual void OnBack(platform::Event* event = nullptr);

  const char* typeName() const override { return "SimpleRedWindow"; }

  bool needShowMenu = true;

 private:
  // Returns whether the dialog was still listed.
  bool leaveList();

  static inline std::vector<SimpleRedWindow*> instances;
};
