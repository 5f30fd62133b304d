/*
 * Drives the options dialog from the main menu and checks what reaches the myOptions settings, the
 * settings file, the sound manager and the offline folder. A test sets the static settings first,
 * since the dialog reads them while it is built, then opens it, works its controls and ends with
 * OnOK or OnBack. Unpacking runs on the deferred queue and the timer, so its files appear only
 * after both have been turned by hand. The second fixture switches showStats on before opening,
 * which adds two buttons to the bottom row.
 */
#include "Menu/OptionDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Menu/MainMenuKit.h"
#include "Menu/myMessages.h"
#include "framework/GooglePlay/FakeGameService.h"
#include "framework/Sound/SoundManager.h"
#include "img/atlas/code/myTranslator.h"
#include "platform/Event.h"
#include "platform/FileStore.h"
#include "platform/Log.h"
#include "platform/Timer.h"
#include "platform/ToggleButton.h"
#include "platform/TouchProcessor.h"
#include "support/FreshStatics.h"
#include "support/TouchDriver.h"
#include "support/ZipFixture.h"
#include "zip/ZipHelper.h"

namespace {

namespace fs = std::filesystem;

// The main menu with the dialog's pictures and the packaged offline archives; `open` presses
// Options with the settings as the test left them.
class OptionDlgTest : public FreshStatics, protected MainMenuKit {
 protected:
  // The order matters: the menu is opened, running unpackers are stopped, and only then is the
  // folder cleared and the test's own archives written. A test body therefore starts with an empty
  // offline folder and no unpacker at work.
  OptionDlgTest() {
    menu = openMenu();
    // The display root has started its own unpacking; only the dialog's is to be seen here.
    ZipHelper::StopAll();
    // Work the stopped unpackers had already deferred is used up here, before the folder is
    // removed; run later, it could put files back and spoil the checks that nothing was unpacked.
    platform::DeferredQueue::run();
    fs::remove_all(offline());
    // The environment variable must be set, because a path cannot be built from the null that
    // getenv gives for a missing one.
    const fs::path app = fs::path(std::getenv("BREVORN_APP_DIR")) / "offline";
    // Each archive has one entry with contents of its own, so a file found in the offline folder
    // tells which archive it came from.
    ZipFixture::Write(app / "img_offline.zip", {{"ic_humside.png", "tile"}});
    ZipFixture::Write(app / "en_offline.zip", {{"en_games.html", "english"}});
    ZipFixture::Write(app / "ru_offline.zip", {{"ru_games.html", "russian"}});
    for (const char* key : {myTranslator::dialogsspr_left0, myTranslator::dialogsspr_left1,
                            myTranslator::dialogsspr_right0, myTranslator::dialogsspr_right1})
      addTexture(key, 60);
    // Circles are 60 by 60 and the on and off pictures 50 by 50; the check boxes are later
    // compared with the circle textures by key.
    addTexture(myTranslator::dialogsspr_circle0, 60);
    addTexture(myTranslator::dialogsspr_circle1, 60);
    addTexture(myTranslator::dialogsspr_off, 50);
    addTexture(myTranslator::dialogsspr_on, 50);
  }
  // Same order as in the constructor: stop, drain the queue, then delete, so that nothing is
  // written after the folder has gone.
  ~OptionDlgTest() override {
    ZipHelper::StopAll();
    platform::DeferredQueue::run();
    fs::remove_all(offline());
  }

  static void addTexture(const char* key, double size) {
    myAtlases::AddTexture(key, platform::Texture::fromSize(size, size));
  }
  static fs::path offline() { return FileManager::GetKalmora2Dir() / "offline"; }
  static fs::path settingsFile() { return FileManager::GetKalmora2Dir() / "options.xml"; }
  static fs::path logFile() { return FileManager::GetKalmora2Dir() / "info.log"; }

