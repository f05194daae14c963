/*
 * Builds the HUD from the real assets in a headless engine and checks it as the game would use it:
 * references, starting state, buttons, texts, layout, pictures and the errors for damaged layout
 * data. HudWorld first makes the camera, the Game and GameManager objects, the text table and the
 * icons, and the HUD is installed on top of that. Tests then look objects up by name and drive
 * them through touches, direct clicks or calls on Ui, running engine frames where time matters.
 * Ui, GameManager and PoolManager hold static state, so it is set up and cleared around each
 * world. The language and damaged-layout tests load and bind the tree themselves instead of using
 * the installed HUD.
 */
#include "content/hud/hud_content.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "backends/headless/software_rasterizer.h"
#include "content/hud/hud_binding.h"
#include "content/hud/hud_common_windows.h"
#include "content/hud/hud_panels.h"
#include "content/hud/hud_upgrade_windows.h"
#include "content/hud/hud_windows.h"
#include "content/hud/ui_tree.h"
#include "content/icons/icons_content.h"
#include "content/items/items_art.h"
#include "content/items/items_sheet.h"
#include "content/kit/json_entry.h"
#include "content_fixture.h"
#include "core/game.h"
#include "core/upgrades.h"
#include "platform/engine.h"
#include "platform/render/font.h"
#include "platform/render/render_list.h"
#include "platform/render/sprite.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/widgets/animator.h"
#include "platform/widgets/button.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/text.h"
#include "platform/widgets/ui_input.h"
#include "pool/pool_manager.h"
#include "services/ads_manager.h"
#include "services/game_manager.h"
#include "services/lang.h"
#include "sprite_pixels.h"
#include "ui/boss_panels.h"
#include "ui/chests_ui.h"
#include "ui/common_black_bg.h"
#include "ui/common_ui_window.h"
#include "ui/cooldown_button.h"
#include "ui/progress_items.h"
#include "ui/save_transfer_window.h"
#include "ui/ui.h"
#include "ui/upgrades_ui.h"
#include "ui/victory_ui.h"

namespace vx {
namespace {

using nlohmann::json;

// kHudFile is built from kAssets while the program starts, so kAssets has to stay above it in this
// file.
const std::string kAssets = VX_ASSETS_DIR;
const std::string kHudFile = kAssets + "/scene/hud.json";

// Reads in binary mode, so the bytes arrive unchanged. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// An engine with a camera, the application root (Game and GameManager with the real text table)
// and the icons, as the HUD finds them at start-up.
class HudWorld {
 public:
  // The order matters: the pool is bound and the camera and application root exist before any HUD
  // is installed, and the text table is assigned before the language is chosen so that the texts
  // can come from it.
  explicit HudWorld(const std::string& language = "English") {
    // A pointer left over from an earlier world would make the next HUD count as a second one and
    // be refused, so both single instances are cleared before anything is created.
    Ui::inst = nullptr;
    GameManager::inst = nullptr;
    PoolManager::Bind(engine);  // buying the spawn level releases the field's mutants
    // Ui is expected to pick up this camera: a test compares its _cam with the engine's main
    // camera.
    scene().CreateObject("Main Camera").AddComponent<Camera>();
    const ObjectRef root = scene().CreateObject("GameManager");
    game = &root.AddComponent<Game>();
    // The tests here want the ordinary HUD behaviour, so the tutorial is switched off before
    // anything looks at it.
    game->tutorial = false;
    root.AddComponent<AdsManager>();
    manager = &root.AddComponent<GameManager>();
    // The game itself is not started here: the HUD only needs to find it.
    manager->game = game;
    manager->textTable = ReadText(kAssets + "/alltexts.xml");
    manager->ChangeLanguage(language);
    // The icons go into the engine before the HUD is built, because the HUD's images name their
    // sprites and an unknown name is an error.
    testing::WithRealIcons(engine);
  }
  // The body runs while engine and backend still exist, so the pool manager lets go of the engine
  // before the engine is destroyed.
  ~HudWorld() {
    // The scene ends without destroy hooks: the single instances would dangle.
    Ui::inst = nullptr;
    GameManager::inst = nullptr;
    PoolManager::Reset();
  }

  Scene& scene() { return engine.GetScene(); }
  // The screen size as floats, in the form ui::PlacementOf and the pointer checks take it.
  Vec2 Screen() const { return {float(engine.ScreenWidth()), float(engine.ScreenHeight())}; }

  // Must be declared before engine: the engine is constructed from the backend's services and,
  // since members are destroyed in reverse, goes away before them.
  HeadlessBackend backend;
  Engine engine{backend.GetServices()};
  // Both pointers refer to components that belong to the scene. They are set in the constructor
  // and are valid as long as this world lives.
  Game* game = nullptr;
  GameManager* manager = nullptr;
};

// GoogleTest makes a new fixture object for each test, so every test starts with its own engine
// and a freshly installed HUD and may change both freely.
class HudContent : public ::testing::Test {
 protected:
  // Reports an unknown name but returns the reference anyway, since a function with a result
  // cannot use ASSERT. The failure text carries the name, which tells it apart from the failures
  // that may follow.
  ObjectRef Find(const std::string& name) {
    const ObjectRef object = world.scene().Find(name);
    EXPECT_TRUE(object) << name;
    return object;
  }
  template <class T>
  T* On(const std::string& name) {
    // Hands out the component pointer itself. Tests compare it with the pointers stored in the
    // controllers, so a match means the same widget and not just one with equal contents.
    return Find(name).GetComponent<T>();
  }
  // What start-up does before play: the loading overlay goes, the HUD groups come (and the main
  // buttons take touches once their guard is over).
  void RevealHud() {
    // The overlay goes first because it covers the whole screen and takes the touches. Tests that
    // use Tap need this call, or their touches would end on the overlay.
    ui.loadingMc.SetActive(false);
    for (ObjectRef group : {ui.top, ui.bot, ui.hpUi, ui.buttonsUi, ui.bestiaryBtn, ui.fightBossBtnCont})
      group.SetActive(true);
    // Sixty frames of 1/60 s are one second of game time, which has to outlast the guard on the
    // main buttons.
    for (int frame = 0; frame < 60; ++frame) world.engine.Frame(1.0 / 60);
  }
  // A finger down and up on the middle of the object, through the engine's touch handling.
  void Tap(const std::string& name) {
    // The position is worked out at the moment of the tap, so it follows the current layout. An
    // object without a placement ends the helper here.
    const auto placement = ui::PlacementOf(Find(name), world.Screen());
    ASSERT_TRUE(placement) << name;
    const Rect box = placement->ScreenBounds();
    // Aims at the centre of the bounds: a box at x 100 with width 40 is touched at x 120. Because
    // the touch passes through the engine's input, anything lying on top of the object receives it
    // instead, and the test notices.
    world.backend.input.Tap({box.x + box.w / 2, box.y + box.h / 2});
    // Two frames follow, so that the press and the release can be handled one after the other
    // before the test looks at the result.
    world.engine.Frame(1.0 / 60);
    world.engine.Frame(1.0 / 60);
  }

  // Has to come before ui, whose initialiser uses the engine inside this world. Members are
  // initialised in the order they are declared.
  HudWorld world;
  Ui& ui = InstallHud(world.engine, kAssets);
};

// True when the anchors sit on the parent's opposite corners and no size is added, which makes the
// object exactly as large as its parent. An object without a RectTransform counts as not
// stretching.
bool Stretches(ObjectRef object) {
  const auto* rt = object.GetComponent<ui::RectTransform>();
  return rt && rt->anchorMin == Vec2{0, 0} && rt->anchorMax == Vec2{1, 1} && rt->sizeDelta == Vec2{0, 0};
}

// ---- references ----------------------------------------------------------------------------------

TEST_F(HudContent, EveryFieldOfTheScreenControllerIsSetFromTheObjectOfItsName) {
  // Pairs pointers to members of Ui with object names, so one loop can check all of them. A field
  // added to Ui is covered once it has a row here.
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
    // The right name is not enough: the object must also hang below the HUD's root, or hiding and
    // destroying the HUD would not reach it.
    EXPECT_TRUE((ui.*field).IsChildOf(ui.GetGameObject())) << name << " lies outside the HUD";
  }
  const std::pair<ui::Text* Ui::*, const char*> texts[] = {
      {&Ui::coinsTxt, "coinsTxt"}, {&Ui::cryTxt, "cryTxt"}, {&Ui::keysTxt, "keysTxt"},
      {&Ui::enemyNameTxt, "enemyNameTxt"}, {&Ui::enemyHpTxt, "enemyHpTxt"}};
  // Compares addresses, so the field must hold the very text widget that sits on the object of
  // that name.
  for (const auto& [field, name] : texts) EXPECT_EQ(ui.*field, On<ui::Text>(name)) << name;

  EXPECT_EQ(Ui::inst, &ui);
  EXPECT_NE(ui.GetGameObject().GetComponent<ui::Canvas>(), nullptr) << "Ui sits on the HUD's root";
  // Asserted before Get is used, so the comparison below is made with a camera that was really
  // found.
  ASSERT_TRUE(ui._cam);
  EXPECT_EQ(ui._cam.Get(), world.engine.MainCamera());
  EXPECT_EQ(ui.progressItems, On<ProgressItems>("progressItems"));
  for (ObjectRef holder : {ui.bossTimer, ui.rewardBtn_textObj})
    EXPECT_NE(holder.GetComponentInChildren<ui::Text>(true), nullptr) << holder.Name();

