// The minimap window over a running world: its picture, its dots, hit marks and fog, its opening
// slide, and the taps and drags it takes.
#include "Engine/Panel/RadarWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Engine/GameEvents.h"
#include "Engine/Global.h"
#include "Engine/Ground.h"
#include "Engine/QuadBatch.h"
#include "Engine/TmxText.h"
#include "Engine/WARWorld.h"
#include "Engine/WarFog/FogTestKit.h"
#include "Engine/WarFog/TiledFog.h"
#include "Engine/myGameType.h"
#include "framework/Files/FileManager.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"
#include "platform/Bitmap.h"
#include "platform/DeferredQueue.h"
#include "platform/ImageLoader.h"
#include "platform/Juggler.h"
#include "platform/Log.h"
#include "platform/ScrollContainer.h"
#include "platform/Stage.h"
#include "platform/TouchProcessor.h"
#include "support/FreshStatics.h"
#include "support/ScopedEnv.h"
#include "support/TouchDriver.h"

namespace {

namespace fs = std::filesystem;

// A 64 x 48 cell map (2048 x 1536 pixels, 16 x 12 fog cells) whose picture is an eighth of it.
constexpr int kColumns = 64;
constexpr int kRows = 48;
constexpr int kPictureWidth = 256;
constexpr int kPictureHeight = 192;
constexpr double kScale = 1.0 / 8;
// The lower frame half's y when the window is closed and, below, when it is open over a drawing
// exactly as tall as the picture. The opening slide runs from one to the other.
constexpr double kClosedY = RadarWindow::radarDownDY + RadarWindow::radarDownDYStart;
constexpr double kOpenY = kPictureHeight + RadarWindow::radarDownDY;

void writePicture(const fs::path& file) {
  fs::create_directories(file.parent_path());
  auto picture = platform::Bitmap::create(kPictureWidth, kPictureHeight);
  picture->fill(0x3A8C4AFF);
  // A failed assertion here leaves only this helper; the calling test is marked failed but runs
  // on.
  ASSERT_TRUE(picture->savePng(file.string()));
}

// The plain rectangles of one colour in a drawing, in drawing order.
std::vector<platform::Rectangle> rectsOf(const QuadBatch& drawing, std::uint32_t color) {
  // Items with a texture, such as the map's picture, are passed over, so what remains are dots,
  // hit marks or fog cells, told apart by colour alone.
  std::vector<platform::Rectangle> found;
  for (const QuadBatch::Item& item : drawing.items())
    if (item.texture.isEmpty() && item.color == color) found.push_back(item.area);
  return found;
}

// The colours of the plain rectangles that are not fog, in drawing order.
std::vector<std::uint32_t> dotColors(const QuadBatch& drawing) {
  std::vector<std::uint32_t> colors;
  // Colour 0 is the fog's black, which is how fog cells are left out. Hit marks are not filtered
  // and would be listed here as well.
  for (const QuadBatch::Item& item : drawing.items())
    if (item.texture.isEmpty() && item.color != 0) colors.push_back(item.color);
  return colors;
}

// Holds a world and a minimap window that share one juggler, so advancing it moves both the
// window's slide and the view's scrolling. A test calls start() for the world, then makeWindow(),
// then drawOpen(). The members' order matters: the environment variable is set before the rest is
// built, and the stage, touch objects and juggler outlive the world and window that use them.
class RadarWindowTest : public FreshStatics {
 protected:
  void SetUp() override {
    Global::Scale = 1;
    addEdgePictures();
    myAtlases::AddTexture("grass1", platform::Texture::fromSize(32, 32));
    // One frame half is built from this 130 pixel wide texture and its mirror image, which gives
    // the 260 pixel width expected below.
    myAtlases::AddTexture(myTranslator::dialogsmnmap, platform::Texture::fromSize(130, 200));
    writePicture(FileManager::GetMapsDir() / "minimap_field.png");
    RadarWindow::miniMapPath = "minimap_field.png";
  }
  void TearDown() override {
    // The window goes before the world it looks at. Both may be null when a test stopped early or
    // made no window. Running the queue last keeps leftover deferred work out of the next test.
    if (window) window->removeFromParent(true);
    if (world) world->Dispose();
    platform::DeferredQueue::run();
  }

