#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Event.h"
#include "platform/Image.h"
#include "platform/ImageLoader.h"
#include "platform/Sprite.h"

class Order;
class mySpin;

// The base of every modal dialog. Open dialogs are listed oldest first; Enter and Escape drive
// the oldest. While one is open the main menu and the in-game panels are hidden. Once on a
// stage a dialog loads its frame, fits itself to the stage, adds its OK and Back buttons and
// calls OnCreate, where subclasses build their content in frame units (1716 x 992).
//
// Dialogs are made with std::make_shared and put on a stage by their opener; after Dispose
// nothing needs to hold them: the object lives on until the end of the frame, so a dialog may
// close inside its own handler.
class SimpleRedWindow : public platform::Sprite {
 public:
  // The bounds of the options and pause dialogs' volume spinners.
  static constexpr int VolumeMin = 0;
  static constexpr int VolumeMax = 100;

  static constexpr double FrameWidth = 1716;
  static constexpr double FrameHeight = 992;
  static constexpr double ButtonRow = 830;
  static constexpr const char* FramePicture = "SimpleRedQuart.png";
  // The debug log button's caption, which has no text of its own in the languages.
  static constexpr const char* ShowLogText = "Show log";

  // Joins the list of open dialogs and hides the menu at once, before it is on a stage.
  SimpleRedWindow();
  ~SimpleRedWindow() override;

  static bool WindowExists() { return !instances.empty(); }
  // The oldest open dialog, or null.
  static SimpleRedWindow* GetSimpleRedWindowInstance();
  // A server text for every open dialog's PMessage; with none open the text alone goes to
  // Game::Message when there is a display root.
  static void Message(int32_t id, const std::string& text);
  // Every open dialog's ExecuteOrder; an error of one dialog is logged and the pass goes on.
  static void AllWindowsExecuteOrder(const Order& order);

  // Builds the content once frame and buttons are in place; the base starts the pop-in.
  // Overrides call the base first.
  virtual void OnCreate();
  // Closes the dialog: off the list, the menu shown again when `needShowMenu`, registered
  // objects, buttons and frame freed (the first time only), off the stage, the world's blur
  // removed. Overrides call the base and must cope with controls that were never built.
  virtual void Dispose();
  // Confirm and back out; the event is null when a key calls them. Both close the dialog.
  // An override that uses its controls starts with `if (closedBeforeBuilt()) return;`.
  virtual void OnOK(platform::Event* event = nullptr);
  virtual void OnBack(platform::Event* event = nullptr);
  // The pop-in has ended; the base blurs the running world.
  virtual void onTween();
  // The pop-in: from 0.6 of the fitted scale and transparent, back to it with a bounce.
  virtual void show();
  // A lobby order for the open dialogs; the base ignores it.
  virtual void ExecuteOrder(const Order& order) {}

  // Freed at close, last registered first; also taken off the dialog.
  void setDisposedObject(std::shared_ptr<platform::DisplayObject> object);
  // Frame and buttons exist and OnCreate has run.
  bool isCreated() const { return created_; }
  bool isDisposed() const { return disposed_; }

  const char* typeName() const override { return "SimpleRedWindow"; }

  // When true, closing shows the main menu again; cleared by a dialog that hands over to
  // another one.
  bool needShowMenu = true;
  // Subclasses relabel, disable or hide them; null until the frame has loaded.
  std::shared_ptr<platform::Button> buttonOk;
  std::shared_ptr<platform::Button> buttonCancel;

 protected:
  // A volume spinner (0 to 100 in steps of 5) at frame height `y` with its label (a text id), freed
  // with the content.
  std::shared_ptr<mySpin> addVolumeSpin(int value, double y, int textId);

  // A server text for this dialog; the base ignores it.
  virtual void PMessage(int32_t id, const std::string& text) {}
  // A key reached the dialog before its controls exist: it is closed (true) and the caller
  // does nothing more.
  bool closedBeforeBuilt();
  // A red button in the row of OK and Back, added to the dialog.
  std::shared_ptr<platform::Button> makeButton(int textId, double x);
  // The "Show log" button in the row of OK and Back at `x`, freed with the content: each press
  // lays the debug log as it is at that moment over the right of the dialog.
  std::shared_ptr<platform::Button> addShowLogButton(double x);

 private:
  void onAddedToStage();
  void onFrameLoaded();
  void addFrame();
  void fitToStage();
  void addButtons();
  void freeContent();
  void ShowLog();
  static void setWorldBlur(bool on);
  // Returns whether the dialog was still listed.
  bool leaveList();
  // An open dialog, kept alive for a pass when shared.
  struct Held {
    SimpleRedWindow* window;
    std::shared_ptr<platform::DisplayObject> keepAlive;
  };
  // The open dialogs at the moment of the call.
  static std::vector<Held> snapshot();
  static bool isListed(const SimpleRedWindow* window);

  static inline std::vector<SimpleRedWindow*> instances;

  std::shared_ptr<platform::ImageLoader> assets;
  std::vector<std::shared_ptr<platform::Image>> backgroundImages;
  std::vector<std::shared_ptr<platform::DisplayObject>> disposedArray;
  bool loading_ = false;
  bool created_ = false;
  bool disposed_ = false;
};