  // Leaves the dialog on the stage but not yet built; its controls are still null until settle()
  // has run. A test that needs this early state calls press() instead of open().
  void press() {
    menu->button("options")->dispatchEventWith(platform::Event::TRIGGERED, true);
    window = std::static_pointer_cast<OptionDlg>(top<OptionDlg>()->shared_from_this());
  }
  // May be called again within one test once the previous dialog is closed; `window` then lets go
  // of the old dialog and holds the new one.
  void open() {
    press();
    settle();
  }
  // Radio numbers are 0 for en, 1 for ru, 2 for uk and 3 for ch. Setting the index takes the same
  // path to the dialog's Language as a tap does.
  void pickLanguage(int radio) const { window->group->setSelectedIndex(radio); }
  // Lets every unpacker that was started read its archive and write its entries.
  static void unpack() {
    // A fixed number of rounds is used rather than waiting for a file, because several tests must
    // prove that no file turns up. Each round runs the deferred work and then moves the clock one
    // unpacker tick.
    for (int i = 0; i < 10; ++i) {
      platform::DeferredQueue::run();
      platform::Timer::advance(ZipHelper::kTickMs);
    }
    // The last tick may have deferred more work, which would otherwise be left undone.
    platform::DeferredQueue::run();
  }
  // Does the unpacking before it looks, so call it before reading other files from the folder. The
  // picture comes from the image archive, which makes the answer independent of the language
  // chosen.
  static bool unpacked() {
    unpack();
    return fs::exists(offline() / "ic_humside.png");
  }
  // The dialog's untouchable label of this text, or null.
  platform::TextField* label(const std::string& text) const {
    // The text must match exactly and the first match wins; children that are not text fields fail
    // the cast and are passed over.
    for (int i = 0; i < window->numChildren(); ++i) {
      auto* field = dynamic_cast<platform::TextField*>(window->getChildAt(i));
      if (field && field->text() == text) return field;
    }
    return nullptr;
  }
  // Picks children by their exact y, in child order, so callers should not expect an order from
  // left to right.
  std::vector<platform::DisplayObject*> bottomRow() const {
    std::vector<platform::DisplayObject*> row;
    for (int i = 0; i < window->numChildren(); ++i)
      if (window->getChildAt(i)->y() == SimpleRedWindow::ButtonRow)
        row.push_back(window->getChildAt(i));
    return row;
  }
  // Fields come in child order, the one added first at the front. A child named log that is no
  // text field would appear as null.
  std::vector<platform::TextField*> logFields() const {
    std::vector<platform::TextField*> fields;
    for (int i = 0; i < window->numChildren(); ++i)
      if (window->getChildAt(i)->name() == "log")
        fields.push_back(dynamic_cast<platform::TextField*>(window->getChildAt(i)));
    return fields;
  }

  // Not owned here; it points to the menu that openMenu() put up.
  DynamicMenu* menu = nullptr;
  // Held, so that a closed dialog can still be looked at.
  std::shared_ptr<OptionDlg> window;
};

// A fatal check in a helper leaves only the helper: a null object is reported under `what` and not
// dereferenced, while the calling test goes on.
void expectAt(const platform::DisplayObject* object, double x, double y, const std::string& what) {
  ASSERT_NE(object, nullptr) << what;
  EXPECT_DOUBLE_EQ(object->x(), x) << what;
  EXPECT_DOUBLE_EQ(object->y(), y) << what;
}

TEST_F(OptionDlgTest, ControlsStandWhereTheyBelongWithTheirLabels) {
  open();
  ASSERT_TRUE(window->isCreated());
  expectAt(window->soundSpin.get(), 130, 120, "sound spinner");
  expectAt(window->musicSpin.get(), 130, 180, "music spinner");
  expectAt(label("Sound"), 380, 130, "sound label");
  expectAt(label("Music"), 380, 190, "music label");
  const char* languages[] = {"English", "Русский", "Украинский", "中文"};
  ASSERT_EQ(window->group->numItems(), 4);
  // Radios are 70 apart, and each label stands 80 to the right and 20 below its radio: for i = 3
  // the radio is at y 490 and its label at 510.
  for (int i = 0; i < 4; ++i) {
    expectAt(window->group->getItemAt(i), 120, 280 + 70 * i, languages[i]);
    expectAt(label(languages[i]), 200, 300 + 70 * i, languages[i]);
  }
  const std::vector<std::pair<myCheckButton*, std::string>> boxes{
      {window->check.get(), "Show training message"},
      {window->check2.get(), "One columns (for small screens)"},
      {window->checkClassicalControll.get(), "Classical controll"},
      {window->checkClassicalInterface.get(), "Classical interface"},
      {window->checkAnchorLeft.get(), "Anchor right"}};
  // Boxes are 100 apart with the label 130 to the right and 20 below, so the fifth box is at y 690
  // and its text at 710.
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const auto& [box, text] = boxes[i];
    expectAt(box, 350, 290 + 100 * i, text);
    expectAt(label(text), 480, 310 + 100 * i, text);
    EXPECT_EQ(box->upState(), myAtlases::getTexture(myTranslator::dialogsspr_circle0)) << text;
    EXPECT_EQ(box->downState(), myAtlases::getTexture(myTranslator::dialogsspr_circle1)) << text;
  }
  EXPECT_EQ(window->buttonOk->text(), "OK");
  EXPECT_TRUE(window->buttonOk->visible());
  EXPECT_EQ(window->buttonCancel->text(), "Back");
}