  void start(int32_t gameType, bool custom = false) {
    auto record = std::make_shared<MissionRecord>();
    record->set("Name", "field");
    record->set("GameType", gameType);
    // The key is left out altogether for an ordinary map, rather than set to false.
    if (custom) record->set("custom", "true");
    WARWorld::setOptionsMap(record);
    world = std::make_shared<WARWorld>(0, 0, container, false, juggler);
    world->setEvents(&events);
    container->addChild(world);
    stage.addChild(container);
    // The terrain is 48 strings of 64 equal letters, all standing for the one grass tile, and this
    // is what gives the map its size.
    world->ground()->LoadMapText(
        TmxText({"grass1.png"},
                {{"terrain", std::vector<std::string>(kRows, std::string(kColumns, 'a'))}}),
        "field");
  }
  // A window on the stage above the world, its picture loaded.
  RadarWindow& makeWindow() {
    window = std::make_shared<RadarWindow>(juggler);
    window->setPosition(600, 40);
    stage.addChild(window);
    // Building the window only queues the loading of its picture; running the queue delivers it.
    // Tests of the time before the picture build the window themselves and leave this out.
    platform::DeferredQueue::run();
    return *window;
  }
  // One drawing with the units, the slide played to its end.
  const QuadBatch& drawOpen(const std::vector<myUnit*>& units) {
    // Update has to come first, since it makes the drawing and starts the slide that the juggler
    // then finishes. The next Update makes another drawing, so read what you need from the
    // returned one before calling again.
    window->Update(units);
    juggler.advanceTime(RadarWindow::SlideSeconds);
    EXPECT_NE(window->drawing(), nullptr);
    return *window->drawing();
  }
  // A unit whose body centre stands at the map point.
  std::shared_ptr<TestUnit> unit(double x, double y, int32_t side, int32_t size = 10) {
    // The constructor takes the body's corner, so half the size is taken off: a unit of size 10
    // asked for at 500, 500 is built at 495, 495.
    auto made = std::make_shared<TestUnit>(MemoryManager::cPeasant, 1, x - size / 2.0,
                                           y - size / 2.0, side, size);
    // Drawings receive bare pointers, so this list keeps the units alive for the whole test.
    units_.push_back(made);
    return made;
  }
  // Turns a point of the picture into a stage point for the finger. The drawing sits at 30, 25 in
  // the window, so picture point 50, 50 is window point 80, 75 before the window's own position is
  // added.
  platform::Point onStage(double pictureX, double pictureY) const {
    return window->localToGlobal(
        {RadarWindow::DrawingX + pictureX, RadarWindow::DrawingY + pictureY});
  }

