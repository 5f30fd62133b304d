/*
 * Checks, by tables of input and expected result, how TournamentId judges a bare id and how it
 * finds one in a web address. Both work on whole values: a string or an ID value with one
 * character too many gives a refusal, not a shortened id.
 */
#include "Menu/TournamentId.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

constexpr const char* kId = "0f8e2c1a-4b6d-4e9f-A1B2-c3d4e5f60718";

// Length alone cannot decide: the path of eleven "../" and "etc" also has 36 characters, while two
// other cases have 35 and 37. kId holds A1B2 among lower-case letters, so both cases of hex digit
// must pass.
TEST(TournamentIdTest, AnIdIsThirtySixHexDigitsAndHyphensInTheirPlaces) {
  const struct {
    std::string id;
    bool valid;
  } cases[] = {{kId, true},
               {"00000000-0000-0000-0000-000000000000", true},
               {"0f8e2c1a-4b6d-4e9f-a1b2-c3d4e5f6071", false},
               {"0f8e2c1a-4b6d-4e9f-a1b2-c3d4e5f607189", false},
               {"0f8e2c1a04b6d-4e9f-a1b2-c3d4e5f60718", false},
               {"0f8e2c1g-4b6d-4e9f-a1b2-c3d4e5f60718", false},
               {"0f8e2c1a-4b6d-4e9f-a1b2-c3d4e5f6071&", false},
               {"../../../../../../../../../../../etc", false},
               {"", false}};
  for (const auto& c : cases) EXPECT_EQ(TournamentId::IsValid(c.id), c.valid) << c.id;
}

// The first ID key decides, so ID=5b1d gives nothing although a good ID follows. XID must not
// count as ID, and "/ID=" without a question mark is no query.
TEST(TournamentIdTest, TheIdIsTakenFromTheQueryKeyWhereverItStands) {
  const std::string id = kId;
  const struct {
    std::string url;
    std::optional<std::string> id;
  } cases[] = {{"https://s.invalid/TournamentConfig?ID=" + id + "&L=en&T=x", id},
               {"https://s.invalid/TournamentConfig?ID=" + id, id},
               {"https://s.invalid/TournamentConfig?L=en&ID=" + id + "#top", id},
               {"https://s.invalid/TournamentConfig?GUID=" + id + "&ID=" + id, id},
               {"https://s.invalid/TournamentConfig?ID=" + id + "0&L=en", std::nullopt},
               {"https://s.invalid/TournamentConfig?ID=5b1d&ID=" + id, std::nullopt},
               {"https://s.invalid/ID=" + id, std::nullopt},
               {"https://s.invalid/TournamentConfig?XID=" + id, std::nullopt},
               {"", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(TournamentId::FromAddress(c.url), c.id) << c.url;
}

}  // namespace