  // The boosts follow the order of kBoostKinds, and the loop relies on it: position i must carry
  // the id of kind i. The equal sizes make indexing both lists valid.
  ASSERT_EQ(ui.boosts.size(), kBoostKinds.size());
  for (std::size_t i = 0; i < kBoostKinds.size(); ++i) {
    const auto* cooldown = ui.boosts[i].GetComponent<SimpleColldownBtn>();
    ASSERT_NE(cooldown, nullptr) << kBoostKinds[i];
    EXPECT_EQ(cooldown->id, kBoostKinds[i]);
    EXPECT_EQ(cooldown->btn, nullptr) << "a boost indicator is no button";
    ASSERT_NE(cooldown->cdImage, nullptr);
    EXPECT_TRUE(cooldown->cdImage->GetGameObject().IsChildOf(ui.boosts[i]));
    EXPECT_EQ(cooldown->cdImage->fillMode, ui::Image::FillMode::Radial360);
    // The text is looked for with true because the indicator and its parts may be hidden at this
    // point.
    EXPECT_NE(cooldown->txtCont.GetComponentInChildren<ui::Text>(true), nullptr) << kBoostKinds[i];
  }
  // Six hands, because the tutorial addresses them by index 0 to 5. Which control each one points
  // at is checked in the layout test for the hands.
  ASSERT_EQ(ui.tutorialHands.size(), 6u);
  for (ObjectRef hand : ui.tutorialHands) EXPECT_TRUE(hand.IsChildOf(ui.GetGameObject()));
}

// Goes through the panels' own components after the screen controller's fields. Each ASSERT_NE on
// a component guards the lines that read its members.
TEST_F(HudContent, EveryPanelReferenceIsSet) {
  // Progress dots: 15 elements, each with its three looks below it, then the boss marker.
  const ProgressItems& progress = *ui.progressItems;
  ASSERT_EQ(progress.items.size(), std::size_t(kProgressDots));
  std::vector<ObjectRef> dots = progress.items;
  // The boss marker is added to the copied list so that it passes the same checks as the ordinary
  // dots; the panel's own list is left alone.
  dots.push_back(progress.bossItem);
  for (ObjectRef dot : dots) {
    const auto* element = dot.GetComponent<ProgressItemsElement>();
    ASSERT_NE(element, nullptr) << dot.Name();
    for (ObjectRef look : {element->now, element->future, element->was}) {
      EXPECT_TRUE(look) << dot.Name();
      // The look must be a direct child of its own dot. A reference to a neighbour's look would
      // exist too, and only this line would tell the difference.
      EXPECT_EQ(look.Parent(), dot);
    }
  }
  // Being inside the container matters because the game shows and hides the container, and the
  // button has to follow it.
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
    // The ids count from 1 while the list counts from 0, so skillBtns[0] must be "skill1" and
    // skillBtns[1] must be "skill2".
    EXPECT_EQ(cooldown->id, "skill" + std::to_string(i + 1));
    // Equality alone would also hold if both sides were null, which is why the next line demands a
    // button.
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
  // These parts are switched on and off by the victory window, so they have to lie inside it and
  // vanish together with it.
  for (ObjectRef part : {victory->rewardObj, victory->rewardObj_chest1, victory->rewardObj_chest2,
                         victory->rewardObj_chest3, victory->rewardObj_button})
    EXPECT_TRUE(part.IsChildOf(ui.victory));
  for (ObjectRef holder : {victory->rewardObj_coins, victory->rewardObj_chesttxt})
    EXPECT_NE(holder.GetComponentInChildren<ui::Text>(true), nullptr) << holder.Name();
  EXPECT_TRUE(victory->rewardObj_button.IsChildOf(victory->rewardObj)) << "no taking before the reward shows";

  // Runs over the table of windows rather than a list written here, so a window added to that
  // table is checked at once. The backdrop's name comes from the window's name, as in "upgrades"
  // and "upgradesBg".
  for (const HudWindow& window : HudWindows()) {
    const std::string name(window.name);
    const ObjectRef backdrop = Find(name + "Bg");
    const auto* fade = backdrop.GetComponent<CommonBlackBg>();
    ASSERT_NE(fade, nullptr) << name;
    EXPECT_EQ(fade->img, backdrop.GetComponent<ui::Image>()) << name;
    EXPECT_EQ(backdrop.Parent(), Find(name)) << name;
    // Both have to stretch. The backdrop is sized by its parent, so a stretched backdrop in a
    // smaller window would still leave part of the screen uncovered.
    EXPECT_TRUE(Stretches(Find(name)) && Stretches(backdrop)) << name << ": the backdrop covers the screen";
  }
}

TEST_F(HudContent, EveryUpgradeRowIsAttachedWithItsParts) {
  // Both windows use the same component, so the loop treats them alike. They differ in the
  // currency their rows must carry and in the names derived from the window's own name.
  const std::pair<ObjectRef, const char*> windows[] = {{ui.upgrades, "coins"}, {ui.mutations, "cry"}};
  for (const auto& [object, currency] : windows) {
    const std::string name = object.Name();
    const auto* window = object.GetComponent<UpgradesUi>();
    ASSERT_NE(window, nullptr) << name;
    EXPECT_TRUE(window->upgradesAlert.IsChildOf(Find(name + "Btn"))) << name << ": the badge sits on the main button";
    EXPECT_EQ(window->closeBtn, Find(name + "Close"));
    ASSERT_NE(window->scroll, nullptr) << name;
    EXPECT_TRUE(window->scroll->content.IsChildOf(window->scroll->GetGameObject())) << name;
    ASSERT_NE(window->title_txt, nullptr) << name;
    // For the window "upgrades" this gives "ui_upgrades_title", the key under which the title is
    // looked up in the text table.
    EXPECT_EQ(window->title_code, "ui_" + name + "_title");
    EXPECT_TRUE(window->itemsIdsArr.empty()) << "the caches fill on the first badge check";
    // Without this the loop below would pass for a window with no rows at all.
    ASSERT_FALSE(window->items.empty()) << name;
    for (const UpgradesItemUi* item : window->items) {
      ASSERT_NE(item, nullptr) << name;
      const ObjectRef row = item->GetGameObject();
      EXPECT_EQ(item->currency, currency) << item->id;
      // A row outside the scroll view's content would stay in place while the others move.
      EXPECT_TRUE(row.IsChildOf(window->scroll->content)) << item->id << ": the rows scroll";
      for (const ui::Text* text : {item->tileTxt, item->descTxt, item->upgradeTxt}) {
        ASSERT_NE(text, nullptr) << item->id;
        EXPECT_TRUE(text->GetGameObject().IsChildOf(row)) << item->id;
      }
      ASSERT_NE(item->btn, nullptr) << item->id;
      EXPECT_NE(item->btn->GetGameObject().GetComponentInChildren<ui::Text>(true), nullptr) << item->id << ": price";
      EXPECT_TRUE(item->glowObj.IsChildOf(row)) << item->id;
      // The lock cover is optional: a row without one skips these checks, while a row that has one
      // needs it inside the row, hidden at first, and with a text.
      if (item->lockObj) {
        EXPECT_TRUE(item->lockObj.IsChildOf(row)) << item->id;
        EXPECT_FALSE(item->lockObj.ActiveSelf()) << item->id << ": unlocked until the first refresh";
        EXPECT_NE(item->lockObj.GetComponentInChildren<ui::Text>(true), nullptr) << item->id << ": lock text";
      }
    }
  }
}

// The windows' choice must leave nothing unbuyable: each upgrade in exactly one row, the coin
// window led by the spawn level, and every lock cover behind a row that can reach level 2.
TEST_F(HudContent, EveryUpgradeOfTheCatalogueCanBeBoughtInExactlyOneRow) {
  // A catalogue of its own, independent of the game's, so the maximum levels and first prices read
  // below are the starting ones.
  const Upgrades catalogue;
  std::map<std::string, int> rows;
  for (ObjectRef object : {ui.upgrades, ui.mutations}) {
    const auto& items = object.GetComponent<UpgradesUi>()->items;
    for (std::size_t i = 0; i < items.size(); ++i) {
      // Counts how many rows sell each id over both windows. The map creates a count at zero the
      // first time an id appears.
      ++rows[items[i]->id];
      const SimpleUpgrade* upgrade = catalogue.ReturnUpgradeById(items[i]->id);
      ASSERT_NE(upgrade, nullptr) << "not in the catalogue: " << items[i]->id;
      // The first row has no row above it, so its lock cannot depend on one and is left to the
      // checks at the end of this test.
      if (i == 0 || !items[i]->lockObj) continue;
      // The row above was looked up and asserted in the previous turn of the loop, so the pointer
      // can be used without another check. With rows A, B and C and a lock on C, it is B that
      // needs a maximum level of at least 2.
      const SimpleUpgrade* above = catalogue.ReturnUpgradeById(items[i - 1]->id);
      EXPECT_GE(above->maxLevel, 2) << items[i]->id << " is locked behind " << above->id << " for ever";
    }
  }
  // The lookup adds an id with count 0 if no row sells it, so an upgrade that was forgotten fails
  // here just as one that is sold twice does.
  for (const SimpleUpgrade& upgrade : catalogue.allUpgrades) EXPECT_EQ(rows[upgrade.id], 1) << upgrade.id;
  // By now the map holds every catalogue id, and the rows were all asserted to be in the
  // catalogue. The sizes can therefore differ only if the catalogue itself lists an id twice.
  EXPECT_EQ(rows.size(), catalogue.allUpgrades.size());

  const auto& coins = ui.upgrades.GetComponent<UpgradesUi>()->items;
  EXPECT_EQ(coins.front()->id, "spawnLevel");
  EXPECT_TRUE(coins.front()->lockObj) << "the spawn level's merge lock";
  EXPECT_FALSE(ui.mutations.GetComponent<UpgradesUi>()->items.front()->lockObj)
      << "a first-row lock is the merge lock, which only means something for the spawn level";
  // Looks at the price of the first purchase, because the catalogue above has not bought anything
  // yet. An upgrade priced for coins that ended up in the crystal window would show here as a far
  // higher number.
  for (const UpgradesItemUi* item : ui.mutations.GetComponent<UpgradesUi>()->items)
    EXPECT_LT(catalogue.ReturnCostOfNextUpgrade(item->id), 1000) << item->id << " is priced for crystals";
}

TEST_F(HudContent, ChestWindowsAreAttachedWithTheirParts) {
  const auto* chests = ui.chests.GetComponent<ChestsUi>();
  ASSERT_NE(chests, nullptr);
  // The badge and the number belong to the main screen's button and not to the window, so they can
  // be seen while the window is closed.
  EXPECT_TRUE(chests->chestsAlert.IsChildOf(ui.chestsBtn));
  EXPECT_TRUE(chests->chestsNumTxt.IsChildOf(ui.chestsBtn));
  const ObjectRef counts[] = {chests->chest1NumTxt, chests->chest2NumTxt, chests->chest3NumTxt};
  const ObjectRef buttons[] = {chests->chest1Btn, chests->chest2Btn, chests->chest3Btn};
  // The holders are containers, so the text is searched for below them and not on the object
  // itself. All seven names appear in the failure text.
  for (ObjectRef holder : {chests->chestsNumTxt, counts[0], counts[1], counts[2], buttons[0], buttons[1], buttons[2]})
    EXPECT_NE(holder.GetComponentInChildren<ui::Text>(true), nullptr) << holder.Name();
  for (ObjectRef button : buttons) EXPECT_NE(button.GetComponent<ui::Button>(), nullptr) << button.Name();
  for (const ui::Text* text : {chests->title_txt, chests->desc_txt, chests->chest1_name_txt, chests->chest1_desc_txt,
                               chests->chest2_name_txt, chests->chest2_desc_txt, chests->chest3_name_txt,
                               chests->chest3_desc_txt}) {
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->GetGameObject().IsChildOf(ui.chests));
  }