  // BREVORN_TEST_ROOT must be set before the tests run, since getenv's result goes straight into a
  // path.
  ScopedEnv app{"BREVORN_APP_DIR",
                (fs::path(std::getenv("BREVORN_TEST_ROOT")) / "radar-app").string()};
  platform::Stage stage{1024, 768};
  platform::TouchProcessor touches{&stage};
  TouchDriver finger{touches};
  std::shared_ptr<platform::ScrollContainer> container =
      std::make_shared<platform::ScrollContainer>(1024, 768);
  platform::Juggler juggler;
  // The world tells the minimap its hit marks as in a running game.
  GameEvents& events = GameEvents::shared();
  std::shared_ptr<WARWorld> world;
  std::shared_ptr<RadarWindow> window;
  std::vector<std::shared_ptr<TestUnit>> units_;
};

TEST(RadarWindowNames, AJpgNameStandsForThePngOfItsMap) {
  // A jpg name gets the png ending and, where it is missing, the underscore after "minimap". A png
  // name passes unchanged, and so does a jpg name without the prefix.
  const std::pair<const char*, const char*> cases[] = {
      {"minimapabc.jpg", "minimap_abc.png"},
      {"minimap_abc.jpg", "minimap_abc.png"},
      {"minimap_abc.png", "minimap_abc.png"},
      {"minimap31_MULT.jpg", "minimap_31_MULT.png"},
      {".jpg", ".jpg"},
  };
  for (const auto& [given, meant] : cases) EXPECT_EQ(RadarWindow::PictureName(given), meant);
}

TEST(RadarWindowNames, ASaveMayNameOnlyABareMapPicture) {
  const char* const accepted[] = {"minimap_hummission1.png", "minimap_a-b_c.png", "minimapabc.jpg",
                                  "minimap_abc.jpg", "minimap31_MULT.jpg"};
  for (const char* name : accepted) {
    // Cleared before each try, so an earlier name cannot pass for acceptance. The name is stored
    // exactly as given, jpg included; turning it into the png name happens later, when a window is
    // built.
    RadarWindow::miniMapPath.clear();
    EXPECT_TRUE(RadarWindow::SetMiniMapPath(name)) << name;
    EXPECT_EQ(RadarWindow::miniMapPath, name);
  }
  // The refused names lack a stem, carry a path or drive, hold control characters or other
  // punctuation, or have another prefix or ending. The one with a zero byte is built with its
  // length, 15, because a plain literal would end at that byte and lose the rest.
  const std::string refused[] = {"",
                                 "minimap_.png",
                                 "minimap.jpg",
                                 "../minimap_abc.png",
                                 "minimap_../abc.png",
                                 "minimap_..png",
                                 "minimap_a/b.png",
                                 "minimap_a\\b.png",
                                 "/tmp/minimap_abc.png",
                                 "C:minimap_abc.png",
                                 "minimap_a\nb.png",
                                 std::string("minimap_a\0b.png", 15),
                                 "minimap_abc.png\x01",
                                 "minimap_abc.gif",
                                 "map_abc.png",
                                 "minimap_o'brien&co.png"};
  for (const std::string& name : refused) {
    // A refusal must leave the earlier name in place, so the path starts with a value that can be
    // recognised.
    RadarWindow::miniMapPath = "minimap_kept.png";
    platform::Log::startCapture();
    EXPECT_FALSE(RadarWindow::SetMiniMapPath(name)) << name;
    const std::string log = platform::Log::stopCapture();
    EXPECT_EQ(RadarWindow::miniMapPath, "minimap_kept.png") << name;
    EXPECT_NE(log.find("Minimap picture refused"), std::string::npos) << name;
    // The first line break must also be the last character, so a break inside the name cannot
    // start a second log line. An empty log would pass this comparison, as npos equals 0 - 1,
    // which is why the message is looked for first.
    EXPECT_EQ(log.find('\n'), log.size() - 1) << "one line, whatever the name holds: " << log;
  }
  // These tests run without the fixture, so the static path has to be emptied by hand.
  RadarWindow::miniMapPath.clear();
}

TEST(RadarWindowColors, EachSideHasItsColourWhereEverySideIsWatched) {
  using T = myGameType;
  // In these game types side 1 is green and any other number, even an unknown one, is red.
  for (int32_t type : {T::GAME_SIMPLEAI_IDC2, T::GAME_MULTIPLEER, T::GAME_MENUAI}) {
    EXPECT_EQ(RadarWindow::DotColor(1, type), 0x00FF00u);
    for (int32_t side : {-1, 0, 2, 3, 6, 10, 666})
      EXPECT_EQ(RadarWindow::DotColor(side, type), 0xFF0000u);
  }
  // Here sides 1 to 6 have colours of their own, and 7, zero, negative and unknown sides share the
  // last one.
  for (int32_t type : {T::GAME_MULTIPLEERVIEW, T::GAME_REPLAY}) {
    const std::pair<int32_t, std::uint32_t> sides[] = {
        {1, 0x00FF00}, {2, 0xFF0000}, {3, 0x00F0F0}, {4, 0xF1D012},  {5, 0xF0F0F0},
        {6, 0x0FF7FF}, {7, 0xFFC0FF}, {0, 0xFFC0FF}, {-1, 0xFFC0FF}, {666, 0xFFC0FF}};
    for (const auto& [side, color] : sides)
      EXPECT_EQ(RadarWindow::DotColor(side, type), color) << "side " << side << ", type " << type;
  }
}

TEST_F(RadarWindowTest, ThePictureComesFromTheMapsOrTheCustomMapsFolder) {
  start(myGameType::GAME_SIMPLEAI_IDC2);
  makeWindow();
  EXPECT_EQ(window->loader().source(), (FileManager::GetMapsDir() / "minimap_field.png").string());
  EXPECT_TRUE(window->pictureLoaded());
  // The first window and world are taken down by hand, because TearDown sees only the pair that
  // the members hold at the end.
  window->removeFromParent(true);
  world->Dispose();

  // Both folders now hold a picture of this name, so the loader's full path is what tells which
  // one was chosen.
  writePicture(FileManager::GetCustomMapsDir() / "minimap_field.png");
  start(myGameType::GAME_MULTIPLEER, true);
  RadarWindow::miniMapPath = "minimapfield.jpg";
  makeWindow();
  EXPECT_EQ(RadarWindow::miniMapPath, "minimap_field.png") << "the next save names the png";
  EXPECT_EQ(window->loader().source(),
            (FileManager::GetCustomMapsDir() / "minimap_field.png").string());
  EXPECT_TRUE(window->pictureLoaded());
}

TEST_F(RadarWindowTest, WithoutItsPictureTheWindowStaysClosedAndDrawsNothing) {
  start(myGameType::GAME_SIMPLEAI_IDC2);
  // An empty name, a well-formed name without a file, and a name that climbs out of the folder
  // must all end the same way.
  for (const char* path : {"", "minimap_elsewhere.png", "minimap_../../field.png"}) {
    RadarWindow::miniMapPath = path;
    platform::Log::startCapture();
    makeWindow();
    platform::Log::stopCapture();
    SCOPED_TRACE(path);
    EXPECT_FALSE(window->pictureLoaded());
    window->Update(world->GetUnitsRadar());
    juggler.advanceTime(1);
    EXPECT_EQ(window->drawing(), nullptr);
    EXPECT_DOUBLE_EQ(window->lowerHalf().y(), kClosedY);
    // A tap finds no drawing and scrolls nothing.
    finger.tap(window->localToGlobal({100, 30}).x, window->localToGlobal({100, 30}).y);
    // A scroll is animated, so time has to pass before its absence proves anything.
    juggler.advanceTime(1);
    EXPECT_DOUBLE_EQ(world->horizontalScrollPosition(), 0);
    window->removeFromParent(true);
  }
}

TEST_F(RadarWindowTest, TheFrameHalvesMirrorThePictureAndTheFirstDrawingSlidesThemOpen) {
  start(myGameType::GAME_SIMPLEAI_IDC2);
  // The picture arrives after the first frame: a drawing before it does nothing.
  window = std::make_shared<RadarWindow>(juggler);
  // The queue is deliberately not run here, so the window is on the stage while its picture is
  // still pending.
  stage.addChild(window);
  window->Update({});
  EXPECT_EQ(window->drawing(), nullptr);
  EXPECT_EQ(window->upperHalf().getBounds(window.get()), (platform::Rectangle{0, 0, 260, 200}));
  // The lower half is flipped: its y marks its bottom edge and its box reaches 200 pixels up from
  // there.
  EXPECT_EQ(window->lowerHalf().getBounds(window.get()),
            (platform::Rectangle{0, kClosedY - 200, 260, 200}));
  EXPECT_EQ(window->getBounds(window.get()), (platform::Rectangle{0, 0, 260, kClosedY}))
      << "closed, the window ends at the lower half's edge";

  platform::DeferredQueue::run();
  window->Update({});
  const QuadBatch* drawing = window->drawing();
  ASSERT_NE(drawing, nullptr);
  EXPECT_EQ(drawing->parent(), window.get());
  EXPECT_EQ(window->getChildIndex(drawing), 1) << "between the frame halves";
  EXPECT_DOUBLE_EQ(drawing->x(), 30);
  EXPECT_DOUBLE_EQ(drawing->y(), 25);
  EXPECT_EQ(drawing->localBounds(), (platform::Rectangle{0, 0, kPictureWidth, kPictureHeight}));
  EXPECT_FALSE(drawing->visible()) << "hidden while the lower half slides";
  juggler.advanceTime(RadarWindow::SlideSeconds / 2);
  // Halfway the frame has moved but the drawing is still hidden; it appears only when the slide
  // has ended.
  EXPECT_GT(window->lowerHalf().y(), kClosedY);
  EXPECT_FALSE(drawing->visible());
  juggler.advanceTime(RadarWindow::SlideSeconds / 2);
  EXPECT_DOUBLE_EQ(window->lowerHalf().y(), kOpenY);
  EXPECT_TRUE(drawing->visible());
  EXPECT_DOUBLE_EQ(window->getBounds(window.get()).height, kOpenY);

  // A drawing no taller than the opening shows at once.
  window->Update({});
  EXPECT_NE(window->drawing(), drawing) << "each drawing is made anew";
  EXPECT_TRUE(window->drawing()->visible());
  // Two frame halves and one drawing: a new drawing takes the old one's place instead of piling
  // up.
  EXPECT_EQ(window->numChildren(), 3);

  // A dot reaching below the picture opens the window further.
  auto low = unit(1000, kRows * 32 - 8, 1, 100);
  // The unit's centre is at 1528, which is 191 on the picture, one pixel above its lower edge at
  // 192. A dot starts at the centre and grows downwards, so it sticks out and makes the drawing
  // taller.
  window->Update({low.get()});
  const double taller = window->drawing()->localBounds().height;
  EXPECT_GT(taller, kPictureHeight);
  EXPECT_FALSE(window->drawing()->visible());
  juggler.advanceTime(RadarWindow::SlideSeconds);
  EXPECT_DOUBLE_EQ(window->lowerHalf().y(), taller + RadarWindow::radarDownDY);
  EXPECT_TRUE(window->drawing()->visible());
}

TEST_F(RadarWindowTest, HiddenOrShownAgainTheWindowClosesAndTheNextDrawingOpensIt) {
  start(myGameType::GAME_SIMPLEAI_IDC2);
  makeWindow();
  drawOpen({});
  window->HideRadar();
  EXPECT_FALSE(window->visible());
  // No time has passed since the call, so hiding puts the half back at once and does not slide it.
  EXPECT_DOUBLE_EQ(window->lowerHalf().y(), kClosedY);
  window->ShowRadar();
  EXPECT_TRUE(window->visible());
  EXPECT_DOUBLE_EQ(window->lowerHalf().y(), kClosedY);
  EXPECT_FALSE(window->drawing()->visible());
  drawOpen({});
  EXPECT_DOUBLE_EQ(window->lowerHalf().y(), kOpenY);
  EXPECT_TRUE(window->drawing()->visible());

  // Hidden in the middle of the slide, it stays closed.
  window->ShowRadar();
  window->Update({});
  juggler.advanceTime(RadarWindow::SlideSeconds / 2);
  // Hiding has to stop the running slide as well as reset the position; otherwise the time that
  // follows would carry the half to its open place and show the drawing.
  window->HideRadar();
  juggler.advanceTime(RadarWindow::SlideSeconds);
  EXPECT_DOUBLE_EQ(window->lowerHalf().y(), kClosedY);
  EXPECT_FALSE(window->drawing()->visible());
}

TEST_F(RadarWindowTest, InAMissionStrangersUnderTheFogHaveNoDot) {
  start(myGameType::GAME_SIMPLEAI_IDC2);
  ASSERT_NE(world->warFog(), nullptr);
  makeWindow();
  auto own = unit(middleOf(2), middleOf(2), 1);
  auto ownInFog = unit(middleOf(14), middleOf(10), 1);
  auto seen = unit(middleOf(2) + 40, middleOf(2) + 20, 2);
  auto seenOther = unit(middleOf(2) - 40, middleOf(2), 5);
  auto fogged = unit(middleOf(12), middleOf(9), 3);
  auto dead = unit(middleOf(2), middleOf(2) + 30, 2);
  dead->setDead(true);
  auto hidden = unit(middleOf(2), middleOf(2) - 30, 1);
  hidden->VisibleForRadar = false;
  auto onTheEdge = unit(0, middleOf(2), 1);
  // Only this unit clears the fog, around its own place. The units near it are seen, while those
  // placed around cells 12, 9 and 14, 10 stay covered.
  world->UpdateFog(own.get());
  // IsVisible answers for the fog, not for the ground: true means the place is still covered.
  ASSERT_TRUE(world->warFog()->IsVisible(middleOf(12), middleOf(9)));
  ASSERT_TRUE(world->warFog()->IsVisible(middleOf(14), middleOf(10)));
  ASSERT_FALSE(world->warFog()->IsVisible(middleOf(2), middleOf(2)));

  const QuadBatch& drawing = drawOpen({own.get(), ownInFog.get(), seen.get(), seenOther.get(),
                                       fogged.get(), dead.get(), hidden.get(), onTheEdge.get()});
  // Four of the eight units have dots: both own ones, fogged or not, and the two strangers in the
  // clear. The stranger in the fog, the dead unit, the one not visible for the radar and the one
  // at x 0 are left out.
  EXPECT_EQ(dotColors(drawing),
            (std::vector<std::uint32_t>{0x00FF00, 0x00FF00, 0xFF0000, 0xFF0000}));
  // Each dot's corner is the unit's centre on the picture; its sides twice the body's shrunk.
  const std::vector<platform::Rectangle> green = rectsOf(drawing, 0x00FF00);
  ASSERT_EQ(green.size(), 2u);
  // For a body of 10 this is 2 * 10 / 8 / 1.2, about 2.08 picture pixels.
  const double side = 2 * 10 * kScale / 1.2;
  EXPECT_DOUBLE_EQ(green[0].x, middleOf(2) * kScale);
  EXPECT_DOUBLE_EQ(green[0].y, middleOf(2) * kScale);
  EXPECT_DOUBLE_EQ(green[0].width, side);
  EXPECT_DOUBLE_EQ(green[0].height, side);
  // The own unit in the fog has its dot, and the fog's black cell paints over it afterwards.
  const std::vector<platform::Rectangle> black = rectsOf(drawing, 0x000000);
  EXPECT_FALSE(black.empty());
  EXPECT_TRUE(std::any_of(black.begin(), black.end(), [&](const platform::Rectangle& cell) {
    return cell.contains(green[1].x, green[1].y);
  }));
  // Items are painted in order, so a black last item means the fog comes after the dots.
  EXPECT_EQ(drawing.items().back().color, 0x000000u);
}

TEST_F(RadarWindowTest, AWatchedGameColoursEverySideAndHasNoFog) {
  start(myGameType::GAME_MULTIPLEERVIEW);
  EXPECT_EQ(world->warFog(), nullptr);
  makeWindow();
  std::vector<myUnit*> listed;
  // The bare pointers stay valid because unit() also stores each unit in the fixture's list. The
  // expected colours follow the order of the sides here.
  for (int32_t side : {1, 2, 3, 4, 5, 6, 7}) listed.push_back(unit(100 * side, 700, side).get());
  EXPECT_EQ(dotColors(drawOpen(listed)),
            (std::vector<std::uint32_t>{0x00FF00, 0xFF0000, 0x00F0F0, 0xF1D012, 0xF0F0F0, 0x0FF7FF,
                                        0xFFC0FF}));
  EXPECT_TRUE(rectsOf(*window->drawing(), 0x000000).empty());
}

TEST_F(RadarWindowTest, ALongBodyBecomesAFlatBar) {
  start(myGameType::GAME_MULTIPLEERVIEW);
  makeWindow();
  struct Case {
    int32_t width, height;
    double dotWidth, dotHeight;
  };
  // Half the bar's width: 170 / 8 / 1.2 is about 17.7, so the bar is about 35.4 wide and always 4
  // high. The smaller cases are square: 40 gives about 8.33 and 60 gives 12.5.
  const double castle = 170 * kScale / 1.2;
  const Case cases[] = {
      {170, 180, 2 * castle, 4},                                // both long: a bar
      {40, 180, 2 * 40 * kScale / 1.2, 2 * 40 * kScale / 1.2},  // tall: as wide as it is
      {170, 40, 2 * 40 * kScale / 1.2, 2 * 40 * kScale / 1.2},  // wide: as tall as it is
      {60, 60, 2 * 60 * kScale / 1.2, 2 * 60 * kScale / 1.2},   // short sides stay
  };
  for (const Case& c : cases) {
    auto body = unit(1000, 700, 2);
    // The sizes are overwritten after the unit was placed for a body of 10, so only the dot's size
    // is checked, not its position.
    body->_DDX = c.width;
    body->_DDY = c.height;
    const std::vector<platform::Rectangle> dots = rectsOf(drawOpen({body.get()}), 0xFF0000);
    ASSERT_EQ(dots.size(), 1u);
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    EXPECT_NEAR(dots[0].width, c.dotWidth, 1e-9);
    EXPECT_NEAR(dots[0].height, c.dotHeight, 1e-9);
  }
}

TEST_F(RadarWindowTest, HitsAreMarkedAtMostTenAtATimeAndEachDrawingForgetsThem) {
  start(myGameType::GAME_SIMPLEAI_IDC2);
  // Remembered before any window exists.
  std::vector<std::shared_ptr<TestUnit>> hit;
  // Twelve hits at distinct places, two more than are kept. The later comparison with the first
  // ten shows that a full list turns new hits away and does not push out old ones.
  for (int i = 0; i < 12; ++i) {
    hit.push_back(unit(100 + 64 * i, 80 + 8 * i, 2));
    RadarWindow::WarningRafar(hit.back().get());
  }
  EXPECT_EQ(RadarWindow::Warnings().size(), RadarWindow::warningCount);
  makeWindow();
  window->HideRadar();
  RadarWindow::WarningRafar(hit.front().get());
  EXPECT_EQ(RadarWindow::Warnings().size(), 10u) << "the 11th and later are not remembered";

  window->ShowRadar();
  const QuadBatch& drawing = drawOpen({});
  const std::vector<platform::Rectangle> marks = rectsOf(drawing, 0x9900FF);
  ASSERT_EQ(marks.size(), 10u);
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const myPoint centre = hit[i]->GetCenterPoint();
    // A mark is centred on the unit, unlike a dot, whose corner lies there. The first hit at 100,
    // 80 is at 12.5, 10 on the picture, so its 6 by 6 mark starts at 9.5, 7.
    EXPECT_EQ(marks[i], (platform::Rectangle{centre.x * kScale - 3, centre.y * kScale - 3, 6, 6}));
  }
  // Marks are drawn under the fog whatever it covers; the fog's cells follow them.
  EXPECT_TRUE(world->warFog()->IsVisible(hit[0]->GetCenterPoint().x, hit[0]->GetCenterPoint().y));
  EXPECT_EQ(drawing.items().back().color, 0x000000u);
  EXPECT_TRUE(RadarWindow::Warnings().empty());
  EXPECT_TRUE(rectsOf(drawOpen({}), 0x9900FF).empty());
}

