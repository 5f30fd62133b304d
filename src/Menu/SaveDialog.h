#pragma once

#include <memory>
#include <string>

#include "Menu/SaveList.h"
#include "Menu/SimpleRedWindow.h"
#include "platform/Image.h"
#include "platform/TextField.h"
#include "platform/TextInput.h"

// Saves the running game under a typed name, with a picture of the view beside it. The game
// runs on while it is open; the save is of the moment OK is pressed. A save that cannot be
// written is told in the dialog, which stays open for another name or Back.
class SaveDialog : public SimpleRedWindow {
 public:
  static constexpr double PreviewWidth = 1100;
  static constexpr double PreviewHeight = 700;
  // The region of the view the saved picture keeps, from its top-left corner.
  static constexpr int PictureWidth = 1024;
  static constexpr int PictureHeight = 768;
  static constexpr const char* FirstName = "save";

  // Draws the view as it is now, for the preview.
  SaveDialog();

  void OnCreate() override;
  void OnOK(platform::Event* event = nullptr) override;

  const char* typeName() const override { return "SaveDialog"; }

  // Null until the frame has loaded.
  std::shared_ptr<platform::TextInput> nameBox;
  std::shared_ptr<SaveList> list;
  std::shared_ptr<platform::TextField> problem;

 private:
  void addNameBox();
  void addPreview();
  void tell(const std::string& text);

  std::shared_ptr<platform::Image> preview_;
};