  const auto* open = ui.openChest.GetComponent<OpenChestUi>();
  ASSERT_NE(open, nullptr);
  ASSERT_NE(open->anim, nullptr);
  ASSERT_NE(open->btn, nullptr);
  EXPECT_EQ(open->anim->GetGameObject(), open->btn->GetGameObject()) << "the tapped chest is what animates";
  for (const ui::Image* image : {open->top, open->bot, open->opened}) {
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->GetGameObject().IsChildOf(open->btn->GetGameObject()));
  }
  // The lid, body, open chest and inside hang below the tapped object, so moving or scaling that
  // one object carries the whole chest along.
  EXPECT_TRUE(open->inside.IsChildOf(open->btn->GetGameObject()));
  // The three lists are indexed by chest tier minus one, which is why each must have exactly three
  // sprites.
  for (const auto* sprites : {&open->top_sprites, &open->bot_sprites, &open->opened_sprites}) {
    ASSERT_EQ(sprites->size(), 3u);
    for (const Sprite* sprite : *sprites) EXPECT_NE(sprite, nullptr);
    EXPECT_TRUE((*sprites)[0] != (*sprites)[1] && (*sprites)[1] != (*sprites)[2]) << "one look per kind";
  }
  EXPECT_EQ(open->top->sprite, open->top_sprites[0]);
  for (ObjectRef line : {open->rewardObj_coins, open->rewardObj_cry}) {
    EXPECT_TRUE(line.IsChildOf(open->rewardObj));
    EXPECT_NE(line.GetComponentInChildren<ui::Text>(true), nullptr) << line.Name();
  }
  // Since the button is a child of the reward panel, it cannot be seen or pressed until that panel
  // is shown.
  EXPECT_TRUE(open->rewardObj_button.IsChildOf(open->rewardObj)) << "no taking before the chest opens";
  ASSERT_NE(open->take_txt, nullptr);
  EXPECT_TRUE(open->take_txt->GetGameObject().IsChildOf(open->rewardObj_button));
  EXPECT_EQ(open->clickedTimes, 0);
}

// The windows' builder writes to fixed positions in these lists, so a list that is too short would
// be written past its end. The sizes below are therefore lower limits and not exact counts.
TEST_F(HudContent, CommonWindowsHaveEveryIndexTheirBuilderWrites) {
  struct Case {
    ObjectRef window;
    std::size_t objs, txts;
    const char* key;
  };
  // The numbers are one more than the highest index needed: 7 texts for the bonus window cover
  // indices 0 to 6, and 9 objects for the boost window cover 0 to 8, the last being its close
  // button.
  for (const Case& c : {Case{ui.offline, 0, 5, "offline"}, Case{ui.bonus, 0, 7, "bonus"}, Case{ui.boost, 9, 6, ""}}) {
    const auto* window = c.window.GetComponent<CommonUiWindow>();
    ASSERT_NE(window, nullptr) << c.window.Name();
    EXPECT_GE(window->objs.size(), c.objs) << c.window.Name();
    ASSERT_GE(window->txts.size(), c.txts) << c.window.Name();
    EXPECT_GE(window->nums.size(), 2u) << c.window.Name();
    ASSERT_GE(window->strs.size(), 1u) << c.window.Name();
    EXPECT_EQ(window->strs[0], c.key) << c.window.Name();
    // Runs over all entries, also those beyond the required count, so an additional part has to
    // belong to its window too.
    for (ObjectRef part : window->objs) EXPECT_TRUE(part.IsChildOf(c.window)) << part.Name();
    for (const ui::Text* text : window->txts) {
      ASSERT_NE(text, nullptr) << c.window.Name();
      EXPECT_TRUE(text->GetGameObject().IsChildOf(c.window));
    }
  }
  // The boost window: the kinds' icons in the builder's order, the take button, the close button.
  const auto& objs = ui.boost.GetComponent<CommonUiWindow>()->objs;
  // The icons take the indices 0 to 5, in this order. Reordering them in the binding would make
  // the window show the picture of another kind, as it picks the icon by position.
  const char* kinds[] = {"spawn", "speed", "crit", "damage", "coins", "auto"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(objs[i].Name(), std::string("boostIcon_") + kinds[i]);
  EXPECT_EQ(objs[7], Find("boostTake"));
  EXPECT_EQ(objs[8], Find("boostClose")) << "the free boost hides the way out";
  const auto& txts = ui.boost.GetComponent<CommonUiWindow>()->txts;
  // The text with index 4 and the object with index 7 must go together, because the window changes
  // the label through one list and the button through the other.
  EXPECT_TRUE(txts[4]->GetGameObject().IsChildOf(objs[7])) << "txts[4] labels the take button";
}

// ---- icons ---------------------------------------------------------------------------------------

const Sprite* SpriteOf(ObjectRef object) {
  // Gives null both for an object without an image and for an image without a sprite, so callers
  // need a single check.
  const auto* image = object.GetComponent<ui::Image>();
  return image ? image->sprite : nullptr;
}

// Adds the squared differences of red, green and blue and leaves alpha out. No square root is
// needed because the result is only compared with other such values: 1 against 0.5 in red alone
// gives 0.25.
float ColourDistance(Color a, Color b) {
  return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b);
}

// The index of the colour of colours nearest to c.
std::size_t Nearest(const std::vector<Color>& colours, Color c) {
  // Starts from the first entry and replaces it only by a strictly nearer one, so a tie goes to
  // the lower index. The list must not be empty, since the returned index is meant to be used.
  std::size_t best = 0;
  for (std::size_t i = 1; i < colours.size(); ++i)
    if (ColourDistance(colours[i], c) < ColourDistance(colours[best], c)) best = i;
  return best;
}

// Every upgrade row shows its own upgrade's icon on its badge, and no two icons look alike.
TEST_F(HudContent, EveryUpgradeRowShowsAnIconOfItsOwn) {
  const TextureStore& textures = world.engine.Textures();
  std::vector<std::pair<std::string, testing::Thumbnail>> icons;
  // Follows the tables the windows are built from, so a new upgrade row is checked without
  // changing this test.
  for (const UpgradeWindowRows& window : UpgradeWindows())
    for (const UpgradeRow& row : window.rows) {
      const std::string id(row.id);
      const ObjectRef mark = Find("row_" + id + "_iconMark");
      EXPECT_TRUE(mark.IsChildOf(Find("row_" + id + "_icon"))) << id << ": on the row's badge";
      const Sprite* shown = SpriteOf(mark);
      ASSERT_NE(shown, nullptr) << id;
      // Compares with the sprite registered under the icon name of this id. A row showing a
      // neighbour's icon would have a valid sprite but fail here.
      EXPECT_EQ(shown, world.engine.Sprites().Find(UpgradeIconName(id))) << id << " shows another icon";
      icons.emplace_back(id, testing::ThumbnailOf(textures, *shown));
      // The mean alpha of the thumbnail tells a drawn picture from a transparent one: a sprite
      // that exists but has nothing on it would stay near 0 and fail.
      EXPECT_GT(testing::MeanColour(icons.back().second).a, 0.15f) << id << ": drawn, not an empty cell";
    }
  // Compares each pair once by starting j after i: with three icons the pairs are 0-1, 0-2 and
  // 1-2. This also catches two ids that were given the same drawing under different names.
  for (std::size_t i = 0; i < icons.size(); ++i)
    for (std::size_t j = i + 1; j < icons.size(); ++j)
      EXPECT_GT(testing::Difference(icons[i].second, icons[j].second), 0.03f)
          << icons[i].first << " and " << icons[j].first << " look alike";
}

