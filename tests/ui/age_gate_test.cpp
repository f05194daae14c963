// The age gate's slider, its OK button and its links, and the consent form's two answers, through
// their widgets.
#include "ui/age_gate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/game_fixture.h"
#include "platform/log.h"
#include "platform/widgets/button.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/text.h"
#include "services/game_manager.h"
#include "ui/ui.h"

namespace vx::testing {
namespace {

// Boots a game that stops at the age gate and keeps a pointer to the gate's component. The pointer
// belongs to that game, so a test that boots again has to look it up again.
class AgeGateTest : public GameTest {
 protected:
  // A first start waiting at the age gate.
  void SetUp() override {
    app::SessionOptions options;
    // Without stored answers the gate has something to ask, and without settling the boot leaves
    // it open; the last assertion below checks both.
    options.answers.reset();
    options.settle = false;
    options.logSink = &lines;
    Boot(options);
    gate = Ui::inst->selectAge.GetComponent<AgeGateMenuExample>();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the gate
    // without checking it for null.
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(Ui::inst->selectAge.ActiveSelf());
  }

  AgeGateMenuExample* gate = nullptr;
  LogCapture lines;
};

TEST_F(AgeGateTest, TheSliderSetsAnAgeFrom1To100AndOkWaitsForOne) {
  // The label's full alpha is read from the gate itself; only the faded value, 0.3, is fixed here.
  const float labelAlpha = gate->okButtonTextColor.a;
  EXPECT_EQ(gate->currentYearText->text, "- -");
  EXPECT_FALSE(gate->okButton->interactable);
  // The age is the value times 100, rounded with halves going to the even number: 0.5 gives 0 and
  // so no age, while 1.5 and 2.5 both give 2. Small values after larger ones check that a chosen
  // age is taken back and OK is disabled again.
  const struct Case {
    float value;
    const char* shown;
    int age;  // -1: none
  } cases[] = {{0.25f, "25", 25},  {0.004f, "- -", -1},   {0.005f, "- -", -1}, {0.015f, "2", 2}, {0.025f, "2", 2},
               {0.994f, "99", 99}, {0.995f, "100+", 100}, {1.0f, "100+", 100}, {0.01f, "1", 1},  {0.0f, "- -", -1}};
  for (const Case& c : cases) {
    gate->ageSlider->SetValue(c.value);
    EXPECT_EQ(gate->currentYearText->text, c.shown) << c.value;
    EXPECT_EQ(gate->ageSelected, c.age) << c.value;
    EXPECT_EQ(gate->okButton->interactable, c.age != -1) << c.value;
    EXPECT_FLOAT_EQ(gate->okButtonText->color.a, c.age != -1 ? labelAlpha : 0.3f) << c.value;
  }
}

TEST_F(AgeGateTest, EachNewAgeTicksAndOkConfirmsIt) {
  ClearRecords();
  gate->ageSlider->SetValue(0.3f);
  gate->ageSlider->SetValue(0.302f);  // still 30
  // Fifteen frames are 0.25 s, past that limit; without them the tick for 31 would be swallowed
  // and the count would stay at 1.
  Step(15);                           // one effect plays at most once in 0.2 s
  gate->ageSlider->SetValue(0.31f);
  EXPECT_EQ(Played("hit"), 2);
  gate->OkOnClick();
  EXPECT_EQ(GameManager::inst->selectedAge, 31);
  EXPECT_EQ(Played("buy1"), 1);
  EXPECT_FALSE(Ui::inst->selectAge.ActiveSelf());
  EXPECT_TRUE(lines.Contains("KT_ADVERT AGESETTING -AGE=31"));
}

TEST_F(AgeGateTest, OkWithoutAnAgeDoesNothing) {
  // The handler is called directly, past the disabled button, so it has to refuse a missing age by
  // itself.
  gate->OkOnClick();
  EXPECT_EQ(GameManager::inst->selectedAge, 0);
  EXPECT_TRUE(Ui::inst->selectAge.ActiveSelf());
  EXPECT_FALSE(game().weContinuedCreateAlready);
}

TEST_F(AgeGateTest, TheTextsFollowTheLanguage) {
  EXPECT_EQ(gate->title_txt->text, "How old are you?");
  app::SessionOptions options;
  options.answers.reset();
  options.settle = false;
  options.language = "German";
  options.logSink = &lines;
  Boot(options);
  // The second boot replaced the game, so the gate found in SetUp is no longer the one on show.
  gate = Ui::inst->selectAge.GetComponent<AgeGateMenuExample>();
  EXPECT_EQ(gate->title_txt->text, "Wie alt bist du?");
  EXPECT_EQ(gate->select_txt->text, "Wähle dein Alter");
}

TEST_F(AgeGateTest, ThePageLinksOpenTheirAddressesAndAreHiddenWithoutOne) {
  EXPECT_FALSE(gate->privacyButton->GetGameObject().ActiveSelf()) << "the package sets no address";
  EXPECT_FALSE(gate->termsButton->GetGameObject().ActiveSelf());
  GameManager::inst->privacyPolicyUrl = "https://vexlorn.test/privacy";
  GameManager::inst->termsOfServiceUrl = "https://vexlorn.test/terms";
  // The addresses were set while the gate was already open, so it is closed and shown again to
  // bring the links up to date.
  Ui::inst->ShowSelectAge(false);
  Ui::inst->ShowSelectAge(true);
  ASSERT_TRUE(gate->privacyButton->AcceptsTouches());
  ASSERT_TRUE(gate->termsButton->AcceptsTouches());
  gate->privacyButton->Click();
  gate->termsButton->Click();
  FakeDevice& device = session->Backend().device;
  EXPECT_EQ(device.OpenedUrls(),
            (std::vector<std::string>{"https://vexlorn.test/privacy", "https://vexlorn.test/terms"}));
  // A browser that fails to open must leave a line in the log and must not close the gate.
  device.SetOpenUrlWorks(false);
  gate->privacyButton->Click();
  EXPECT_TRUE(lines.Contains("Age gate: the browser did not open https://vexlorn.test/privacy"));
  EXPECT_TRUE(Ui::inst->selectAge.ActiveSelf()) << "the gate still waits for the age";
}

}  // namespace
}  // namespace vx::testing