TEST_F(RadarWindowTest, ADrawingThatCannotBeMadeKeepsTheMarks) {
  start(myGameType::GAME_SIMPLEAI_IDC2);
  auto target = unit(500, 500, 2);
  RadarWindow::WarningRafar(target.get());
  window = std::make_shared<RadarWindow>(juggler);
  // Without a picture this Update returns no drawing, so it must not use up the mark; the one
  // after the queue has run draws it and clears the list.
  window->Update({});
  EXPECT_EQ(RadarWindow::Warnings().size(), 1u) << "the picture is not in yet";
  platform::DeferredQueue::run();
  window->Update({});
  EXPECT_TRUE(RadarWindow::Warnings().empty());
}

TEST_F(RadarWindowTest, AHitOnAWarningUnitMarksItAndTheGameEndForgetsTheMarks) {
  start(myGameType::GAME_SIMPLEAI_IDC2);
  auto warning = unit(300, 400, 2);
  warning->RadarWarning = true;
  auto quiet = unit(600, 400, 2);
  // Both units take the same hit, so RadarWarning is the only thing that decides which one is
  // remembered. No window exists, as marks are collected without one.
  warning->DamageDistance(MemoryManager::cPeasant, 0);
  quiet->DamageDistance(MemoryManager::cPeasant, 0);
  ASSERT_EQ(RadarWindow::Warnings().size(), 1u);
  EXPECT_DOUBLE_EQ(RadarWindow::Warnings()[0].x, 300);
  EXPECT_DOUBLE_EQ(RadarWindow::Warnings()[0].y, 400);

  // TearDown disposes of this world again, so Dispose has to bear a second call.
  world->Dispose();
  EXPECT_TRUE(RadarWindow::Warnings().empty()) << "a later game starts without them";
}