// The keys counter and every key price show the key, which looks like neither the coin nor the
// crystal.
TEST_F(HudContent, KeysAreShownAsTheKey) {
  const TextureStore& textures = world.engine.Textures();
  const Sprite* key = world.engine.Sprites().Find("icon_key");
  ASSERT_NE(key, nullptr);
  // Each icon is paired with the object it must lie in, so a key drawn in the right picture but
  // beside the wrong button is still found.
  const std::pair<const char*, const char*> shown[] = {
      {"keyIcon", "keys"}, {"chest1BtnKey", "chest1Btn"}, {"chest2BtnKey", "chest2Btn"}, {"chest3BtnKey", "chest3Btn"}};
  for (const auto& [icon, holder] : shown) {
    // The same sprite pointer is expected everywhere, so the counter and the prices cannot drift
    // apart into two versions of the key.
    EXPECT_EQ(SpriteOf(Find(icon)), key) << icon;
    EXPECT_TRUE(Find(icon).IsChildOf(Find(holder))) << icon;
  }
  EXPECT_TRUE(Find("keysTxt").IsChildOf(Find("keys"))) << "beside the count";
  for (const char* other : {"icon_coin", "icon_crystal"})
    EXPECT_GT(testing::Difference(testing::ThumbnailOf(textures, *key),
                                  testing::ThumbnailOf(textures, *world.engine.Sprites().Find(other))),
              0.03f)
        << other;
}

// Each chest tier is one chest wherever it shows and the three tiers are three chests: the chests
// window and every part of the opening window show a tier in the colours of that tier's item on
// the field.
TEST_F(HudContent, EachChestTierShowsItsOwnChestOnTheFieldAndInBothWindows) {
  const TextureStore& textures = world.engine.Textures();
  const content::ItemsSheet items = content::ReadItemsSheet(kAssets + "/scene/items.json");
  // Holds the mean colour of each chest as drawn for the field. It is the yardstick for the
  // windows, whose pictures are drawn separately and cannot be compared by pointer.
  std::vector<Color> field;
  for (const content::ChestEntry& chest : items.chests)
    field.push_back(testing::MeanColour(testing::ThumbnailOf(content::DrawChest(chest, 128, 0))));
  ASSERT_EQ(field.size(), 3u);
  // Turns a sprite into a tier: the index of the nearest field colour plus one, so index 2 means
  // tier 3. No sprite gives 0, which equals none of the tiers 1 to 3 and makes the comparison
  // fail.
  const auto tierOf = [&](const Sprite* sprite) {
    return sprite ? Nearest(field, testing::MeanColour(testing::ThumbnailOf(textures, *sprite))) + 1 : 0;
  };
  const auto* open = ui.openChest.GetComponent<OpenChestUi>();
  for (std::size_t tier = 1; tier <= 3; ++tier) {
    EXPECT_EQ(tierOf(SpriteOf(Find("chest" + std::to_string(tier) + "Icon"))), tier) << "chests window";
    // Opened again for each tier without closing in between, so the call has to replace all three
    // pictures of the tier before.
    ui.ShowOpenChest(std::int32_t(tier), {});
    EXPECT_EQ(tierOf(open->top->sprite), tier) << "the opening's lid";
    EXPECT_EQ(tierOf(open->bot->sprite), tier) << "the opening's body";
    EXPECT_EQ(tierOf(open->opened->sprite), tier) << "the open chest";
  }
}

// The boost window shows the very item of the offered kind that lies on the field.
TEST_F(HudContent, TheBoostWindowShowsTheFieldsItemOfTheKind) {
  const TextureStore& textures = world.engine.Textures();
  const content::ItemsSheet items = content::ReadItemsSheet(kAssets + "/scene/items.json");
  // The field's items are drawn here afresh at 128, in the order of the items sheet, so that index
  // i means the same kind in both lists.
  std::vector<testing::Thumbnail> field;
  for (const content::BoostItemEntry& boost : items.boosts)
    field.push_back(testing::ThumbnailOf(content::DrawBoostItem(boost, 128, 0)));
  for (std::size_t i = 0; i < items.boosts.size(); ++i) {
    const std::string& kind = items.boosts[i].kind;
    const Sprite* shown = SpriteOf(Find("boostIcon_" + kind));
    ASSERT_NE(shown, nullptr) << kind;
    const testing::Thumbnail window = testing::ThumbnailOf(textures, *shown);
    for (std::size_t j = 0; j < field.size(); ++j) {
      // Checks the window's picture against all kinds and not just its own. Under 0.01 counts as
      // the same picture and over 0.03 as a different one; the gap between the limits keeps a
      // borderline case from passing either way.
      if (j == i) EXPECT_LT(testing::Difference(window, field[j]), 0.01f) << kind << ": the same picture";
      else EXPECT_GT(testing::Difference(window, field[j]), 0.03f) << kind << " looks like " << items.boosts[j].kind;
    }
  }
}

TEST_F(HudContent, ASecondHudIsRefusedAndTheFirstStays) {
  // Counted with the first HUD in place, so that the count afterwards shows whether the second
  // attempt left objects behind.
  const std::size_t before = world.scene().LiveObjectCount();
  // The second call must hand back the first controller. No frame runs before the count is
  // compared, so the second tree has to be gone when the call returns.
  EXPECT_EQ(&InstallHud(world.engine, kAssets), &ui);
  EXPECT_EQ(Ui::inst, &ui);
  EXPECT_EQ(world.scene().LiveObjectCount(), before) << "the second tree destroyed itself";
  EXPECT_TRUE(ui.upgrades);
}

// ---- starting state ------------------------------------------------------------------------------

TEST_F(HudContent, StartsAsAGameThatHasNotRevealedItsHud) {
  // Collects everything that must start hidden, first by field and by name and then from the
  // tables and lists below, so that one loop can check it.
  std::vector<ObjectRef> hidden = {ui.top,
                                   ui.bot,
                                   ui.hpUi,
                                   ui.fightBossBtnCont,
                                   ui.buttonsUi,
                                   ui.bestiaryBtn,
                                   ui.bossTimer,
                                   ui.bossFight,
                                   ui.bossPresentation,
                                   ui.victory,
                                   ui.upgradesTutorial,
                                   ui.rewardBtn_alert,
                                   ui.allMobsBtnNewOne,
                                   Find("upgradesAlert"),
                                   Find("mutationsAlert"),
                                   Find("chestsAlert"),
                                   Find("chestsNumTxt"),
                                   Find("openChest_rewardObj"),
                                   Find("openChest_opened"),
                                   Find("openChest_inside")};
  // Lock covers are optional, so only the rows that have one add to the list.
  for (ObjectRef window : {ui.upgrades, ui.mutations})
    for (const UpgradesItemUi* item : window.GetComponent<UpgradesUi>()->items)
      if (item->lockObj) hidden.push_back(item->lockObj);
  for (const HudWindow& window : HudWindows()) hidden.push_back(Find(std::string(window.name)));
  hidden.insert(hidden.end(), {ui.mutantPresentation, ui.newMutantPresentation});
  hidden.insert(hidden.end(), ui.boosts.begin(), ui.boosts.end());
  hidden.insert(hidden.end(), ui.tutorialHands.begin(), ui.tutorialHands.end());
  // Asks for the object's own flag and not for its state in the hierarchy. An object inside a
  // hidden window is invisible either way, and would wrongly show up once the window opens.
  for (ObjectRef object : hidden) EXPECT_FALSE(object.ActiveSelf()) << object.Name();
  // The fight button stands in its hidden container: the dots hide it while regular enemies are
  // left, and the tutorial, which has no dots, shows it with its container.
  for (ObjectRef object :
       {ui.loadingMc, ui.spawnUi, ui.rewardBtn, ui.progressItems->GetGameObject(), ui.progressItems->fightBossBtn})
    EXPECT_TRUE(object.ActiveSelf()) << object.Name();

  // The loading overlay covers the whole screen, on top of everything but the start-up questions
  // (start-up waits for their answers behind it), and takes the touches.
  EXPECT_EQ(ui.loadingMc.Parent(), ui.GetGameObject());
  // Siblings further back in the list lie on top. With 40 children the overlay must be number 37,
  // the age question 38 and the consent form 39.
  EXPECT_EQ(ui.loadingMc.SiblingIndex(), ui.GetGameObject().ChildCount() - 3);
  EXPECT_EQ(ui.selectAge.SiblingIndex(), ui.GetGameObject().ChildCount() - 2);
  EXPECT_EQ(ui.consentForm.SiblingIndex(), ui.GetGameObject().ChildCount() - 1);
  EXPECT_TRUE(Stretches(ui.loadingMc));
  // Asks the engine's touch handling about the centre of the screen, which shows that the overlay
  // really catches touches and is not merely drawn there.
  EXPECT_TRUE(world.engine.GetUiInput().IsPointerOverUi(world.Screen() * 0.5f, world.Screen()));
}

// ---- buttons -------------------------------------------------------------------------------------

TEST_F(HudContent, MainButtonsOpenTheirWindowsAndCloseButtonsCloseThem) {
  // Needed before the first tap: the main buttons sit in a group that starts hidden, and the
  // loading overlay would take the touch.
  RevealHud();
  struct Case {
    const char* button;
    ObjectRef window;
    const char* close;
  };
  // Each window is closed before the next button is tapped, since an open window lies over the
  // main buttons and would catch the touch.
  for (const Case& c : {Case{"upgradesBtn", ui.upgrades, "upgradesClose"},
                        Case{"mutationsBtn", ui.mutations, "mutationsClose"},
                        Case{"chestsBtn", ui.chests, "chestsClose"},
                        Case{"settingsBtn", ui.settingsMenu, "settingsMenuClose"}}) {
    Tap(c.button);
    EXPECT_TRUE(c.window.ActiveSelf()) << c.button;
    // The flag tells the game that something covers the field, so opening must set it and closing
    // must clear it. A flag left set after closing would be noticed by the last check of the loop.
    EXPECT_TRUE(world.game->showingPresentation) << c.button;
    Tap(c.close);
    EXPECT_FALSE(c.window.ActiveSelf()) << c.close;
    EXPECT_FALSE(world.game->showingPresentation) << c.close;
  }
}

