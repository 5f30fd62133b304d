/*
 * Checks how achievement ids turn into bits of the research level and how that level is written to
 * and read from XML. AddResaerch() merges the bit that GetLevel() gives for an id, while
 * RestoreFromXML() replaces the whole set.
 */
#include "framework/GooglePlay/Research.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>

#include "support/FreshStatics.h"

namespace {

class ResearchTest : public FreshStatics {};

// Ids are matched with their case, so "ach_sniper" has no bit.
TEST_F(ResearchTest, EachResearchAchievementOwnsItsBitAndOtherIdsNone) {
  const struct {
    const char* id;
    int32_t bit;
  } cases[] = {{"ACH_TIBERIUM_UPGRADE_5", 1},
               {"ACH_SNIPER", 8},
               {"ACH_PLAZMATOWER", 128},
               {"ACH_MOBILE_RADAR", 512},
               {"ACH_STRIKER", 1 << 20},
               {"ACH_SGT_SERGEANT", 0},
               {"", 0},
               {"ach_sniper", 0}};
  for (const auto& c : cases) EXPECT_EQ(Research::GetLevel(c.id), c.bit) << c.id;
}

TEST_F(ResearchTest, AddingSetsABitOnceAndIgnoresUnknownIds) {
  Research::AddResaerch("ACH_SNIPER");
  Research::AddResaerch("ACH_SNIPER");
  Research::AddResaerch("ACH_UNKNOWN");
  Research::AddResaerch("ACH_BOMBS");
  EXPECT_EQ(Research::level(), 8 + 2048);
  EXPECT_EQ(Research::GetXml(), " reserchLevel = '2056'");
}

TEST_F(ResearchTest, ASavedSetReplacesTheBitsAndAMissingOneKeepsThem) {
  Research::AddResaerch("ACH_SNIPER");
  pugi::xml_document document;
  document.load_string("<a reserchLevel='0'/><b level='3'/><c reserchLevel='-256'/>");
  // Element b has a level attribute but no reserchLevel, so the 8 stays. It is read first, before
  // the zero in a clears the bits.
  Research::RestoreFromXML(document.child("b"));
  EXPECT_EQ(Research::level(), 8);
  Research::RestoreFromXML(document.child("a"));
  EXPECT_EQ(Research::level(), 0);
  Research::RestoreFromXML(document.child("c"));
  EXPECT_EQ(Research::level(), -256);
}

}  // namespace
