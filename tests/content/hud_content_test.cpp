#include "content/hud_content.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "content/hud_binding.h"
#include "content/hud_panels.h"
#include "content/hud_windows.h"
#include "content/json_entry.h"
#include "content/ui_tree.h"
#include "core/game.h"
#include "platform/engine.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/widgets/button.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/text.h"
#include "platform/widgets/ui_input.h"
#include "services/game_manager.h"
#include "services/lang.h"
#include "ui/boss_panels.h"
#include "ui/common_black_bg.h"
#include "ui/cooldown_button.h"
#include "ui/progress_items.h"
#include "ui/ui.h"
#include "ui/victory_ui.h"

namespace vx {
namespace {

using nlohmann::json;

const std::string kAssets = VX_ASSETS_DIR;
const std::string kHudFile = kAssets + "/scene/hud.json";

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// An engine with a camera and the application root (Game and GameManager with the real text
// table), as the HUD finds them at start-up.
class HudWorld {
 public:
  explicit HudWorld(const std::string& language = "English") {
    Ui::inst = nullptr;
    GameManager::inst = nullptr;
    scene().CreateObject("Main Camera").AddComponent<Camera>();
    const ObjectRef root = scene().CreateObject("GameManager");
    game = &root.AddComponent<Game>();
    game->tutorial = false;
    manager = &root.AddComponent<GameManager>();
    manager->textTable = ReadText(kAssets + "/alltexts.xml");
    manager->ChangeLanguage(language);
  }
  ~HudWorld() {
    // The scene ends without destroy hooks: the single instances would dangle.
    Ui::inst = nullptr;
    GameManager::inst = nullptr;
  }

  Scene& scene() { return engine.GetScene(); }
  Vec2 Screen() const { return {float(engine.ScreenWidth()), float(engine.ScreenHeight())}; }

  HeadlessBackend backend;
  Engine engine{backend.GetServices()};
  Game* game = nullptr;
  GameManager* manager = nullptr;
};

class HudContent : public ::testing::Test {
 protected:
  ObjectRef Find(const std::string& name) {
    const ObjectRef object = world.scene().Find(name);
    EXPECT_TRUE(object) << name;
    return object;
  }
  template <class T>
  T* On(const std::string& name) {
    return Find(name).GetComponent<T>();
  }
  // What start-up does before play: the loading overlay goes, the HUD groups come.
  void RevealHud() {
    ui.loadingMc.SetActive(false);
    for (ObjectRef group : {ui.top, ui.bot, ui.hpUi, ui.buttonsUi, ui.bestiaryBtn, ui.fightBossBtnCont})
      group.SetActive(true);
  }
  // A finger down and up on the middle of the object, through the engine's touch handling.
  void Tap(const std::string& name) {
    const auto placement = ui::PlacementOf(Find(name), world.Screen());
    ASSERT_TRUE(placement) << name;
    const Rect box = placement->ScreenBounds();
    world.backend.input.Tap({box.x + box.w / 2, box.y + box.h / 2});
    world.engine.Frame(1.0 / 60);
    world.engine.Frame(1.0 / 60);
  }