TEST_F(HudContent, WindowsOpenedByTheGameCloseThroughTheirButtons) {
  RevealHud();
  // The opener sets the flag and shows the window by hand, so the test looks at nothing but the
  // way out: one tap on the close button has to undo both.
  const std::map<std::string, std::function<void()>> openers = {{"boost", [&] {
                                                                   world.game->showingPresentation = true;
                                                                   ui.boost.SetActive(true);
                                                                 }}};
  for (const auto& [name, open] : openers) {
    open();
    ASSERT_TRUE(Find(name).ActiveSelf()) << name;
    Tap(name + "Close");
    EXPECT_FALSE(Find(name).ActiveSelf()) << name;
    EXPECT_FALSE(world.game->showingPresentation) << name;
  }
}

// Builds a table of button names with their listener counts and then compares it with every button
// in the HUD. Later assignments replace earlier ones, so bestiaryBtn starts with 0 and ends with
// 1. A new button needs an entry here or in one of the tables, or the test fails on it.
TEST_F(HudContent, EveryButtonHasTheListenersItsActionNeeds) {
  // One listener each; the rest open or close windows of later work and are left unwired.
  std::map<std::string, std::size_t> expected = {
      {"upgradesBtn", 1},  {"mutationsBtn", 1}, {"chestsBtn", 1}, {"settingsBtn", 1}, {"fightBossBtn", 1},
      {"attackBtn", 1},    {"skill1Btn", 1},    {"skill2Btn", 1}, {"rewardObj_button", 1},
      {"rewardBtn", 1},    {"bestiaryBtn", 0},  {"bossPresentation_leftBt", 0}, {"bossPresentation_rightBt", 0},
      {"chest1Btn", 1},    {"chest2Btn", 1},    {"chest3Btn", 1}, {"openChest_btn", 1},
      {"openChest_rewardObj_button", 1}};
  // The bestiary button and the presentation panels' buttons run Game's presentation operations.
  for (const char* name :
       {"bestiaryBtn", "mutantPresentation_leftBt", "mutantPresentation_rightBt", "mutantPresentation_ourBtn",
        "mutantPresentation_enemyBtn", "mutantPresentation_close", "newMutantPresentation_ok"})
    expected[name] = 1;
  // The start-up questions connect their buttons when they first show.
  for (const char* button : {"selectAgeOk", "selectAgePrivacy", "selectAgeTerms", "consentFormYes", "consentFormNo"})
    expected[button] = 1;
  // The settings window's controls connect when it first shows.
  for (const char* button :
       {"settingsMenuSound", "settingsMenuMusic", "settingsMenuAchievements", "settingsMenuExport",
        "settingsMenuImport", "settingsMenuConsent", "settingsMenuEventLog", "settingsMenuSocial",
        "settingsMenuPrivacy", "settingsMenuTerms", "settingsMenuComfort_reduceMotion",
        "settingsMenuComfort_reduceFlashing", "settingsMenuComfort_largerText", "settingsMenuComfort_colourCues"})
    expected[button] = 1;
  // So do the save transfer window's, when it first opens.
  for (const char* button : {"saveTransferImport", "saveTransferCancel"}) expected[button] = 1;
  // These calls come before the counting because the windows connect their controls when they are
  // shown. Without them the buttons would be found with no listeners.
  ui.ShowSelectAge(true);
  ui.ShowConsentForm(true);
  ui.ShowSettings(true);
  ui.saveTransfer.GetComponent<SaveTransferWindow>()->ShowImportOf("");
  // A window with a close button expects one listener if its table entry has a close action, and
  // none otherwise.
  for (const HudWindow& window : HudWindows())
    if (window.hasCloseButton) expected[std::string(window.name) + "Close"] = window.close ? 1 : 0;
  for (const UpgradeWindowRows& window : UpgradeWindows())
    for (const UpgradeRow& row : window.rows) expected["row_" + std::string(row.id) + "_btn"] = 1;
  for (const CommonWindowParts& window : CommonWindows()) {
    expected[std::string(window.take)] = 1;
    // The advert button is optional, and an empty name in the table means the window has none.
    if (!window.advert.empty()) expected[std::string(window.advert)] = 1;
  }
  // With true the search also reaches the buttons in hidden windows, which are the greater part of
  // them.
  for (const ui::Button* button : ui.GetGameObject().GetComponentsInChildren<ui::Button>(true)) {
    const std::string name = button->GetGameObject().Name();
    const auto it = expected.find(name);
    // Stops the test at the first button that the table does not know, because the iterator is
    // used in the lines below.
    ASSERT_NE(it, expected.end()) << "a button nobody wires: " << name;
    EXPECT_EQ(button->ListenerCount(), it->second) << name;
    // Removing the entry lets each name be used once: a second button with the same name fails as
    // unknown, and whatever is left at the end is a button that the HUD lacks.
    expected.erase(it);
  }
  for (const auto& [name, count] : expected) ADD_FAILURE() << "no button " << name;
}