TEST_F(OptionDlgTest, WithoutTheDebugSettingOnlyOkAndBackStandOnTheBottomRow) {
  open();
  // The row is collected by height, so a hidden or stray extra button would be counted too. Either
  // order of the two is accepted.
  const std::vector<platform::DisplayObject*> row = bottomRow();
  ASSERT_EQ(row.size(), 2u);
  EXPECT_TRUE(row[0] == window->buttonOk.get() || row[1] == window->buttonOk.get());
  EXPECT_TRUE(row[0] == window->buttonCancel.get() || row[1] == window->buttonCancel.get());
  // The debug buttons are not made at all, rather than made and hidden.
  EXPECT_EQ(window->buttonShowLog, nullptr);
  EXPECT_EQ(window->buttonTest, nullptr);
}

TEST_F(OptionDlgTest, TheCurrentLanguageIsPreselectedAndOkWithoutAPickChangesNothing) {
  struct Case {
    const char* language;
    int radio;
  };
  // The four codes with a radio of their own select 0 to 3. A code without one, such as de or kr,
  // falls back to radio 2.
  for (const Case& c : {Case{"en", 0}, Case{"ru", 1}, Case{"uk", 2}, Case{"ch", 3}, Case{"de", 2},
                        Case{"kr", 2}, Case{"", 2}, Case{"xx", 2}}) {
    myOptions::Language = c.language;
    open();
    EXPECT_EQ(window->group->selectedIndex(), c.radio) << c.language;
    EXPECT_EQ(window->Language, c.language);
    EXPECT_EQ(window->oldLanguage, c.language);
    // Preselecting a radio must not count as a pick. If it did, a stored de, shown on radio 2,
    // would turn into uk here and raise both reload flags.
    window->OnOK();
    EXPECT_EQ(myOptions::Language, c.language);
    EXPECT_FALSE(myOptions::NeedReload) << c.language;
    EXPECT_FALSE(myOptions::needReloadMap) << c.language;
    EXPECT_FALSE(unpacked()) << c.language;
  }
}

TEST_F(OptionDlgTest, APickSetsBothReloadFlagsAtOnceEvenWhenLeftWithBack) {
  open();
  pickLanguage(1);
  EXPECT_EQ(window->Language, "ru");
  EXPECT_TRUE(myOptions::NeedReload);
  EXPECT_TRUE(myOptions::needReloadMap);
  // The flags belong to the pick, not to OK: leaving with Back keeps the stored language at en but
  // does not lower them again.
  window->OnBack();
  EXPECT_EQ(myOptions::Language, "en");
  EXPECT_TRUE(myOptions::NeedReload);
  EXPECT_TRUE(myOptions::needReloadMap);
  EXPECT_FALSE(unpacked());
}

