/*
 * Lists the saved games beside a preview picture and restores the chosen one on OK. A press in the
 * list only records the name through choose; OnOK does the restoring and then closes the window in
 * every case, even after a failure.
 */
#include "Menu/LoadDialog.h"

#include "Engine/Game.h"
#include "Engine/Global.h"
#include "Engine/SaveName.h"
#include "Menu/SaveNotice.h"
#include "Menu/myMessages.h"
#include "framework/Files/myFile.h"

namespace {

constexpr double kMargin = 110;
constexpr const char* kNotLoaded = "The saved game could not be loaded.";

}  // namespace

void LoadDialog::OnCreate() {
  SimpleRedWindow::OnCreate();
  if (buttonOk) buttonOk->setText(myMessages::GetString(myMessages::MES_Load));
  list = std::make_shared<SaveList>([this](const std::string& name) { choose(name); });
  // Puts the list's right edge 110 short of the frame's.
  list->setPosition(FrameWidth - kMargin - SaveList::Width, kMargin);
  addChild(list);
  setDisposedObject(list);
  preview = std::make_shared<platform::ImageLoader>();
  preview->setName("preview");
  preview->setFitSize(PreviewWidth, PreviewHeight);
  preview->setMaintainAspectRatio(true);
  preview->setPosition(kMargin / 2, kMargin);
  addChild(preview);
  setDisposedObject(preview);
}

void LoadDialog::choose(const std::string& name) {
  chosen_ = name;
  // The choice is kept even while there is no preview to update.
  if (!preview) return;
  const std::string picture = myFile::FullKalmora2Path(SaveName::PreviewOf(name));
  // An empty source replaces the previous save's picture when this one has none.
  preview->setSource(!picture.empty() && myFile::FileExists(picture) ? picture : std::string());
}

void LoadDialog::OnOK(platform::Event* event) {
  if (closedBeforeBuilt()) return;
  // With nothing chosen, OK only closes the window.
  if (!chosen_.empty()) {
    Global::SaveXml = chosen_;
    // A running game of the same map would be kept instead of restored.
    Game* game = Game::getInstance();
    const bool running = game && game->world();
    if (running) game->DestroyWorld();
    if (!game || !game->RestoreGame(Global::SaveXml, SaveNotice::Show)) {
      // The old world is already destroyed, so there is no game to go back to. When none was
      // running, the notice is enough.
      if (running) game->Exit();
      SaveNotice::Show(kNotLoaded);
    }
  }
  SimpleRedWindow::OnOK(event);
}