// What each window button does, seen in the game and the HUD (these run the window behaviours
// and Game's economy operations behind the buttons).
TEST_F(HudContent, WindowButtonsRunTheirActions) {
  // One long run through the windows in a single world. The steps share the game's state, so each
  // part sets the currencies, keys or windows it depends on.
  RevealHud();
  Game& game = *world.game;
  // Goes to the button component itself instead of through Tap, so neither its position nor what
  // lies over it plays a part. That is tested elsewhere; here it is the action that counts.
  auto click = [&](const std::string& name) { On<ui::Button>(name)->Click(); };

  // Each buy button buys its own row's upgrade in its window's currency.
  for (ObjectRef window : {ui.upgrades, ui.mutations}) {
    for (const UpgradesItemUi* item : window.GetComponent<UpgradesUi>()->items) {
      // Both currencies are set back for every row, so the amounts checked below depend on this
      // one purchase alone.
      game.coins = game.cry = 1'000'000'000;
      const std::int32_t level = game.upgrades.ReturnUpgradeById(item->id)->level;
      // Read before the click, since buying raises the level and with it the price of the next
      // step.
      const std::int64_t price = game.upgrades.ReturnCostOfNextUpgrade(item->id);
      click("row_" + item->id + "_btn");
      EXPECT_EQ(game.upgrades.ReturnUpgradeById(item->id)->level, level + 1) << item->id;
      // Tells which currency must pay. With a price of 50 in the coin window, coins must drop to
      // 999,999,950 while crystals stay at 1,000,000,000.
      const bool coins = window == ui.upgrades;
      EXPECT_EQ(coins ? game.coins : game.cry, 1'000'000'000 - price) << item->id;
      EXPECT_EQ(coins ? game.cry : game.coins, 1'000'000'000) << item->id << " paid in the other currency";
    }
  }

  // Each open button opens its own kind: the chest shown is that kind's and its keys are spent.
  const auto* open = ui.openChest.GetComponent<OpenChestUi>();
  for (int k = 1; k <= 3; ++k) {
    // Keys and chest numbers are put back for each kind, so what one chest used up cannot affect
    // the next.
    game.keys = 100;
    game.chest1Number = game.chest2Number = game.chest3Number = 1;
    // Shown again in each turn, because pressing an open button closes the chests window.
    ui.ShowScreen("chests");
    click("chest" + std::to_string(k) + "Btn");
    EXPECT_FALSE(ui.chests.ActiveSelf()) << k;
    ASSERT_TRUE(ui.openChest.ActiveSelf()) << k;
    // Kind k uses the sprite at k - 1, so the third button must show the lid at index 2. Together
    // with the keys spent below, this finds two buttons that were connected the wrong way round.
    EXPECT_EQ(open->top->sprite, open->top_sprites[k - 1]) << k;
    EXPECT_EQ(game.keys, 100 - std::int64_t(k == 1 ? game.chest1Cost : k == 2 ? game.chest2Cost : game.chest3Cost));
    // The chest takes three presses to open, and the reward's button is of use only after the last
    // one.
    for (int tap = 0; tap < 3; ++tap) click("openChest_btn");
    EXPECT_TRUE(open->rewardObj.ActiveSelf()) << "open on the third tap";
    click("openChest_rewardObj_button");
    EXPECT_FALSE(ui.openChest.ActiveSelf());
  }

  // The bonus button offers the bonus; its window takes it or asks for an advert.
  click("rewardBtn");
  ASSERT_TRUE(ui.bonus.ActiveSelf());
  click("bonusAdvert");
  // Pressing the advert button records what the advert is to pay for. The advert is not played to
  // its end here, so the window is still open for the next click.
  EXPECT_EQ(game.doAfterAds, "bonus") << "the advert pays the bonus";
  click("bonusTake");
  EXPECT_FALSE(ui.bonus.ActiveSelf());
  // Taking the bonus starts the wait for the next one, and the exact value shows that the timer
  // was set by this click.
  EXPECT_EQ(game.bonusTimer, 1800);

  ui.ShowCommonWindow("offline", {0, 0});
  ASSERT_TRUE(ui.offline.ActiveSelf());
  click("offlineAdvert");
  EXPECT_EQ(game.doAfterAds, "offline");
  click("offlineTake");
  EXPECT_FALSE(ui.offline.ActiveSelf());

  // Here the name is a kind of boost and not a window: "speed" opens the shared boost window,
  // filled for that kind.
  ui.ShowCommonWindow("speed", {});
  ASSERT_TRUE(ui.boost.ActiveSelf());
  click("boostTake");
  EXPECT_FALSE(ui.boost.ActiveSelf());
  // The click must reach both sides: the game's flag for the boost and the indicator on the HUD
  // that shows it running.
  EXPECT_TRUE(game.boost_speed);
  EXPECT_TRUE(Find("boost_speed").ActiveSelf()) << "its indicator runs";
}

// What the opening window shows of the chest: the pips lit, and which of its parts are shown.
struct ChestStage {
  // Counts how many pips are lit, from 0 to 3.
  int pips = 0;
  bool lid = false, body = false, leak = false, opened = false, rays = false, hint = false;
  // Comparing all members at once lets a test state a whole stage in one expectation, so a part
  // that appears too early fails even if nobody thought of checking it.
  friend bool operator==(const ChestStage&, const ChestStage&) = default;
};

// GoogleTest uses this to print a stage when a comparison fails. It is found through the type's
// namespace, so it has to stay in the same one as ChestStage.
std::ostream& operator<<(std::ostream& out, const ChestStage& s) {
  return out << "{pips " << s.pips << ", lid " << s.lid << ", body " << s.body << ", leak " << s.leak << ", opened "
             << s.opened << ", rays " << s.rays << ", hint " << s.hint << "}";
}

// The three taps show three stages of the opening, each with one pip more: the first shakes the
// closed chest, the second cracks it with light leaking out, the third bursts it open and the
// rewards fly out of it; the next chest starts closed again.
TEST_F(HudContent, TheThreeTapsShowThreeStagesOfTheOpening) {
  const auto* open = ui.openChest.GetComponent<OpenChestUi>();
  const ObjectRef chest = open->btn->GetGameObject(), lid = open->top->GetGameObject();
  // Remembered before the first tap, as the shaking and lifting below are judged by the distance
  // from these positions.
  const Vec3 rest = chest.LocalPosition(), lidRest = lid.LocalPosition();
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) world.engine.Frame(1.0 / 60);
  };
  // Reads the stage from the objects' own flags each time it is called. The pip names count from
  // 1, and each lit pip adds 1 to the sum.
  auto stage = [&] {
    ChestStage s;
    for (int k = 1; k <= 3; ++k) s.pips += Find("openChest_pip" + std::to_string(k) + "Lit").ActiveSelf();
    s.lid = lid.ActiveSelf();
    s.body = open->bot->GetGameObject().ActiveSelf();
    s.leak = Find("openChest_leak").ActiveSelf();
    s.opened = open->opened->GetGameObject().ActiveSelf();
    s.rays = Find("openChest_rays").ActiveSelf();
    s.hint = Find("openChest_hint").ActiveSelf();
    return s;
  };
  // Collects the flying pieces by the start of their names, for instance "openChest_burstCoin", so
  // the test does not depend on how many there are of each kind.
  auto pieces = [&](const std::string& kind) {
    std::vector<ObjectRef> out;
    const ObjectRef burst = Find("openChest_burst");
    for (int i = 0; i < burst.ChildCount(); ++i)
      if (burst.Child(i).Name().starts_with("openChest_burst" + kind)) out.push_back(burst.Child(i));
    return out;
  };
  auto tap = [&] { On<ui::Button>("openChest_btn")->Click(); };
  // In the order of the members: no pips, lid and body shown, no leak, not opened, no rays, hint
  // shown. It serves twice, for the first chest and for the one after it.
  const ChestStage closed{0, true, true, false, false, false, true};

  // Rewards both coins and crystals, so that both kinds of pieces have a reason to fly. The fields
  // not named keep their default values.
  ui.ShowOpenChest(3, {.add_coins = 4760, .add_cry = 230});
  EXPECT_EQ(stage(), closed);
  tap();
  // Five frames are about 0.08 s, early enough to catch the chest in the middle of its shaking.
  frames(5);
  EXPECT_EQ(stage(), (ChestStage{1, true, true, false, false, false, true})) << "the first tap shakes it";
  EXPECT_NE(chest.LocalPosition(), rest) << "shaking";
  tap();  // a quick second tap settles the first shake
  frames(5);
  EXPECT_EQ(stage(), (ChestStage{2, true, true, true, false, false, true})) << "the second cracks it";
  EXPECT_GT(lid.LocalPosition().y, lidRest.y) << "the lid lifts off the seam";
  frames(40);
  // An exact comparison, so the animation must end by setting the resting position itself. A
  // remainder from the shaking would add up from tap to tap.
  EXPECT_EQ(chest.LocalPosition(), rest) << "back in place";
  EXPECT_EQ(chest.LocalScale(), (Vec3{1, 1, 1}));
  tap();
  frames(5);
  EXPECT_EQ(stage(), (ChestStage{3, false, false, false, true, true, false})) << "the third bursts it open";
  EXPECT_TRUE(open->inside.ActiveSelf());
  for (const char* kind : {"Coin", "Cry"}) {
    // Makes sure there are pieces to look at, because the loops over them would pass without
    // checking anything if the list were empty.
    ASSERT_GE(pieces(kind).size(), 2u) << kind;
    for (ObjectRef piece : pieces(kind)) {
      EXPECT_TRUE(piece.ActiveSelf()) << piece.Name() << ": the reward bursts out";
      EXPECT_NE(piece.LocalPosition(), (Vec3{0, 0, 0})) << piece.Name() << ": flying";
    }
  }
  // With the five frames before, 95 frames or nearly 1.6 s have passed since the third tap, and by
  // then each piece must have hidden itself.
  frames(90);
  for (const char* kind : {"Coin", "Cry"})
    for (ObjectRef piece : pieces(kind)) EXPECT_FALSE(piece.ActiveSelf()) << piece.Name() << ": gone once landed";
  EXPECT_EQ(chest.LocalScale(), (Vec3{1, 1, 1}));

  // A chest of coins only: only coins fly.
  ui.ShowOpenChest(1, {.add_coins = 620});
  EXPECT_EQ(stage(), closed) << "the next chest starts closed";
  for (int i = 0; i < 3; ++i) tap();
  frames(5);
  for (ObjectRef piece : pieces("Coin")) EXPECT_TRUE(piece.ActiveSelf()) << piece.Name();
  for (ObjectRef piece : pieces("Cry")) EXPECT_FALSE(piece.ActiveSelf()) << piece.Name();
}

// The tutorial's hands touch the control of their step with the fingertip.
TEST_F(HudContent, TutorialHandsPointAtTheirControls) {
  // Pairs the index of each hand with the control of its step. Some controls lie in windows that
  // are closed, which is no obstacle, because the positions are computed without showing anything.
  const std::pair<int, const char*> hands[] = {{0, "upgradesBtn"},  {1, "row_spawnLevel_btn"}, {2, "upgradesClose"},
                                               {3, "fightBossBtn"}, {4, "attackBtn"},          {5, "boostTake"}};
  // A usual phone, a taller one and a shape close to a tablet. Hand and control may be anchored to
  // different edges, and a mismatch would show only on some of them.
  for (const Vec2 screen : {Vec2{540, 960}, Vec2{540, 1170}, Vec2{768, 1024}}) {
    for (const auto& [hand, control] : hands) {
      const Rect h = ui::PlacementOf(ui.tutorialHands[hand], screen)->ScreenBounds();
      const Rect c = ui::PlacementOf(Find(control), screen)->ScreenBounds();
      // The middle of the hand's lower edge, as y grows upwards in these coordinates.
      const Vec2 tip{h.x + h.w / 2, h.y};
      EXPECT_TRUE(tip.x > c.x && tip.x < c.x + c.w) << "hand " << hand << " beside " << control;
      // The tip must lie in the upper quarter of the control: for one that starts at y 100 and is
      // 80 high, that is between 160 and 180.
      EXPECT_TRUE(tip.y <= c.y + c.h && tip.y >= c.y + c.h * 0.75f) << "hand " << hand << " off the top of " << control;
    }
  }
}

TEST_F(HudContent, SkillButtonsStartTheirOwnCooldown) {
  auto* fight = ui.bossFight.GetComponent<BossFightUi>();
  // The panel and its skill buttons are switched on before the click, since the fight panel starts
  // hidden and the cooldown should start in the state it has during a fight.
  ui.bossFight.SetActive(true);
  for (ObjectRef skill : fight->skillBtns) skill.SetActive(true);
  auto* first = fight->skillBtns[0].GetComponent<SimpleColldownBtn>();
  auto* second = fight->skillBtns[1].GetComponent<SimpleColldownBtn>();
  fight->skillBtns[0].GetComponent<ui::Button>()->Click();
  EXPECT_TRUE(first->initCalled) << "skill1 pressed";
  // Both buttons carry the same component, so a listener connected to the wrong one would still
  // start a cooldown. Looking at the untouched button tells the two cases apart.
  EXPECT_FALSE(second->initCalled) << "skill2 untouched";
}

// ---- texts ---------------------------------------------------------------------------------------

class HudTexts : public ::testing::TestWithParam<std::string> {};

TEST_P(HudTexts, EveryKeyedTextComesFromTheTextTableOfTheLanguage) {
  // The language is set while the world is built, before the tree is loaded, because the texts are
  // compared right after binding.
  HudWorld world(GetParam());
  const Lang& lang = *world.manager->lang;
  ASSERT_EQ(lang.Language(), GetParam());
  // Loads and binds in two steps in place of InstallHud, because the test needs the tree itself:
  // it lists which objects take their text from which key.
  const content::UiTree tree = content::LoadUiTree(world.engine, kHudFile);
  BindHud(world.engine, tree, kHudFile);
  // Guards against a list that is empty or nearly so, which would let the loop pass without
  // testing the texts.
  ASSERT_GT(tree.TextKeys().size(), 20u);
  for (const content::UiTree::TextKey& key : tree.TextKeys()) {
    // Checked separately from the text below, so that a key the table lacks is reported as such,
    // together with its language.
    EXPECT_TRUE(lang.Strings().contains(key.key)) << GetParam() << " lacks " << key.key;
    EXPECT_EQ(key.object.GetComponent<ui::Text>()->text, lang.GetString(key.key)) << key.object.Name();
  }
}