TEST_F(OptionDlgTest, PickingAnotherLanguageAndBackAgainUnpacksNothing) {
  open();
  pickLanguage(1);
  // The second pick brings Language back to its value at opening. OK then has no new language to
  // unpack, although both flags stay raised by the picks.
  pickLanguage(0);
  window->OnOK();
  EXPECT_EQ(myOptions::Language, "en");
  EXPECT_TRUE(myOptions::NeedReload);
  EXPECT_TRUE(myOptions::needReloadMap);
  EXPECT_FALSE(unpacked());
}

TEST_F(OptionDlgTest, OkWithANewLanguageUnpacksItsPagesAfreshAndRelabelsTheMenu) {
  // A leftover page is planted so that its absence later proves the folder was emptied, not just
  // written over.
  platform::FileStore::write(offline() / "en_games.html", "english, unpacked before");
  // Copied before the dialog opens, because OK rewrites the button's text in the new language.
  const std::string englishOptions = menu->button("options")->text();
  open();
  pickLanguage(1);
  window->OnOK();
  EXPECT_EQ(myOptions::Language, "ru");
  EXPECT_EQ(menu->button("options")->text(), myMessages::GetString(myMessages::MES_Options));
  EXPECT_NE(menu->button("options")->text(), englishOptions);
  // This check also turns the queue and the timer; the two checks of the pages below rely on it
  // having run.
  EXPECT_TRUE(unpacked());
  EXPECT_EQ(platform::FileStore::read(offline() / "ru_games.html"), "russian");
  EXPECT_FALSE(fs::exists(offline() / "en_games.html")) << "the folder is emptied first";
  const std::optional<std::string> saved = platform::FileStore::read(settingsFile());
  ASSERT_TRUE(saved);
  EXPECT_NE(saved->find("Language='ru'"), std::string::npos);
}

TEST_F(OptionDlgTest, EveryLanguageRadioStoresItsCode) {
  const char* codes[] = {"en", "ru", "uk", "ch"};
  for (int radio : {3, 2, 1, 0}) {
    // The starting language has to differ from the picked one, or the stored code would prove
    // nothing. Radio 0 stands for en, so that round starts from de; the others start from en.
    myOptions::Language = radio == 0 ? "de" : "en";
    open();
    pickLanguage(radio);
    window->OnOK();
    EXPECT_EQ(myOptions::Language, codes[radio]);
  }
}

TEST_F(OptionDlgTest, ATapOnARadioIsAPick) {
  open();
  platform::TouchProcessor touches{stage.get()};
  TouchDriver finger{touches};
  platform::DisplayObject* chinese = window->group->getItemAt(3);
  // The tap goes to the middle of the radio's bounds and passes through the touch processor, so it
  // also covers hit testing, which setting the index skips.
  const platform::Rectangle box = chinese->getBounds(nullptr);
  finger.tap(box.x + box.width / 2, box.y + box.height / 2);
  EXPECT_EQ(window->group->selectedIndex(), 3);
  EXPECT_EQ(window->Language, "ch");
  EXPECT_TRUE(myOptions::NeedReload);
}

TEST_F(OptionDlgTest, SpinnersShowTheStoredVolumeAndStepWithinTheRangeOnly) {
  struct Case {
    int stored;
    bool rightArrow;
    int shown;
  };
  // One step is 5 and the range is 0 to 100. A step that would cross the limit on its own side is
  // refused, not shortened: 97 right would give 102 and stays 97. A stored value outside the range
  // can still step towards it: 150 left gives 145, and -5 right gives 0.
  for (const Case& c :
       {Case{97, true, 97}, Case{97, false, 92}, Case{150, false, 145}, Case{150, true, 150},
        Case{-5, true, 0}, Case{-5, false, -5}, Case{0, false, 0}, Case{100, true, 100}}) {
    const std::string what = std::to_string(c.stored) + (c.rightArrow ? " right" : " left");
    myOptions::SoundVolume = c.stored;
    myOptions::MusicVolume = c.stored;
    open();
    // The stored number is shown as it is, without being clamped, so 150 reads as 150 before any
    // arrow is pressed.
    EXPECT_EQ(window->soundSpin->Value, c.stored) << what;
    EXPECT_EQ(window->soundSpin->label().text(), std::to_string(c.stored)) << what;
    for (mySpin* spin : {window->soundSpin.get(), window->musicSpin.get()}) {
      platform::Button& arrow = c.rightArrow ? spin->rightButton() : spin->leftButton();
      arrow.dispatchEventWith(platform::Event::TRIGGERED, true);
    }
    window->OnOK();
    EXPECT_EQ(myOptions::SoundVolume, c.shown) << what;
    EXPECT_EQ(myOptions::MusicVolume, c.shown) << what;
  }
}