  HudWorld world;
  Ui& ui = InstallHud(world.engine, kAssets);
};

bool Stretches(ObjectRef object) {
  const auto* rt = object.GetComponent<ui::RectTransform>();
  return rt && rt->anchorMin == Vec2{0, 0} && rt->anchorMax == Vec2{1, 1} && rt->sizeDelta == Vec2{0, 0};
}

// ---- references ----------------------------------------------------------------------------------

TEST_F(HudContent, EveryFieldOfTheScreenControllerIsSetFromTheObjectOfItsName) {
  const std::pair<ObjectRef Ui::*, const char*> objects[] = {
      {&Ui::settingsMenu, "settingsMenu"}, {&Ui::top, "top"}, {&Ui::bot, "bot"}, {&Ui::hpUi, "hpUi"},
      {&Ui::fightBossBtnCont, "fightBossBtnCont"}, {&Ui::spawnUi, "spawnUi"}, {&Ui::buttonsUi, "buttonsUi"},
      {&Ui::upgradesBtn, "upgradesBtn"}, {&Ui::mutationsBtn, "mutationsBtn"}, {&Ui::rewardBtn, "rewardBtn"},
      {&Ui::chestsBtn, "chestsBtn"}, {&Ui::bestiaryBtn, "bestiaryBtn"}, {&Ui::allMobsBtnNewOne, "allMobsBtnNewOne"},
      {&Ui::rewardBtn_alert, "rewardBtn_alert"}, {&Ui::rewardBtn_textObj, "rewardBtn_textObj"},
      {&Ui::upgrades, "upgrades"}, {&Ui::mutations, "mutations"}, {&Ui::mutantPresentation, "mutantPresentation"},
      {&Ui::newMutantPresentation, "newMutantPresentation"}, {&Ui::chests, "chests"}, {&Ui::openChest, "openChest"},
      {&Ui::victory, "victory"}, {&Ui::offline, "offline"}, {&Ui::bonus, "bonus"}, {&Ui::boost, "boost"},
      {&Ui::bossPresentation, "bossPresentation"}, {&Ui::bossFight, "bossFight"}, {&Ui::enemyHpBar, "enemyHpBar"},
      {&Ui::bossTimer, "bossTimer"}, {&Ui::spawnBar, "spawnBar"}, {&Ui::upgradesTutorial, "upgradesTutorial"},
      {&Ui::selectAge, "selectAge"}, {&Ui::consentForm, "consentForm"}, {&Ui::loadingMc, "loadingMc"}};
  for (const auto& [field, name] : objects) {
    EXPECT_TRUE(ui.*field) << name;
    EXPECT_EQ((ui.*field).Name(), name);
    EXPECT_TRUE((ui.*field).IsChildOf(ui.GetGameObject())) << name << " lies outside the HUD";
  }
  const std::pair<ui::Text* Ui::*, const char*> texts[] = {
      {&Ui::coinsTxt, "coinsTxt"}, {&Ui::cryTxt, "cryTxt"}, {&Ui::keysTxt, "keysTxt"},
      {&Ui::enemyNameTxt, "enemyNameTxt"}, {&Ui::enemyHpTxt, "enemyHpTxt"}};
  for (const auto& [field, name] : texts) EXPECT_EQ(ui.*field, On<ui::Text>(name)) << name;

  EXPECT_EQ(Ui::inst, &ui);
  EXPECT_NE(ui.GetGameObject().GetComponent<ui::Canvas>(), nullptr) << "Ui sits on the HUD's root";
  ASSERT_NE(ui._cam, nullptr);
  EXPECT_EQ(ui._cam, world.engine.MainCamera());
  EXPECT_EQ(ui.progressItems, On<ProgressItems>("progressItems"));
  for (ObjectRef holder : {ui.bossTimer, ui.rewardBtn_textObj})
    EXPECT_NE(holder.GetComponentInChildren<ui::Text>(true), nullptr) << holder.Name();

  ASSERT_EQ(ui.boosts.size(), kBoostKinds.size());
  for (std::size_t i = 0; i < kBoostKinds.size(); ++i) {
    const auto* cooldown = ui.boosts[i].GetComponent<SimpleColldownBtn>();
    ASSERT_NE(cooldown, nullptr) << kBoostKinds[i];
    EXPECT_EQ(cooldown->id, kBoostKinds[i]);
    EXPECT_EQ(cooldown->btn, nullptr) << "a boost indicator is no button";
    ASSERT_NE(cooldown->cdImage, nullptr);
    EXPECT_TRUE(cooldown->cdImage->GetGameObject().IsChildOf(ui.boosts[i]));
    EXPECT_EQ(cooldown->cdImage->fillMode, ui::Image::FillMode::Radial360);
    EXPECT_NE(cooldown->txtCont.GetComponentInChildren<ui::Text>(true), nullptr) << kBoostKinds[i];
  }
  ASSERT_EQ(ui.tutorialHands.size(), 6u);
  for (ObjectRef hand : ui.tutorialHands) EXPECT_TRUE(hand.IsChildOf(ui.GetGameObject()));
}

TEST_F(HudContent, EveryPanelReferenceIsSet) {
  // Progress dots: 15 elements, each with its three looks below it, then the boss marker.
  const ProgressItems& progress = *ui.progressItems;
  ASSERT_EQ(progress.items.size(), std::size_t(kProgressDots));
  std::vector<ObjectRef> dots = progress.items;
  dots.push_back(progress.bossItem);
  for (ObjectRef dot : dots) {
    const auto* element = dot.GetComponent<ProgressItemsElement>();
    ASSERT_NE(element, nullptr) << dot.Name();
    for (ObjectRef look : {element->now, element->future, element->was}) {
      EXPECT_TRUE(look) << dot.Name();
      EXPECT_EQ(look.Parent(), dot);
    }
  }
  EXPECT_TRUE(progress.fightBossBtn.IsChildOf(ui.fightBossBtnCont));
  EXPECT_NE(progress.fightBossBtn.GetComponent<ui::Button>(), nullptr);

  const auto* intro = ui.bossPresentation.GetComponent<BossPresentationUi>();
  ASSERT_NE(intro, nullptr);
  EXPECT_NE(intro->boss.GetComponent<ui::Text>(), nullptr);
  for (const ui::Text* text : {intro->levelNameTxt, intro->BossNameTxt, intro->ourTxt, intro->enemyTxt})
    EXPECT_NE(text, nullptr);
  for (ObjectRef arrow : {intro->leftBt, intro->rightBt}) {
    EXPECT_NE(arrow.GetComponent<ui::Button>(), nullptr);
    EXPECT_FALSE(arrow.ActiveSelf()) << "the bestiary's arrows stay hidden on the boss introduction";
  }
  EXPECT_TRUE(intro->picture);
  EXPECT_EQ(intro->title_txt, nullptr) << "the boss introduction has no bestiary title";

  const auto* fight = ui.bossFight.GetComponent<BossFightUi>();
  ASSERT_NE(fight, nullptr);
  ASSERT_EQ(fight->skillBtns.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    const auto* cooldown = fight->skillBtns[i].GetComponent<SimpleColldownBtn>();
    ASSERT_NE(cooldown, nullptr);
    EXPECT_EQ(cooldown->id, "skill" + std::to_string(i + 1));
    EXPECT_EQ(cooldown->btn, fight->skillBtns[i].GetComponent<ui::Button>());
    EXPECT_NE(cooldown->btn, nullptr);
    ASSERT_NE(cooldown->cdImage, nullptr);
    EXPECT_EQ(cooldown->cdImage->fillMode, ui::Image::FillMode::Radial360);
    EXPECT_FLOAT_EQ(cooldown->cdImage->FillAmount(), 0) << "the cover starts clear";
  }

  const auto* victory = ui.victory.GetComponent<VictoryUi>();
  ASSERT_NE(victory, nullptr);
  EXPECT_NE(victory->bosstxt, nullptr);
  EXPECT_NE(victory->take_txt, nullptr);
  for (ObjectRef part : {victory->rewardObj, victory->rewardObj_chest1, victory->rewardObj_chest2,
                         victory->rewardObj_chest3, victory->rewardObj_button})
    EXPECT_TRUE(part.IsChildOf(ui.victory));
  for (ObjectRef holder : {victory->rewardObj_coins, victory->rewardObj_chesttxt})
    EXPECT_NE(holder.GetComponentInChildren<ui::Text>(true), nullptr) << holder.Name();
  EXPECT_TRUE(victory->rewardObj_button.IsChildOf(victory->rewardObj)) << "no taking before the reward shows";

  for (const HudWindow& window : HudWindows()) {
    const std::string name(window.name);
    const ObjectRef backdrop = Find(name + "Bg");
    const auto* fade = backdrop.GetComponent<CommonBlackBg>();
    ASSERT_NE(fade, nullptr) << name;
    EXPECT_EQ(fade->img, backdrop.GetComponent<ui::Image>()) << name;
    EXPECT_EQ(backdrop.Parent(), Find(name)) << name;
    EXPECT_TRUE(Stretches(Find(name)) && Stretches(backdrop)) << name << ": the backdrop covers the screen";
  }
}

TEST_F(HudContent, ASecondHudIsRefusedAndTheFirstStays) {
  const std::size_t before = world.scene().LiveObjectCount();
  EXPECT_EQ(&InstallHud(world.engine, kAssets), &ui);
  EXPECT_EQ(Ui::inst, &ui);
  EXPECT_EQ(world.scene().LiveObjectCount(), before) << "the second tree destroyed itself";
  EXPECT_TRUE(ui.upgrades);
}

// ---- starting state ------------------------------------------------------------------------------

TEST_F(HudContent, StartsAsAGameThatHasNotRevealedItsHud) {
  std::vector<ObjectRef> hidden = {ui.top, ui.bot, ui.hpUi, ui.fightBossBtnCont, ui.buttonsUi, ui.bestiaryBtn,
                                   ui.bossTimer, ui.bossFight, ui.bossPresentation, ui.victory, ui.upgradesTutorial,
                                   ui.rewardBtn_alert, ui.allMobsBtnNewOne, ui.progressItems->fightBossBtn};
  for (const HudWindow& window : HudWindows()) hidden.push_back(Find(std::string(window.name)));
  hidden.insert(hidden.end(), ui.boosts.begin(), ui.boosts.end());
  hidden.insert(hidden.end(), ui.tutorialHands.begin(), ui.tutorialHands.end());
  for (ObjectRef object : hidden) EXPECT_FALSE(object.ActiveSelf()) << object.Name();
  for (ObjectRef object : {ui.loadingMc, ui.spawnUi, ui.rewardBtn, ui.progressItems->GetGameObject()})
    EXPECT_TRUE(object.ActiveSelf()) << object.Name();

  // The loading overlay covers the whole screen, on top of everything, and takes the touches.
  EXPECT_EQ(ui.loadingMc.Parent(), ui.GetGameObject());
  EXPECT_EQ(ui.loadingMc.SiblingIndex(), ui.GetGameObject().ChildCount() - 1);
  EXPECT_TRUE(Stretches(ui.loadingMc));
  EXPECT_TRUE(world.engine.GetUiInput().IsPointerOverUi(world.Screen() * 0.5f, world.Screen()));
}

// ---- buttons -------------------------------------------------------------------------------------

TEST_F(HudContent, MainButtonsOpenTheirWindowsAndCloseButtonsCloseThem) {
  RevealHud();
  struct Case {
    const char* button;
    ObjectRef window;
    const char* close;
  };
  for (const Case& c : {Case{"upgradesBtn", ui.upgrades, "upgradesClose"},
                        Case{"mutationsBtn", ui.mutations, "mutationsClose"},
                        Case{"chestsBtn", ui.chests, "chestsClose"},
                        Case{"settingsBtn", ui.settingsMenu, "settingsMenuClose"}}) {
    Tap(c.button);
    EXPECT_TRUE(c.window.ActiveSelf()) << c.button;
    EXPECT_TRUE(world.game->showingPresentation) << c.button;
    Tap(c.close);
    EXPECT_FALSE(c.window.ActiveSelf()) << c.close;
    EXPECT_FALSE(world.game->showingPresentation) << c.close;
  }
}

TEST_F(HudContent, WindowsOpenedByTheGameCloseThroughTheirButtons) {
  RevealHud();
  const std::map<std::string, std::function<void()>> openers = {
      {"boost", [&] {
         world.game->showingPresentation = true;
         ui.boost.SetActive(true);
       }},
      {"selectAge", [&] { ui.ShowSelectAge(true); }},
      {"consentForm", [&] { ui.ShowConsentForm(true); }}};
  for (const auto& [name, open] : openers) {
    open();
    ASSERT_TRUE(Find(name).ActiveSelf()) << name;
    Tap(name + "Close");
    EXPECT_FALSE(Find(name).ActiveSelf()) << name;
    EXPECT_FALSE(world.game->showingPresentation) << name;
  }
}

TEST_F(HudContent, EveryButtonHasTheListenersItsActionNeeds) {
  // One listener each; the rest open or close windows of later work and are left unwired.
  std::map<std::string, std::size_t> expected = {
      {"upgradesBtn", 1},  {"mutationsBtn", 1}, {"chestsBtn", 1}, {"settingsBtn", 1}, {"fightBossBtn", 1},
      {"attackBtn", 1},    {"skill1Btn", 1},    {"skill2Btn", 1}, {"rewardObj_button", 1},
      {"rewardBtn", 0},    {"bestiaryBtn", 0},  {"bossPresentation_leftBt", 0}, {"bossPresentation_rightBt", 0}};
  for (const HudWindow& window : HudWindows())
    if (window.hasCloseButton) expected[std::string(window.name) + "Close"] = window.close ? 1 : 0;
  for (const ui::Button* button : ui.GetGameObject().GetComponentsInChildren<ui::Button>(true)) {
    const std::string name = button->GetGameObject().Name();
    const auto it = expected.find(name);
    ASSERT_NE(it, expected.end()) << "a button nobody wires: " << name;
    EXPECT_EQ(button->ListenerCount(), it->second) << name;
    expected.erase(it);
  }
  for (const auto& [name, count] : expected) ADD_FAILURE() << "no button " << name;
}

TEST_F(HudContent, SkillButtonsStartTheirOwnCooldown) {
  auto* fight = ui.bossFight.GetComponent<BossFightUi>();
  ui.bossFight.SetActive(true);
  for (ObjectRef skill : fight->skillBtns) skill.SetActive(true);
  auto* first = fight->skillBtns[0].GetComponent<SimpleColldownBtn>();
  auto* second = fight->skillBtns[1].GetComponent<SimpleColldownBtn>();
  fight->skillBtns[0].GetComponent<ui::Button>()->Click();
  EXPECT_TRUE(first->initCalled) << "skill1 pressed";
  EXPECT_FALSE(second->initCalled) << "skill2 untouched";
}

// ---- texts ---------------------------------------------------------------------------------------

class HudTexts : public ::testing::TestWithParam<std::string> {};

TEST_P(HudTexts, EveryKeyedTextComesFromTheTextTableOfTheLanguage) {
  HudWorld world(GetParam());
  const Lang& lang = *world.manager->lang;
  ASSERT_EQ(lang.Language(), GetParam());
  const content::UiTree tree = content::LoadUiTree(world.engine, kHudFile);
  BindHud(world.engine, tree, kHudFile);
  ASSERT_GT(tree.TextKeys().size(), 20u);
  for (const content::UiTree::TextKey& key : tree.TextKeys()) {
    EXPECT_TRUE(lang.Strings().contains(key.key)) << GetParam() << " lacks " << key.key;
    EXPECT_EQ(key.object.GetComponent<ui::Text>()->text, lang.GetString(key.key)) << key.object.Name();
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, HudTexts, ::testing::Values("English", "German"));

TEST_F(HudContent, LabelsReadTheirKeysTexts) {
  const std::pair<const char*, const char*> labels[] = {
      {"upgradesBtnTxt", "Upgrades"}, {"fightBossTxt", "Fight the boss"}, {"attackTxt", "Attack!"},
      {"skill1BtnTxt", "Special Strike"}, {"skill2BtnTxt", "Ultimate Smite"}, {"take_txt", "Collect"},
      {"bossPresentation_boss", "Boss"}, {"victoryTitle", "Victory!"}, {"settingsMenuTitle", "Settings"}};
  for (const auto& [name, text] : labels) EXPECT_EQ(On<ui::Text>(name)->text, text) << name;
}

// ---- layout --------------------------------------------------------------------------------------

TEST_F(HudContent, TheDotShiftCentresTheVisibleDotsAndTheBossMarker) {
  const ProgressItems& progress = *ui.progressItems;
  const float boss = progress.bossItem.LocalPosition().x;
  for (int i = 0; i < kProgressDots; ++i)
    EXPECT_FLOAT_EQ(progress.items[i].LocalPosition().x, boss - 40.0f * float(i + 1)) << "dot " << i;
  for (int dots = 1; dots <= kProgressDots; ++dots) {
    const float shift = float(300 - 20 * dots);
    const float leftmost = progress.items[dots - 1].LocalPosition().x - shift;
    EXPECT_FLOAT_EQ((leftmost + boss - shift) / 2, 0) << dots << " dots";
  }
}

TEST_F(HudContent, ControlsStayOnScreenOnTallAndWidePhones) {
  RevealHud();
  std::vector<ObjectRef> controls;
  for (ui::Button* button : ui.GetGameObject().GetComponentsInChildren<ui::Button>(true))
    controls.push_back(button->GetGameObject());
  for (const Vec2 screen : {Vec2{540, 960}, Vec2{540, 1170}, Vec2{768, 1024}}) {
    for (ObjectRef control : controls) {
      const Rect box = ui::PlacementOf(control, screen)->ScreenBounds();
      EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.x + box.w <= screen.x && box.y + box.h <= screen.y)
          << control.Name() << " on " << screen.x << " x " << screen.y;
    }
    // The three main buttons lie side by side.
    const Rect up = ui::PlacementOf(ui.upgradesBtn, screen)->ScreenBounds();
    const Rect mid = ui::PlacementOf(ui.mutationsBtn, screen)->ScreenBounds();
    const Rect right = ui::PlacementOf(ui.chestsBtn, screen)->ScreenBounds();
    EXPECT_LT(up.x + up.w, mid.x);
    EXPECT_LT(mid.x + mid.w, right.x);
  }
}

// ---- broken files --------------------------------------------------------------------------------

// Removes the node of that name anywhere below node; true when found.
bool EraseNode(json& node, const std::string& name) {
  if (!node.contains("children")) return false;
  json& children = node["children"];
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (children[i]["name"] == name) {
      children.erase(i);
      return true;
    }
    if (EraseNode(children[i], name)) return true;
  }
  return false;
}

json* FindNode(json& node, const std::string& name) {
  if (node["name"] == name) return &node;
  if (node.contains("children"))
    for (json& child : node["children"])
      if (json* found = FindNode(child, name)) return found;
  return nullptr;
}

struct BrokenHud {
  const char* name;
  std::function<void(json& root)> breakIt;
  const char* expected;
};

class BrokenHudFile : public ::testing::TestWithParam<BrokenHud> {};

TEST_P(BrokenHudFile, FailsNamingTheFileAndTheObjectAndLeavesNoHud) {
  HudWorld world;
  json doc = content::ReadJsonFile(kHudFile);
  GetParam().breakIt(doc["root"]);
  const std::size_t before = world.scene().LiveObjectCount();
  try {
    const content::UiTree tree = content::BuildUiTree(world.engine, doc, kHudFile);
    BindHud(world.engine, tree, kHudFile);
    FAIL() << "no error";
  } catch (const ContentError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("hud.json"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
  }
  EXPECT_EQ(world.scene().LiveObjectCount(), before) << "the half-bound HUD is destroyed";
  EXPECT_EQ(Ui::inst, nullptr);
}

BrokenHud Missing(const char* name, const char* expected) {
  return {name, [name](json& root) { ASSERT_TRUE(EraseNode(root, name)) << name; }, expected};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenHudFile,
    ::testing::Values(Missing("victory", "object \"victory\" is missing"),
                      Missing("progressDot14", "object \"progressDot14\" is missing"),
                      Missing("progressBossWas", "object \"progressBossWas\" is missing"),
                      Missing("skill2BtnCover", "object \"skill2BtnCover\" is missing"),
                      Missing("boost_crit", "object \"boost_crit\" is missing"),
                      Missing("tutorialHand5", "object \"tutorialHand5\" is missing"),
                      Missing("consentFormClose", "object \"consentFormClose\" is missing"),
                      Missing("upgradesBg", "object \"upgradesBg\" is missing"),
                      Missing("rewardObj_chesttxtTxt", "object \"rewardObj_chesttxt\" has no text widget"),
                      BrokenHud{"a counter without its text",
                                [](json& root) { FindNode(root, "coinsTxt")->erase("text"); },
                                "object \"coinsTxt\" has no text widget"},
                      BrokenHud{"a main button without its button",
                                [](json& root) { FindNode(root, "chestsBtn")->erase("button"); },
                                "object \"chestsBtn\" has no button widget"}),
    [](const ::testing::TestParamInfo<BrokenHud>& info) {
      std::string name;
      for (const char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

}  // namespace
}  // namespace vx