// The keys the windows look up at run time, each with the placeholders its format needs.
TEST_P(HudTexts, EveryKeyTheWindowsLookUpHasItsTextAndPlaceholders) {
  HudWorld world(GetParam());
  const Lang& lang = *world.manager->lang;
  // The flag says whether the text must contain {0}. A text with a placeholder where none is
  // expected would show the braces to the player, and one without it would lose the number.
  std::vector<std::pair<std::string, bool>> keys = {{"upgrade_lvl", false}, {"upgrade_upgrade", false},
      {"upgrade_maxUpgrade", false}, {"upgrade_upgradePrevious", false}, {"upgrade_afterTutorial", false},
      {"upgrade_mergeToUnlock", true}, {"ui_chest_title", false}, {"ui_chest_desc", false},
      {"ui_offline_title", false}, {"ui_offline_desc", false}, {"ui_ok", false}, {"ui_present_title", false},
      {"ui_present_desc", false}, {"ui_take", false}, {"boost_noAd", false}, {"boost_title", false},
      {"boost_btn", false}};
  // Puts the keys together from their parts: three chests with a name and a description each, and
  // below that five boosts with three texts each.
  for (const char* chest : {"ui_chest1", "ui_chest2", "ui_chest3"})
    for (const char* part : {"_name", "_desc"}) keys.emplace_back(std::string(chest) + part, false);
  for (const char* kind : {"spawn", "speed", "crit", "damage", "coins"})
    for (const char* part : {"_info", "_name", "_desc"}) keys.emplace_back(std::string("boost_") + kind + part, false);
  // Follows the catalogue, so a new upgrade needs its texts in every tested language. For an id
  // like "spawnLevel" the keys start with "upgrade_spawnLevel".
  for (const SimpleUpgrade& upgrade : Upgrades().allUpgrades) {
    const std::string p = "upgrade_" + upgrade.id;
    keys.emplace_back(p + "_title", false);
    // Whether the description takes a number is decided by the catalogue's own text, so a
    // translation must have the placeholder exactly when that text has it.
    keys.emplace_back(p + "_description", upgrade.decription.find("{0}") != std::string::npos);
    keys.emplace_back(p + "_descriptionUpgrade", true);
  }
  for (const auto& [key, placeholder] : keys) {
    ASSERT_TRUE(lang.Strings().contains(key)) << GetParam() << " lacks " << key;
    const std::string text = lang.GetString(key);
    EXPECT_FALSE(text.empty()) << key;
    // Tested in both directions: a placeholder that is expected but absent fails, and so does one
    // that is present but not expected.
    EXPECT_EQ(text.find("{0}") != std::string::npos, placeholder) << GetParam() << " " << key << ": " << text;
    EXPECT_EQ(text.find("{1}"), std::string::npos) << key << " is formatted with one argument";
  }
  // The prefix must end in a space, or the level would stick to the word. The loop above has
  // already checked that this text is not empty, which back requires.
  EXPECT_EQ(lang.GetString("upgrade_lvl").back(), ' ') << "the level number follows the prefix directly";
}

// Both HudTexts tests run once for each name listed, which makes four cases. A language added here
// goes through both.
INSTANTIATE_TEST_SUITE_P(Languages, HudTexts, ::testing::Values("English", "German"));

// Compares with the literal English texts, the default language of HudWorld. The test by keys
// shows that label and table agree; this one shows that the label was given the right key.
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
  // All positions are measured from the boss marker. Dot 0 stands next to it, and each further dot
  // lies 40 units more to the left.
  const float boss = progress.bossItem.LocalPosition().x;
  for (int i = 0; i < kProgressDots; ++i)
    EXPECT_FLOAT_EQ(progress.items[i].LocalPosition().x, boss - 40.0f * float(i + 1)) << "dot " << i;
  for (int dots = 1; dots <= kProgressDots; ++dots) {
    // The row moves left by this amount. With 15 dots the shift is 0 and the row reaches from -300
    // to the marker at 300; with 1 dot it is 280, leaving the dot at -20 and the marker at 20.
    // Changing the spacing or the marker's place breaks the formula.
    const float shift = float(300 - 20 * dots);
    // With n dots in use the leftmost one has index n - 1, since the dots are counted from the
    // marker outwards.
    const float leftmost = progress.items[dots - 1].LocalPosition().x - shift;
    EXPECT_FLOAT_EQ((leftmost + boss - shift) / 2, 0) << dots << " dots";
  }
}

TEST_F(HudContent, ControlsStayOnScreenOnTallAndWidePhones) {
  RevealHud();
  std::vector<ObjectRef> controls;
  // The argument true takes in the buttons of closed windows, so that the whole HUD is measured in
  // one go.
  for (ui::Button* button : ui.GetGameObject().GetComponentsInChildren<ui::Button>(true))
    controls.push_back(button->GetGameObject());
  for (const Vec2 screen : {Vec2{540, 960}, Vec2{540, 1170}, Vec2{768, 1024}}) {
    for (ObjectRef control : controls) {
      const Rect box = ui::PlacementOf(control, screen)->ScreenBounds();
      // All four edges must lie within the screen. The control and the screen's shape are named in
      // the failure, because a fault often concerns one shape alone.
      EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.x + box.w <= screen.x && box.y + box.h <= screen.y)
          << control.Name() << " on " << screen.x << " x " << screen.y;
    }
    // The three main buttons lie side by side.
    const Rect up = ui::PlacementOf(ui.upgradesBtn, screen)->ScreenBounds();
    const Rect mid = ui::PlacementOf(ui.mutationsBtn, screen)->ScreenBounds();
    const Rect right = ui::PlacementOf(ui.chestsBtn, screen)->ScreenBounds();
    // Strictly less, so the buttons need a gap and may not even touch. On the narrower shapes this
    // is the first thing to break when a button is widened.
    EXPECT_LT(up.x + up.w, mid.x);
    EXPECT_LT(mid.x + mid.w, right.x);
  }
}

// The creature of a presentation stands in the world behind the HUD: from about 30 % to 68 % of
// the screen's height in the middle. Nothing of the two panels may cover it, on any screen shape.
TEST_F(HudContent, ThePresentationPanelsKeepClearOfTheCreature) {
  // Both panels start hidden, and the image search below is called without true, so they are shown
  // first. Parts that are hidden inside a panel stay out of the check.
  for (ObjectRef panel : {ui.mutantPresentation, ui.newMutantPresentation}) panel.SetActive(true);
  for (const Vec2 screen : {Vec2{540, 960}, Vec2{540, 1170}, Vec2{1280, 720}}) {
    // The area kept free: on a 540 x 960 screen it reaches from x 162 to 378 and from y 288 to
    // about 653.
    const Rect creature{screen.x * 0.3f, screen.y * 0.3f, screen.x * 0.4f, screen.y * 0.38f};
    for (ObjectRef panel : {ui.mutantPresentation, ui.newMutantPresentation})
      for (const ui::Image* image : panel.GetComponentsInChildren<ui::Image>()) {
        const Rect box = ui::PlacementOf(image->GetGameObject(), screen)->ScreenBounds();
        // Two boxes overlap when each begins before the other ends, on both axes. Because of the
        // strict comparison, a panel that just touches the edge of the area is allowed.
        const bool overlaps = box.x < creature.x + creature.w && creature.x < box.x + box.w &&
                              box.y < creature.y + creature.h && creature.y < box.y + box.h;
        EXPECT_FALSE(overlaps) << image->GetGameObject().Name() << " on " << screen.x << " x " << screen.y;
      }
  }
}

// ---- pictures ------------------------------------------------------------------------------------