TEST_F(OptionDlgTest, OkSavesTheVolumesAndAppliesThemToTheSound) {
  open();
  // The two start at 50 and 40, so one step of 5 down and one of 5 up bring both to 45.
  window->soundSpin->leftButton().dispatchEventWith(platform::Event::TRIGGERED, true);
  window->musicSpin->rightButton().dispatchEventWith(platform::Event::TRIGGERED, true);
  window->OnOK();
  EXPECT_EQ(myOptions::SoundVolume, 45);
  EXPECT_EQ(myOptions::MusicVolume, 45);
  // The sound manager takes a fraction: 45 divided by 100 is 0.45.
  EXPECT_DOUBLE_EQ(SoundManager::getInstance().GetSoundVolume(), 0.45);
  EXPECT_DOUBLE_EQ(SoundManager::getInstance().GetMusicVolume(), 0.45);
  const std::optional<std::string> saved = platform::FileStore::read(settingsFile());
  ASSERT_TRUE(saved);
  // Searching backwards from position 0 can match only at the start, so this checks that the file
  // begins with this text.
  EXPECT_EQ(saved->rfind("<O SoundVolume='45' MusicVolume='45' ", 0), 0u) << *saved;
  EXPECT_FALSE(SimpleRedWindow::WindowExists());
  EXPECT_TRUE(menu->touchable());
}

TEST_F(OptionDlgTest, AVolumeOutsideTheRangeIsKeptButLogged) {
  myOptions::SoundVolume = 150;
  // The capture starts before the dialog opens, because the warning is written while it opens. The
  // music volume is within the range and must not be named.
  platform::Log::startCapture();
  open();
  const std::string logged = platform::Log::stopCapture();
  EXPECT_NE(logged.find("SoundVolume 150"), std::string::npos) << logged;
  EXPECT_EQ(logged.find("MusicVolume"), std::string::npos) << logged;
  window->OnOK();
  EXPECT_EQ(myOptions::SoundVolume, 150);
  EXPECT_DOUBLE_EQ(SoundManager::getInstance().GetSoundVolume(), 1.5)
      << "kept as stored; only the output stops at full";
}

TEST_F(OptionDlgTest, CheckBoxesShowTheirSettingsAndOkStoresTheFlippedStates) {
  struct Case {
    bool on;
    int columns;
    bool oneColumnTicked;
    int columnsAfterFlip;
  };
  // The box is ticked for exactly 1 column; 2, 0, 7 and -1 all show it clear. OK stores 1 for a
  // ticked box and 2 for a clear one, so 7 becomes 1 after the flip, and 1 becomes 2.
  for (const Case& c : {Case{false, 1, true, 2}, Case{true, 2, false, 1}, Case{true, 0, false, 1},
                        Case{false, 7, false, 1}, Case{true, -1, false, 1}}) {
    myOptions::ShowTrainingMessage = c.on;
    myOptions::ClassicalControl = c.on;
    myOptions::ClassicalInterface = c.on;
    myOptions::Vertical = c.on;
    myOptions::MenuColumnTwo = c.columns;
    open();
    const std::string what = std::to_string(c.columns);
    EXPECT_EQ(window->check2->isSelected(), c.oneColumnTicked) << what;
    for (myCheckButton* box :
         {window->check.get(), window->checkClassicalControll.get(),
          window->checkClassicalInterface.get(), window->checkAnchorLeft.get()}) {
      EXPECT_EQ(box->isSelected(), c.on) << what;
      box->setIsSelected(!c.on);
    }
    // Every box is turned to the opposite of its stored state, so a setting that OK failed to
    // store would keep its old value and be noticed.
    window->check2->setIsSelected(!c.oneColumnTicked);
    window->OnOK();
    EXPECT_EQ(myOptions::ShowTrainingMessage, !c.on) << what;
    EXPECT_EQ(myOptions::ClassicalControl, !c.on) << what;
    EXPECT_EQ(myOptions::ClassicalInterface, !c.on) << what;
    EXPECT_EQ(myOptions::Vertical, !c.on) << what;
    EXPECT_EQ(myOptions::MenuColumnTwo, c.columnsAfterFlip) << what;
  }
}

