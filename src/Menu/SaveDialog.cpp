/*
 * Builds the save dialog and writes the save with its picture. The constructor takes a preview of
 * the world's view, and OnCreate lays out the name box, the list of saves, the preview and a line
 * for problems. A press in the list only fills the name box; nothing is written until OnOK turns
 * the typed text into a name, draws a fresh picture and asks the world to save. A rejected name or
 * a failed save returns before the base closes the dialog.
 */
#include "Menu/SaveDialog.h"

#include "Engine/Global.h"
#include "Engine/SaveName.h"
#include "Engine/WARWorld.h"
#include "Menu/OwnMenu.h"
#include "Menu/myMessages.h"
#include "framework/Files/FileManager.h"
#include "platform/Bitmap.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/Quad.h"
#include "platform/RenderTarget.h"

namespace {

constexpr double kMargin = 110;
constexpr double kBoxY = 60;
constexpr double kBoxWidth = 1100;
constexpr double kBoxHeight = 44;
constexpr double kBoxFont = 24;
constexpr double kPreviewY = 120;
constexpr double kProblemY = 760;
constexpr double kProblemSize = 28;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kProblemColor = 0xFF6060;
// Typing never makes a path: no slash, no backslash.
constexpr const char* kNoSeparators = "^/\\\\";

// The world's view drawn into a picture of the given size, from its top-left corner; none
// without a world or a renderer.
std::shared_ptr<platform::Bitmap> drawView(int width, int height) {
  WARWorld* world = WARWorld::getInstance();
  if (!world || !world->scrollContainer()) return nullptr;
  platform::RenderTarget target(width, height);
  if (!target.valid()) return nullptr;
  target.draw(*world->scrollContainer());
  return target.finish();
}

}  // namespace

// The preview is taken at construction, before this dialog is on a stage and so before its own
// pop-in can end and blur the world.
SaveDialog::SaveDialog() {
  if (WARWorld* world = WARWorld::getInstance()) {
    const auto width = static_cast<int>(world->viewWidth());
    const auto height = static_cast<int>(world->viewHeight());
    // An empty view or a failed drawing leaves preview_ null, and addPreview then adds nothing.
    if (auto picture = width > 0 && height > 0 ? drawView(width, height) : nullptr)
      preview_ = std::make_shared<platform::Image>(platform::Texture::fromBitmap(picture));
  }
}

void SaveDialog::OnCreate() {
  SimpleRedWindow::OnCreate();
  if (buttonOk) buttonOk->setText(myMessages::GetString(myMessages::MES_Save));
  addNameBox();
  list = std::make_shared<SaveList>([this](const std::string& name) {
    if (nameBox) nameBox->setText(name);
  });
  list->setPosition(FrameWidth - kMargin - SaveList::Width, kPreviewY);
  addChild(list);
  setDisposedObject(list);
  addPreview();
  problem = std::make_shared<platform::TextField>(kBoxWidth, kBoxHeight * 1.5, "", kProblemSize,
                                                  kProblemColor);
  problem->setName("problem");
  problem->setTouchable(false);
  problem->setPosition(kMargin / 2, kProblemY);
  // Added after the preview, whose lower edge at 100 + 700 = 800 passes the line's top at 760, so
  // the text is drawn over the picture.
  addChild(problem);
  setDisposedObject(problem);
}

void SaveDialog::addNameBox() {
  auto backing = std::make_shared<platform::Quad>(kBoxWidth, kBoxHeight, kBlack);
  backing->setPosition(kMargin / 2, kBoxY);
  // The backing goes in before the input at the same position, so it lies behind the text.
  addChild(backing);
  setDisposedObject(backing);
  nameBox = std::make_shared<platform::TextInput>(kBoxWidth, kBoxHeight, kBoxFont, kWhite);
  nameBox->setName("name");
  nameBox->textField().setHAlign(platform::TextField::HAlign::Left);
  nameBox->setMaxChars(SaveName::MaxTyped);
  nameBox->setRestrict(kNoSeparators);
  nameBox->setText(FirstName);
  nameBox->setPosition(kMargin / 2, kBoxY);
  addChild(nameBox);
  setDisposedObject(nameBox);
}

void SaveDialog::addPreview() {
  if (!preview_) return;
  preview_->setName("preview");
  preview_->setWidth(PreviewWidth);
  preview_->setHeight(PreviewHeight);
  preview_->setPosition(kMargin / 2, kPreviewY - 20);
  // The preview spans x from 55 to 1155, while the list added before it starts at 1716 - 110 - 480
  // = 1126. Untouchable, it leaves presses on that shared strip to the list.
  preview_->setTouchable(false);
  addChild(preview_);
  setDisposedObject(preview_);
}

void SaveDialog::tell(const std::string& text) {
  platform::Log::error("SaveDialog: " + text);
  if (problem) problem->setText(text);
}

void SaveDialog::OnOK(platform::Event* event) {
  if (closedBeforeBuilt()) return;
  WARWorld* world = WARWorld::getInstance();
  // Without a world there is nothing to save, and OK just closes the dialog.
  if (world) {
    const std::optional<std::string> name = SaveName::FromTyped(nameBox->text());
    if (!name) {
      tell("\"" + nameBox->text() + "\" cannot be a save name.");
      return;
    }
    // The picture shows the view without the dialog's blur.
    world->setFilter(nullptr);
    const auto path =
        platform::Folders::safeChild(FileManager::GetKalmora2Dir(), SaveName::PreviewOf(*name));
    const auto picture = drawView(PictureWidth, PictureHeight);
    // The picture is optional: a missing path, drawing or file is only logged, and the save goes
    // on.
    if (!path || !picture || !picture->savePng(path->string()))
      platform::Log::warning("SaveDialog: no picture written for " + *name);
    Global::SaveXml = *name;
    if (!world->SaveState(*name)) {
      tell("The game could not be saved as \"" + *name + "\".");
      return;
    }
    OwnMenu::Show();
  }
  SimpleRedWindow::OnOK(event);
}
