/*
 * Checks how UpdateUserName splits the opponents' text into userNames and how getUserName finds a
 * name by side.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Panel/InformPanel.h"
#include "support/FreshStatics.h"

namespace {

using Names = std::vector<std::string>;

class InformPanelNamesTest : public FreshStatics {};

// A live text splits at " vs " or at bars and is rewritten with bars; a replay's splits at bars
// alone. A separator at the very start does not split. The rewritten text is cut to 96 characters
// while the names stay whole.
TEST_F(InformPanelNamesTest, TheOpponentsTextBecomesTheListOfNames) {
  const std::string longName(100, 'n');
  struct Case {
    std::string text;
    bool fromReplay;
    Names names;
    std::string textAfter;
  } cases[] = {
      {"Ann vs Bob", false, {"Ann", "Bob"}, "Ann|Bob"},
      {"Ann vs Bob vs Cid", false, {"Ann", "Bob", "Cid"}, "Ann|Bob|Cid"},
      {" vs Bob", false, {" vs Bob"}, " vs Bob"},
      {"Ann|Bob", false, {"Ann", "Bob"}, "Ann|Bob"},
      {"Ann|Bob|Cid", true, {"Ann", "Bob", "Cid"}, "Ann|Bob|Cid"},
      {"Ann vs Bob", true, {"Ann vs Bob"}, "Ann vs Bob"},
      {longName + " vs Bob", false, {longName, "Bob"}, longName.substr(0, 96)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    InformPanel::enemyUserName = c.text;
    InformPanel::UpdateUserName(c.fromReplay);
    EXPECT_EQ(InformPanel::userNames, c.names);
    EXPECT_EQ(InformPanel::enemyUserName, c.textAfter);
  }
}

TEST_F(InformPanelNamesTest, AnEmptyTextKeepsTheNamesAndOtherSidesReadNon) {
  InformPanel::enemyUserName = "Ann vs Bob";
  InformPanel::UpdateUserName(false);
  InformPanel::enemyUserName.clear();
  InformPanel::UpdateUserName(true);
  EXPECT_EQ(InformPanel::userNames, (Names{"Ann", "Bob"}));
  EXPECT_EQ(InformPanel::getUserName(2), "Ann");
  EXPECT_EQ(InformPanel::getUserName(3), "Bob");
  // Names start at side 2. INT32_MIN makes sure that turning a side into an index does not
  // overflow.
  for (int32_t side : {1, 4, -5, INT32_MIN}) EXPECT_EQ(InformPanel::getUserName(side), "non");
}

}  // namespace