TEST_F(OptionDlgTest, ATapTicksABox) {
  open();
  platform::TouchProcessor touches{stage.get()};
  TouchDriver finger{touches};
  // A real tap at the box's middle, to show that touch alone flips the state that OK then stores.
  const platform::Rectangle box = window->checkAnchorLeft->getBounds(nullptr);
  finger.tap(box.x + box.width / 2, box.y + box.height / 2);
  EXPECT_TRUE(window->checkAnchorLeft->isSelected());
  window->OnOK();
  EXPECT_TRUE(myOptions::Vertical);
}

TEST_F(OptionDlgTest, BackStoresAndSavesNothing) {
  open();
  // Controls are moved away from their starting values of 50, off and ticked, so that anything
  // Back stored by mistake would show below.
  window->soundSpin->leftButton().dispatchEventWith(platform::Event::TRIGGERED, true);
  window->checkAnchorLeft->setIsSelected(true);
  window->check2->setIsSelected(false);
  window->OnBack();
  EXPECT_EQ(myOptions::SoundVolume, 50);
  EXPECT_FALSE(myOptions::Vertical);
  EXPECT_EQ(myOptions::MenuColumnTwo, 1);
  EXPECT_FALSE(fs::exists(settingsFile()));
  EXPECT_FALSE(SimpleRedWindow::WindowExists());
  EXPECT_TRUE(menu->touchable());
}

TEST_F(OptionDlgTest, AKeyBeforeTheFrameOnlyClosesTheWindow) {
  press();
  // OK comes while the spinners and boxes are still null, so it has to close without reading them
  // and without saving.
  window->OnOK();
  EXPECT_FALSE(SimpleRedWindow::WindowExists());
  EXPECT_FALSE(fs::exists(settingsFile()));
  // The frames that would have built the dialog pass after its closing; a closed dialog must not
  // build its controls late.
  settle();
  EXPECT_FALSE(window->isCreated());
  EXPECT_EQ(window->soundSpin, nullptr);
}

TEST_F(OptionDlgTest, ClosingResumesTheGame) {
  for (bool ok : {true, false}) {
    open();
    // Stopped by hand after the dialog is open, so that Active can become true again only through
    // the closing.
    game->Stop();
    ok ? window->OnOK() : window->OnBack();
    EXPECT_TRUE(game->Active) << ok;
  }
}

TEST_F(OptionDlgTest, ABrokenAtlasGivesBlankBoxesInsteadOfNoDialog) {
  // Drops the textures the fixture added as well. This has to come before open(), since the boxes
  // fetch their pictures while the dialog is built.
  myAtlases::Reset();
  open();
  ASSERT_TRUE(window->isCreated());
  ASSERT_NE(window->checkAnchorLeft, nullptr);
  EXPECT_FALSE(window->checkAnchorLeft->upState().isEmpty());
  window->checkAnchorLeft->setIsSelected(true);
  window->OnOK();
  EXPECT_TRUE(myOptions::Vertical);
}

// The setting goes on before open(), as the extra buttons are decided while the dialog is built.
// Test bodies start with the dialog already open.
class OptionDlgDebugTest : public OptionDlgTest {
 protected:
  OptionDlgDebugTest() {
    myOptions::showStats = true;
    open();
  }
};