TEST_F(RadarWindowTest, ATapScrollsTheViewToTheTappedPlace) {
  start(myGameType::GAME_SIMPLEAI_IDC2);
  makeWindow();
  drawOpen({});
  // Scroll positions are in zoomed pixels, so the expected values need the view's scale.
  const double k = world->scaleX();
  const platform::Point centre = onStage(kPictureWidth / 2.0, kPictureHeight / 2.0);
  finger.tap(centre.x, centre.y);
  EXPECT_DOUBLE_EQ(window->x(), 600) << "a tap does not move the window";
  juggler.advanceTime(RadarWindow::ScrollSeconds);
  // The tapped place ends up in the middle of the 1024 by 768 view: the map's centre, 1024, times
  // the scale, less half the view's width, 512.
  EXPECT_NEAR(world->horizontalScrollPosition(), kColumns * 32 / 2 * k - 512, 1e-6);
  EXPECT_NEAR(world->verticalScrollPosition(), kRows * 32 / 2 * k - 384, 1e-6);

  // A quarter across and down, at the view's present zoom.
  world->setScale(1.5);
  const platform::Point quarter = onStage(kPictureWidth / 4.0, kPictureHeight / 4.0);
  finger.tap(quarter.x, quarter.y);
  juggler.advanceTime(RadarWindow::ScrollSeconds);
  // A quarter of the map is 512, 384; at zoom 1.5 that is 768, 576, and less half the view it
  // leaves 256, 192.
  EXPECT_NEAR(world->horizontalScrollPosition(), 512 * 1.5 - 512, 1e-6);
  EXPECT_NEAR(world->verticalScrollPosition(), 384 * 1.5 - 384, 1e-6);
}

TEST_F(RadarWindowTest, ADragMovesTheWindowAtTheViewsScaleAndNeverScrolls) {
  start(myGameType::GAME_SIMPLEAI_IDC2);
  makeWindow();
  drawOpen({});
  world->setScale(2);
  // A starting scroll away from zero makes an unwanted scroll or a reset show up in the last two
  // checks.
  world->scrollToPosition(300, 200);
  const platform::Point from = onStage(50, 50);
  finger.drag(from.x, from.y, from.x + 80, from.y + 40);
  // The finger's path is divided by the view's scale of 2, so 80 by 40 on the stage moves the
  // window by 40 by 20.
  EXPECT_DOUBLE_EQ(window->x(), 600 + 40);
  EXPECT_DOUBLE_EQ(window->y(), 40 + 20);
  // Lets the time of a tap's scroll go by, so one started by mistake when the finger lifts would
  // be seen.
  juggler.advanceTime(RadarWindow::ScrollSeconds);
  EXPECT_DOUBLE_EQ(world->horizontalScrollPosition(), 300);
  EXPECT_DOUBLE_EQ(world->verticalScrollPosition(), 200);
}

}  // namespace
