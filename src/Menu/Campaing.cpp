/*
 * Builds the campaign tiles and the Load button, keeps the picked campaign in optionsMap and hands
 * its ID on through MissionXML::ID. A tile press and the end of the pop-in both go through choose,
 * which stores the record before showPage loads its description. OnOK and openLoadDialog put the
 * next window on the stage first and then pass to the base OnOK.
 */
#include "Menu/Campaing.h"

#include "Menu/LoadDialog.h"
#include "Menu/MenuButton.h"
#include "Menu/MinimapItem.h"
#include "Menu/StandartMisions.h"
#include "Menu/myMessages.h"
#include "framework/MissionXML.h"
#include "platform/Stage.h"
#include "platform/VerticalLayout.h"

namespace {

constexpr double kListX = 100;
constexpr double kListY = 100;
constexpr double kListWidth = MinimapItem::Width;
constexpr double kListHeight = 700;
constexpr double kLoadX = 470;
constexpr double kPageX = 330;
constexpr double kPageY = 100;
constexpr double kPageWidth = 1300;
constexpr double kPageHeight = 600;

std::shared_ptr<MissionRecord> campaignRecord(const MissionXML::Campaign& campaign) {
  auto record = std::make_shared<MissionRecord>();
  record->set("Name", campaign.Name);
  record->set("ID", campaign.ID);
  record->set("img", campaign.img);
  return record;
}

}  // namespace

void Campaing::OnCreate() {
  SimpleRedWindow::OnCreate();
  addTiles();
  buttonOk->setText(myMessages::GetString(myMessages::MES_Start));
  // Start waits for a choice, because OnOK does nothing while optionsMap is null.
  buttonOk->setEnabled(false);
  buttonLoad = MenuButton::Create(myMessages::MES_Load);
  buttonLoad->setName("buttonLoad");
  buttonLoad->setPosition(kLoadX, ButtonRow);
  buttonLoad->addEventListener(platform::Event::TRIGGERED,
                               [this](platform::Event&) { openLoadDialog(); });
  addChild(buttonLoad);
  setDisposedObject(buttonLoad);
}

void Campaing::addTiles() {
  container = std::make_shared<platform::ScrollContainer>(kListWidth, kListHeight);
  container->setName("campaigns");
  container->setPosition(kListX, kListY);
  container->setLayout(std::make_shared<platform::VerticalLayout>());
  for (const MissionXML::Campaign& campaign : MissionXML::Campaings) {
    std::shared_ptr<MissionRecord> record = campaignRecord(campaign);
    auto tile =
        std::make_shared<MinimapItem>(record, record->getBool("Enable"), true, campaign.img, true);
    // The listener captures a raw pointer: a shared_ptr held by the tile's own listener would let
    // the tile keep itself alive.
    tile->addEventListener(platform::Event::TRIGGERED, [this, tile = tile.get()](platform::Event&) {
      buttonOk->setText(myMessages::GetString(myMessages::MES_Start));
      buttonOk->setEnabled(true);
      choose(tile->optionsMap);
    });
    container->addChild(tile);
  }
  addChild(container);
  setDisposedObject(container);
}

void Campaing::onTween() {
  SimpleRedWindow::onTween();
  if (isDisposed() || MissionXML::Campaings.empty()) return;
  choose(campaignRecord(MissionXML::Campaings.front()));
  buttonOk->setEnabled(true);
}

void Campaing::choose(std::shared_ptr<MissionRecord> record) {
  optionsMap = std::move(record);
  showPage();
}

void Campaing::showPage() {
  if (!webView) {
    platform::Stage* onStage = stage();
    // Without a stage the choice stays stored but no page is shown; the next choice tries again.
    if (!onStage) return;
    const double scale = scaleX();
    webView = std::make_shared<platform::WebView>();
    webView->setName("page");
    // The view is no child of the window, so position and scale are applied by hand: with x 40 and
    // scale 0.5 the left edge is 40 + 330 * 0.5 = 205.
    webView->setViewPort(x() + kPageX * scale, y() + kPageY * scale, kPageWidth * scale,
                         kPageHeight * scale);
    onStage->addChild(webView);
  }
  webView->loadURL(StandartMisions::PageAddress(optionsMap->getText("Name").value_or("")));
}

void Campaing::OnOK(platform::Event* event) {
  if (closedBeforeBuilt()) return;
  platform::Stage* onStage = stage();
  if (!optionsMap || !onStage) return;
  MissionXML::ID = optionsMap->getInt("ID", 1);
  onStage->addChild(std::make_shared<StandartMisions>());
  needShowMenu = false;
  SimpleRedWindow::OnOK(event);
}

void Campaing::openLoadDialog() {
  platform::Stage* onStage = stage();
  if (!onStage) return;
  onStage->addChild(std::make_shared<LoadDialog>());
  needShowMenu = false;
  // The qualified call bypasses this class's OnOK, which would need a chosen campaign and open the
  // mission list as well.
  SimpleRedWindow::OnOK();
}

void Campaing::Dispose() {
  // The stage holds the view, so it would outlive the window unless removed here.
  if (webView) webView->removeFromParent(true);
  webView.reset();
  SimpleRedWindow::Dispose();
}