TEST_F(OptionDlgDebugTest, TheDebugButtonsJoinTheBottomRow) {
  EXPECT_EQ(bottomRow().size(), 4u);
  struct Case {
    platform::Button* button;
    const char* text;
    double x;
  };
  // Both stand at y 830, the same height as OK and Back, which is why the count by height above
  // reaches four.
  for (const Case& c : {Case{window->buttonShowLog.get(), "Show log", 930},
                        Case{window->buttonTest.get(), "Test", 610}}) {
    expectAt(c.button, c.x, 830, c.text);
    EXPECT_EQ(c.button->text(), c.text);
    EXPECT_EQ(c.button->upState(), myAtlases::getTexture(myTranslator::dialogsspr_butt0));
    EXPECT_EQ(c.button->downState(), myAtlases::getTexture(myTranslator::dialogsspr_butt1));
    EXPECT_EQ(c.button->fontColor(), 0xFFFFFFu);
    EXPECT_DOUBLE_EQ(c.button->fontSize(), 24);
    EXPECT_DOUBLE_EQ(c.button->scaleWhenDown(), OwnMenu::PressedScale);
  }
}

TEST_F(OptionDlgDebugTest, ShowLogLaysTheLogAsItIsNowOverTheDialog) {
  myOptions::Write2Log("first line");
  myOptions::Write2Log("Привет");
  window->buttonShowLog->dispatchEventWith(platform::Event::TRIGGERED, true);
  // Written between the two presses: the first field must lack this line and the second must have
  // it, so each press reads the log anew and leaves the earlier field as it was.
  myOptions::Write2Log("third");
  window->buttonShowLog->dispatchEventWith(platform::Event::TRIGGERED, true);

  const std::vector<platform::TextField*> fields = logFields();
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_NE(fields[0]->text().find("first line\nПривет\n"), std::string::npos);
  EXPECT_EQ(fields[0]->text().find("third"), std::string::npos);
  std::string now = platform::FileStore::read(logFile()).value();
  // The field shows the file's carriage returns as line feeds, so the expected text gets the same
  // replacement before it is compared.
  std::replace(now.begin(), now.end(), '\r', '\n');
  EXPECT_EQ(fields[1]->text(), now);
  for (platform::TextField* field : fields) {
    expectAt(field, 600, 50, "log");
    EXPECT_DOUBLE_EQ(field->fieldWidth(), window->width() * 2 / 3);
    EXPECT_DOUBLE_EQ(field->fieldHeight(), window->height());
    EXPECT_DOUBLE_EQ(field->fontSize(), 20);
    EXPECT_EQ(field->color(), 0xFFFFFFu);
    EXPECT_FALSE(field->wordWrap());
  }
  // Index -1 means the last child, which is drawn on top.
  EXPECT_EQ(window->getChildAt(-1), fields[1]) << "over the controls";
}

TEST_F(OptionDlgDebugTest, WithoutALogShowLogShowsNothingAndTheDialogStaysUsable) {
  // With the file gone no field is added at all, not even an empty one that would cover the
  // controls.
  platform::FileStore::remove(logFile());
  window->buttonShowLog->dispatchEventWith(platform::Event::TRIGGERED, true);
  EXPECT_TRUE(logFields().empty());
  window->checkAnchorLeft->setIsSelected(true);
  window->OnOK();
  EXPECT_TRUE(myOptions::Vertical);
}

TEST_F(OptionDlgDebugTest, TestTogglesTheSignInOfAnExistingAccountOnly) {
  window->buttonTest->dispatchEventWith(platform::Event::TRIGGERED, true);
  EXPECT_TRUE(SimpleRedWindow::WindowExists()) << "nothing happens without an account";
  // The fake service goes in before the account is made, so that its counters see the calls. The
  // first press then signs in and the second signs out, one call each.
  const auto [calls, setup] = FakeGameService::install();
  Social::getInstance();
  window->buttonTest->dispatchEventWith(platform::Event::TRIGGERED, true);
  EXPECT_EQ(calls->signIns, 1);
  window->buttonTest->dispatchEventWith(platform::Event::TRIGGERED, true);
  EXPECT_EQ(calls->signOuts, 1);
}

}  // namespace