// Each window opened the way the game opens it, drawn by the software rasteriser to
// /tmp/hud_window_<name>.png for a person to judge; the control a player must press lies on top
// of everything at its centre-left, in its own colour.
TEST_F(HudContent, WindowsRenderWithTheirControlsOnTop) {
  std::string error;
  // The font is needed because these pictures are meant to be looked at. Failing to read or bake
  // it stops the test with the reason given by the atlas.
  const auto ttf = FontAtlas::ReadFile(VX_FONT_PATH, &error);
  ASSERT_TRUE(ttf) << error;
  auto font = FontAtlas::Bake(*ttf, 48, world.engine.Textures(), &error);
  ASSERT_TRUE(font) << error;
  // The engine is given the address of the font, and the rasteriser uses the same one below, so
  // the variable has to stay alive for the whole loop.
  world.engine.SetFont(&*font);
  RevealHud();
  // An advert is ready, so the bonus window's advert button is live.
  world.backend.ads.Init("5f3c9a2e1", {AdUnit::RewardedVideo});
  world.backend.ads.SetReady(true);
  Game& game = *world.game;
  // Gives the windows something to show: affordable rows, chests in stock and upgrades that were
  // already bought. Prices out of reach could change the look of the very buttons whose colours
  // are tested.
  game.coins = 5000;
  game.cry = 120;
  game.keys = 40;
  game.chest1Number = 2;
  game.chest3Number = 1;
  game.upgrades.ReturnUpgradeById("spawnSpeed")->level = 3;
  game.upgrades.ReturnUpgradeById("attackPower")->level = 4;
  game.upgrades.ReturnUpgradeById("skill1")->level = 1;

  enum class Tint { Green, Gold };
  // One row for each window: its name, the way to open it, the control that must not be covered
  // and the tint that control has when nothing lies over it.
  struct Case {
    const char* window;
    std::function<void()> open;
    const char* control;
    Tint tint;
  };
  const Case cases[] = {
      {"upgrades", [&] { ui.ShowScreen("upgrades"); }, "row_spawnLevel_btn", Tint::Green},
      {"mutations", [&] { ui.ShowScreen("mutations"); }, "row_attackPower_btn", Tint::Green},
      {"chests", [&] { ui.ShowScreen("chests"); }, "chest1Btn", Tint::Green},
      {"openChest",
       [&] {
         AddAfterAds reward;
         reward.add_coins = 4760;
         reward.add_cry = 230;
         ui.ShowOpenChest(3, reward);
         for (int tap = 0; tap < 3; ++tap) On<ui::Button>("openChest_btn")->Click();
       },
       "openChest_rewardObj_button", Tint::Green},
      {"offline", [&] { ui.ShowCommonWindow("offline", {500, 1000}); }, "offlineTake", Tint::Green},
      {"bonus", [&] { ui.ShowCommonWindow("bonus", {300, 600, 0, 24}); }, "bonusAdvert", Tint::Gold},
      {"boost", [&] { ui.ShowCommonWindow("speed", {}); }, "boostTake", Tint::Green},
  };
  const Vec2 screen = world.Screen();
  for (const Case& c : cases) {
    c.open();
    ASSERT_TRUE(Find(c.window).ActiveSelf()) << c.window;
    // Half a second of frames, so that the windows have had time to fade in and settle before the
    // picture is taken.
    for (int i = 0; i < 30; ++i) world.engine.Frame(1.0 / 60);
    RenderList list;
    world.engine.BuildRenderList(list);
    const vx::Image shot = SoftwareRasterizer().Render(list, world.engine.Textures(), &*font);
    // Written before the pixel is checked, so a case that fails below still leaves its picture to
    // look at.
    ASSERT_TRUE(WritePng(shot, std::string("/tmp/hud_window_") + c.window + ".png", &error)) << error;

    const Rect box = ui::PlacementOf(Find(c.control), screen)->ScreenBounds();
    // Picks a point 3.5 % in from the left edge at half height, clear of a centred label. The
    // layout counts y from the bottom and the image counts rows from the top: a box at y 200 with
    // height 60 on a 960 high screen gives row 730.
    const int x = int(box.x + box.w * 0.035f), yFromTop = int(screen.y - (box.y + box.h / 2));
    // The pixels are stored row by row with four bytes each, so px[0], px[1] and px[2] are red,
    // green and blue. At width 540, row 730 and column 107 start at byte 1,577,228.
    const std::uint8_t* px = &shot.rgba[std::size_t(yFromTop * shot.width + x) * 4];
    // Compares the channels with each other and not with fixed values, so shading does not matter.
    // Green needs its own channel to be the largest, gold needs red over green over blue, and a
    // dark backdrop lying on top would usually meet neither.
    if (c.tint == Tint::Green) EXPECT_TRUE(px[1] > px[0] && px[1] > px[2]) << c.control << " is covered";
    else EXPECT_TRUE(px[0] > px[1] && px[1] > px[2]) << c.control << " is covered";
    // Hidden directly and not through its close button, so the flag has to be cleared by hand.
    // Otherwise the next window would be drawn together with this one.
    Find(c.window).SetActive(false);
    game.showingPresentation = false;
  }
}

// ---- broken files --------------------------------------------------------------------------------

// Removes the node of that name anywhere below node; true when found.
bool EraseNode(json& node, const std::string& name) {
  // A node without children ends the search on this branch. The root itself cannot be removed, as
  // only entries of a children list are compared.
  if (!node.contains("children")) return false;
  json& children = node["children"];
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (children[i]["name"] == name) {
      // Erasing moves the later entries forward, so the function returns at once and does not go
      // on with the old index. Just the first node of that name is removed, with everything below
      // it.
      children.erase(i);
      return true;
    }
    if (EraseNode(children[i], name)) return true;
  }
  return false;
}

// Looks at the node itself and then goes down into its children, returning the first match or
// null. The pointer leads into the document, so changes made through it alter the layout that is
// built afterwards.
json* FindNode(json& node, const std::string& name) {
  if (node["name"] == name) return &node;
  if (node.contains("children"))
    for (json& child : node["children"])
      if (json* found = FindNode(child, name)) return found;
  return nullptr;
}

// One way to damage the layout: a label for the test, the change made to the parsed document and a
// part of the message that must result.
struct BrokenHud {
  const char* name;
  std::function<void(json& doc)> breakIt;
  const char* expected;
};

class BrokenHudFile : public ::testing::TestWithParam<BrokenHud> {};

TEST_P(BrokenHudFile, FailsNamingTheFileAndTheObjectAndLeavesNoHud) {
  HudWorld world;
  // Starts from the real layout, so the single change of the case is the only difference and the
  // error must come from it.
  json doc = content::ReadJsonFile(kHudFile);
  GetParam().breakIt(doc);
  // Counted after the world is complete and before the tree is built, so the comparison at the end
  // covers the objects of the tree and nothing else.
  const std::size_t before = world.scene().LiveObjectCount();
  try {
    // Building and binding are both inside the try, because some cases fail in one and some in the
    // other: an unknown sprite belongs to the pictures, a missing object to the references.
    const content::UiTree tree = content::BuildUiTree(world.engine, doc, kHudFile);
    BindHud(world.engine, tree, kHudFile);
    FAIL() << "no error";
  } catch (const ContentError& e) {
    const std::string message = e.what();
    // The message must name the file as well as the object, since the person who reads it has to
    // find the place in the layout.
    EXPECT_NE(message.find("hud.json"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
  }
  // An error halfway must not leave a partly built tree in the scene or a controller in Ui::inst,
  // where it would be taken for a working HUD.
  EXPECT_EQ(world.scene().LiveObjectCount(), before) << "the half-bound HUD is destroyed";
  EXPECT_EQ(Ui::inst, nullptr);
}

BrokenHud Missing(const char* name, const char* expected) {
  // The assertion catches a case whose name no longer occurs in the layout, which would otherwise
  // look like a binding that reports nothing. The name doubles as the label of the test.
  return {name, [name](json& doc) { ASSERT_TRUE(EraseNode(doc["root"], name)) << name; }, expected};
}

// The expected object is not always the one removed. Taking away a text that sits inside a holder
// is reported for the holder, as with rewardObj_chesttxtTxt, because the binding looks for any
// text below it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenHudFile,
    ::testing::Values(
        Missing("victory", "object \"victory\" is missing"),
        Missing("progressDot14", "object \"progressDot14\" is missing"),
        Missing("progressBossWas", "object \"progressBossWas\" is missing"),
        Missing("skill2BtnCover", "object \"skill2BtnCover\" is missing"),
        Missing("boost_crit", "object \"boost_crit\" is missing"),
        Missing("tutorialHand5", "object \"tutorialHand5\" is missing"),
        Missing("consentFormNo", "object \"consentFormNo\" is missing"),
        Missing("selectAgeSlider", "object \"selectAgeSlider\" is missing"),
        Missing("upgradesBg", "object \"upgradesBg\" is missing"),
        Missing("rewardObj_chesttxtTxt", "object \"rewardObj_chesttxt\" has no text widget"),
        Missing("upgradesAlert", "object \"upgradesAlert\" is missing"),
        Missing("mutationsScroll", "object \"mutationsScroll\" is missing"),
        Missing("row_skill2_btn", "object \"row_skill2_btn\" is missing"),
        Missing("row_cryChance_lockObj", "object \"row_cryChance_lockObj\" is missing"),
        Missing("row_spawnLevel_price", "object \"row_spawnLevel_btn\" has no text widget"),
        Missing("chest3Btn", "object \"chest3Btn\" is missing"),
        Missing("chestsNumTxtTxt", "object \"chestsNumTxt\" has no text widget"),
        Missing("openChest_rewardObj_cry", "object \"openChest_rewardObj_cry\" is missing"),
        Missing("openChest_inside", "object \"openChest_inside\" is missing"),
        Missing("openChest_pip2Lit", "object \"openChest_pip2\" has no light to show"),
        Missing("bonusOr", "object \"bonusOr\" is missing"),
        Missing("boostIcon_auto", "object \"boostIcon_auto\" is missing"),
        Missing("offlineAdvert", "object \"offlineAdvert\" is missing"),
        BrokenHud{"a counter without its text", [](json& doc) { FindNode(doc["root"], "coinsTxt")->erase("text"); },
                  "object \"coinsTxt\" has no text widget"},
        BrokenHud{"a main button without its button",
                  [](json& doc) { FindNode(doc["root"], "chestsBtn")->erase("button"); },
                  "object \"chestsBtn\" has no button widget"},
        BrokenHud{"a window title without its key",
                  [](json& doc) { (*FindNode(doc["root"], "mutationsTitle"))["text"].erase("key"); },
                  "object \"mutationsTitle\" has no text key"},
        BrokenHud{"a list that does not scroll",
                  [](json& doc) { FindNode(doc["root"], "upgradesScroll")->erase("scroll"); },
                  "object \"upgradesScroll\" has no scroll widget"},
        BrokenHud{"a picture that was never drawn",
                  [](json& doc) { (*FindNode(doc["root"], "openChest_opened"))["image"]["sprite"] = "chest_opened4"; },
                  "unknown sprite \"chest_opened4\""}),
    [](const ::testing::TestParamInfo<BrokenHud>& info) {
      // Test names may consist of letters, digits and underscores, so all other characters are
      // replaced: "a counter without its text" becomes "a_counter_without_its_text". Two labels
      // that differ only in such characters would collide.
      std::string name;
      // The cast is needed because isalnum is undefined for negative values, which a plain char
      // can have.
      for (const char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

}  // namespace
}  // namespace vx
