/*
 * Checks how the coin, crystal and key counters move to a new total. An increase in coins or
 * crystals fixes a step of one thirtieth and adds it each frame until the rest fits in one step; a
 * decrease or an equal total is shown at once. Keys skip the count-up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui_fixture.h"

namespace vx::testing {
namespace {

class CountersTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ui().coinsTxt = TextOn(Make("coins"));
    ui().cryTxt = TextOn(Make("cry"));
    ui().keysTxt = TextOn(Make("keys"));
    // Puts the counters at zero, so the steps below follow from the new total alone.
    ui().UpdateResources(0, 0, 0);
  }
  // The coin texts of the next frames.
  std::vector<std::string> CoinFrames(int frames) {
    std::vector<std::string> shown;
    for (int i = 0; i < frames; ++i) {
      Step();
      shown.push_back(ui().coinsTxt->text);
    }
    return shown;
  }
};

TEST_F(CountersTest, AnIncreaseCountsUpInThirtyStepsAndLandsOnTheTotal) {
  ui().UpdateCoins(1000);
  // 1000 / 30 is cut to 33, so thirty steps reach only 990 and the last must snap to the total.
  EXPECT_EQ(ui().addCoins, 33);
  EXPECT_EQ(ui().coinsTxt->text, "0") << "the new total is not shown before the count-up";
  const std::vector<std::string> shown = CoinFrames(31);
  EXPECT_EQ(shown[0], "33");
  EXPECT_EQ(shown[1], "66");
  EXPECT_EQ(shown[28], "957");
  EXPECT_EQ(shown[29], "1000") << "990 is within one step of the total and snaps to it";
  EXPECT_EQ(shown[30], "1000");
  EXPECT_EQ(ui().nowCoins, 1000);
}

TEST_F(CountersTest, ASmallIncreaseStepsByOne) {
  ui().UpdateCoins(10);
  // 10 / 30 would be cut to 0 and never arrive, so the step is at least 1.
  EXPECT_EQ(ui().addCoins, 1);
  const std::vector<std::string> shown = CoinFrames(10);
  EXPECT_EQ(shown[8], "9");
  EXPECT_EQ(shown[9], "10");
}

TEST_F(CountersTest, ADecreaseShowsAtOnceAndAnEqualTotalEndsACountUp) {
  ui().UpdateCoins(5000);
  CoinFrames(3);
  ui().UpdateCoins(5000);
  EXPECT_EQ(ui().coinsTxt->text, "5000");
  EXPECT_EQ(ui().nowCoins, 5000);
  EXPECT_EQ(ui().addCoins, 0);

  ui().UpdateCoins(40);
  EXPECT_EQ(ui().coinsTxt->text, "40");
  EXPECT_EQ(CoinFrames(2), (std::vector<std::string>{"40", "40"}));
}

TEST_F(CountersTest, CrystalsShowEveryDigitWhileCoinsAreCompact) {
  ui().UpdateCoins(1234567);
  ui().UpdateCry(1234567);
  // 1234567 / 30 is cut to 41152.
  EXPECT_EQ(ui().addCry, 41152);
  Step(31);
  EXPECT_EQ(ui().coinsTxt->text, "1.23M");
  EXPECT_EQ(ui().cryTxt->text, "1234567");

  ui().UpdateCry(12);  // a decrease: at once, in full digits
  EXPECT_EQ(ui().cryTxt->text, "12");
}

TEST_F(CountersTest, KeysShowAtOnceInFullDigits) {
  ui().UpdateKeys(123456);
  EXPECT_EQ(ui().keysTxt->text, "123456");
}

}  // namespace
}  // namespace vx::testing
