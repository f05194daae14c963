// The strategy line: every key read into its field, the defaults kept, and each kind of bad word
// refused with a message that names it.
#include <gtest/gtest.h>

#include "app/sim/strategy.h"

namespace vx::app::sim {
namespace {

// The line sets each field to something other than what a bare line gives, so a key that was
// dropped would show up as a default.
TEST(StrategyTest, ReadsEveryKeyAndWritesTheSameLineBack) {
  const Strategy s = ParseStrategy(
      "name=attack merge=full buy=attackPower+spawnLevel skip=skill1 fight=wait:30 taps=8 adverts=no play=30 "
      "away=120 return=restart");
  EXPECT_EQ(s.name, "attack");
  EXPECT_EQ(s.merge, MergeMode::Full);
  EXPECT_EQ(s.buy, BuyMode::Priority);
  // A list of upgrade ids after buy= is what selects the Priority mode; plus signs part the ids,
  // and their order is kept.
  EXPECT_EQ(s.priority, (std::vector<std::string>{"attackPower", "spawnLevel"}));
  EXPECT_EQ(s.skip, (std::vector<std::string>{"skill1"}));
  EXPECT_EQ(s.fightWaitSeconds, 30);
  EXPECT_EQ(s.taps, 8);
  EXPECT_FALSE(s.adverts);
  EXPECT_EQ(s.playMinutes, 30);
  EXPECT_EQ(s.awayMinutes, 120);
  EXPECT_EQ(s.returns, ReturnMode::Restart);
  // Comparing text with text shows that Text() writes a line which ParseStrategy accepts and which
  // comes out the same after a second round.
  EXPECT_EQ(ParseStrategy(s.Text()).Text(), s.Text());
}

TEST(StrategyTest, KeysNotGivenKeepTheirDefaults) {
  const Strategy s = ParseStrategy("  buy=none   ");
  EXPECT_EQ(s.name, "default");
  EXPECT_EQ(s.merge, MergeMode::Greedy);
  EXPECT_EQ(s.buy, BuyMode::None);
  EXPECT_TRUE(s.priority.empty());
  EXPECT_EQ(s.fightWaitSeconds, 0);
  EXPECT_TRUE(s.adverts);
  EXPECT_EQ(s.playMinutes, 0);
  // A later buy= replaces the earlier one's list.
  EXPECT_TRUE(ParseStrategy("buy=skill1 buy=cheapest").priority.empty());
}

TEST(StrategyTest, RefusesBadWordsNamingThem) {
  struct Case {
    const char* line;
    // Part of the expected message, searched for with find, so a case can leave out the rest of
    // the wording.
    const char* message;
  };
  // A trailing plus leaves an empty id, which is refused like an unknown one. A NaN compares false
  // with every number, so a bare test for less than 0 would let "nan" through.
  const Case cases[] = {
      {"merge", "'merge': expected key=value"},
      {"=x", "'=x': expected key=value"},
      {"speed=3", "unknown key"},
      {"merge=lazy", "merge is greedy, full or none"},
      {"buy=attackPower+laser", "no upgrade has the id 'laser'"},
      {"buy=attackPower+", "no upgrade has the id ''"},
      {"skip=power", "no upgrade has the id 'power'"},
      {"fight=later", "fight is asap or wait:SECONDS"},
      {"fight=wait:-1", "expected a number of 0 or more, not '-1'"},
      {"play=ten", "expected a number of 0 or more, not 'ten'"},
      {"away=nan", "expected a number of 0 or more"},
      {"taps=100", "taps is 0.5 to 30"},
      {"adverts=maybe", "expected yes or no"},
      {"return=never", "return is focus, restart or alternate"},
      {"name=a,b", "no comma, quote or slash"},
      {"name=a/b", "no comma, quote or slash"},
      {"name=", "not empty"},
  };
  for (const Case& c : cases) {
    // Only StrategyError is caught: another exception type would escape the loop and fail the
    // test. ADD_FAILURE is not fatal, so a line wrongly accepted is noted and the remaining cases
    // still run.
    try {
      ParseStrategy(c.line);
      ADD_FAILURE() << c.line << " was accepted";
    } catch (const StrategyError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.line << ": " << e.what();
    }
  }
}

}  // namespace
}  // namespace vx::app::sim
