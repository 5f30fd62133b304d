/*
 * Checks how the fog is saved as text and read back: one character per cell, row by row, '0'
 * fogged and '1' revealed, deflated with zlib and written in base64. The helpers pack and unpack
 * such texts with zlib directly, so the tests can look inside a saved text or make up their own. A
 * TiledFog only keeps the text it is constructed with; FogRestore() applies it, draws the fog and
 * drops the text.
 */
#include "Engine/WarFog/FogText.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "Engine/WarFog/FogTestKit.h"
#include "Engine/WarFog/TiledFog.h"
#include "platform/Log.h"
#include "support/FreshStatics.h"
#include "tiled/base64/Base64.h"

namespace {

// The size passed in is the room available and comes back as the length written. A text of more
// than 65536 characters would fail the Z_OK check.
std::string inflated(const std::string& text) {
  const std::vector<uint8_t> packed = Base64::decode(text);
  std::string out(1 << 16, '\0');
  uLongf size = out.size();
  EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &size, packed.data(), packed.size()),
            Z_OK);
  out.resize(size);
  return out;
}

std::string deflated(const std::string& characters) {
  // compressBound() gives the worst case, so compress() has room enough; the buffer is cut to the
  // real length afterwards.
  std::vector<uint8_t> packed(compressBound(characters.size()));
  uLongf size = packed.size();
  compress(packed.data(), &size, reinterpret_cast<const Bytef*>(characters.data()),
           characters.size());
  packed.resize(size);
  return Base64::encode(packed);
}

class FogTextTest : public FreshStatics {
 protected:
  void SetUp() override { addEdgePictures(); }
};

TEST_F(FogTextTest, AFreshFogSavesOneZeroPerCellAndRestoresAllFogged) {
  TiledFog fresh(2100, 1000, "");
  const std::string text = fresh.GetXmlState();
  EXPECT_EQ(
      text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
      std::string::npos);
  // With cells of 128 pixels, 2100 x 1000 is about 16.4 x 7.8 cells, and the grid has 16 x 8.
  EXPECT_EQ(inflated(text), std::string(16 * 8, '0'));

  TiledFog restored(2100, 1000, text);
  EXPECT_EQ(restored.savedState(), text);
  restored.FogRestore();
  EXPECT_EQ(fogRows(restored.cells()), std::vector<std::string>(8, std::string(16, 'x')));
  EXPECT_TRUE(restored.savedState().empty());
  EXPECT_NE(restored.batch(), nullptr) << "the restore draws";
}

TEST_F(FogTextTest, RevealedCellsComeBackFromTheSaveAndTheRestoreRunsOnce) {
  TiledFog played(1024, 768, "");
  auto unit = unitAt(middleOf(3), middleOf(2));
  played.Update(unit.get());
  // A unit's position is its corner, so 5 is taken off to put the centre of the 10 x 10 unit in
  // the middle of the cell.
  unit->setPosition(middleOf(6) - 5, middleOf(4) - 5);
  played.Update(unit.get());
  const std::string text = played.GetXmlState();
  // The map is 8 cells wide, so characters 8 to 15 are row 1, where columns 1 to 4 are revealed.
  EXPECT_EQ(inflated(text).substr(8, 8), "01111000");

  TiledFog restored(1024, 768, text);
  restored.FogRestore();
  EXPECT_EQ(fogRows(restored.cells()), fogRows(played.cells()));
  EXPECT_EQ(restored.GetXmlState(), text);
  // A restored fog still spends its first reveal on the first unit that moves.
  EXPECT_TRUE(restored.first());
  unit->setPosition(middleOf(0) - 5, middleOf(0) - 5);
  restored.Update(unit.get());
  restored.FogRestore();
  EXPECT_EQ(fogRows(restored.cells())[0], "....xxxx") << "the second restore changes nothing";
}

TEST_F(FogTextTest, AShortTextRevealsTheRestAndALongOneIsCut) {
  TiledFog shortOne(4 * 128, 2 * 128, deflated("0010"));
  shortOne.FogRestore();
  // Four characters fill the first row only; the four missing cells count as revealed.
  EXPECT_EQ(fogRows(shortOne.cells()), (std::vector<std::string>{"xx.x", "...."}));

  TiledFog longOne(4 * 128, 2 * 128, deflated("00000010" + std::string(100000, '1')));
  longOne.FogRestore();
  EXPECT_EQ(fogRows(longOne.cells()), (std::vector<std::string>{"xxxx", "xx.x"}));
}

TEST_F(FogTextTest, InflationStopsAtTheCellCount) {
  const std::string huge = deflated(std::string(1 << 20, '0'));
  const FogText::Read read = FogText::Inflate(huge, 8);
  ASSERT_TRUE(read.characters);
  EXPECT_EQ(*read.characters, "00000000");
  // A text cut short still serves when it holds every cell.
  const std::string cut = huge.substr(0, huge.size() / 2);
  // The cut loses the end of the stream and its checksum, but the first eight characters can still
  // be unpacked.
  EXPECT_EQ(FogText::Inflate(cut, 8).characters, std::string(8, '0'));
}

TEST_F(FogTextTest, ATextThatDoesNotInflateIsLoggedAndTheFogStartsFresh) {
  const std::string whole = deflated(std::string(64, '1'));
  const std::string broken[] = {"bm90IHpsaWI=", "!!!!", "AAAA", whole.substr(0, 8)};
  for (const std::string& text : broken) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(FogText::Inflate(text, 64).characters);
    TiledFog fog(8 * 128, 8 * 128, text);
    // Capturing starts after the construction, so the message must come from FogRestore().
    platform::Log::startCapture();
    fog.FogRestore();
    const std::string log = platform::Log::stopCapture();
    EXPECT_NE(log.find("the saved fog does not inflate"), std::string::npos) << log;
    EXPECT_EQ(fogRows(fog.cells()), std::vector<std::string>(8, std::string(8, 'x')));
    EXPECT_NE(fog.batch(), nullptr) << "the fresh fog is drawn";
    EXPECT_TRUE(fog.savedState().empty());
  }
}

}  // namespace
