/*
 * Settles the result in the constructor, before anything is shown: it submits the score and raises
 * the level where the conditions allow. OnCreate then adds the picture and, for a map with an id,
 * the score board. Dispose resumes the game, leaves the world and reopens the tournament's waiting
 * room if the settings hold a valid id and no room is open.
 */
#include "Menu/WinDialog.h"

#include <utility>

#include "Engine/Game.h"
#include "Engine/MissionRecord.h"
#include "Engine/Panel/DownPanel.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "Menu/Controlls/myControlsOption.h"
#include "Menu/OnlineWindows.h"
#include "Menu/TournamentId.h"
#include "Menu/TournamentRoom.h"
#include "Menu/myMessages.h"
#include "Menu/myOptions.h"
#include "framework/Files/FileManager.h"
#include "framework/GooglePlay/LocalGameService.h"
#include "framework/GooglePlay/Social.h"
#include "platform/Image.h"
#include "platform/Log.h"

namespace {

constexpr double kPictureX = 150;
constexpr double kPictureY = 120;
constexpr double kBoardX = 1000;
constexpr double kBoardY = 150;
constexpr double kBoardLine = 70;
constexpr double kBoardSize = 40;

bool watching(int32_t type) {
  return type == myGameType::GAME_MULTIPLEERVIEW || type == myGameType::GAME_REPLAY;
}

}  // namespace

// A set restore_ keeps the level as it is. The custom map rule can still set it here, so that rule
// has to come before the level check.
WinDialog::WinDialog(bool restore, int32_t points, std::string mapNameGID)
    : restore_(restore), points_(points), MapNameGID(std::move(mapNameGID)) {
  instance = this;
  const auto& record = WARWorld::optionsMap();
  // A short custom map proves too little to earn a grade.
  if (record && record->getBool("custom") && points_ < CustomRestorePoints) restore_ = true;
  const int32_t type = WARWorld::GameType();
  Social* account = Social::existingInstance();
  // restore_ plays no part here, so a short custom map still submits its score although it raises
  // no level.
  if (account && !MapNameGID.empty() && Social::IsLogin() && !watching(type))
    account->submitScore(MapNameGID, points_);
  if (!restore_ && type != myGameType::GAME_MULTIPLEER && !Social::IsVirtualLevel() &&
      Social::GetLevel() < HighestRaisedLevel)
    Social::IncreaseLevel();
}

WinDialog::~WinDialog() {
  if (instance == this) instance = nullptr;
}

void WinDialog::RewardComplete(int32_t state) {
  DownPanel::RewardComplete(state);
  platform::Log::info("RewardComplete " + std::to_string(state));
}

void WinDialog::OnCreate() {
  SimpleRedWindow::OnCreate();
  addPicture();
  if (buttonCancel) buttonCancel->setVisible(false);
  if (buttonOk) buttonOk->setText(myMessages::GetString(myMessages::MES_Exit));
  // Scores are filed under the map's id, so without one there is no board to show.
  if (MapNameGID.empty()) return;
  if (Social* account = Social::existingInstance()) account->ShowLeaderBoard(MapNameGID);
  addBoard();
}

void WinDialog::addPicture() {
  picture_ = std::make_shared<platform::ImageLoader>();
  picture_->setName("winner");
  picture_->setPosition(kPictureX, kPictureY);
  addChild(picture_);
  setDisposedObject(picture_);
  picture_->setSource((FileManager::GetAssetsDir() / Picture).string());
}

// The desktop's game service has no leaderboard screen of its own; the page shows the board.
void WinDialog::addBoard() {
  const std::vector<int64_t> scores = LocalGameService::Scores(MapNameGID);
  // Ends at the shorter of the score list and ShownScores. Places count from zero: the third has
  // place 2, reads "3. " and stands at 150 + 70 * 2 = 290.
  for (std::size_t place = 0; place < scores.size() && place < ShownScores; ++place) {
    boardLines_.push_back(std::to_string(place + 1) + ". " + std::to_string(scores[place]));
    setDisposedObject(myControlsOption::AddLabel(*this, kBoardX, kBoardY + kBoardLine * place, 0,
                                                 kBoardLine, boardLines_.back(), kBoardSize));
  }
}

// The id comes from the settings and may be malformed, so it is checked before a room is built on
// it. A room already open makes a second one needless.
bool WinDialog::tournamentWaits() const {
  const std::string& id = myOptions::idTournament;
  if (id.empty() || TournamentRoom::isPresent()) return false;
  if (TournamentId::IsValid(id)) return true;
  platform::Log::warning("WinDialog: no tournament room for the malformed id " + id);
  return false;
}

void WinDialog::Dispose() {
  // Decided before the base's Dispose, after which isDisposed() would rule out the reopening; a
  // repeated call thus opens no second room.
  const bool reopen = !isDisposed() && tournamentWaits();
  // Has to be cleared before the base closes the window, as the room and not the menu comes next.
  if (reopen) needShowMenu = false;
  SimpleRedWindow::Dispose();
  if (Game* game = Game::getInstance()) game->GameResume();
  if (WARWorld* world = WARWorld::getInstance()) world->Exit(0);
  // After the exit, so the room hides the menu the exit has built.
  if (reopen) OnlineWindows::Open(*this, std::make_shared<TournamentRoom>(myOptions::idTournament));
  // Kept until the end, so instance still points to this dialog while the world exits.
  if (instance == this) instance = nullptr;
}
