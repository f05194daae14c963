/*
 * Reports the HUD by walking the scene tree below the Ui object and by testing the objects that Ui
 * holds in its fields. The walk serves texts and buttons, found by object name; windows and groups
 * come from two fixed tables pairing a field's name with its object, so a new Ui field is reported
 * only once it is added there. Nothing is cached, so an answer shows the scene at the moment of
 * the call.
 */
#include "app/console/hud_view.h"

#include <functional>
#include <utility>
#include <vector>

#include "platform/scene/scene.h"
#include "platform/widgets/button.h"
#include "platform/widgets/text.h"
#include "ui/ui.h"
#include "ui/upgrades_ui.h"

namespace vx::app {

namespace {

using Json = nlohmann::ordered_json;

// Depth first, parent before children, siblings in order.
void Walk(ObjectRef object, const std::function<void(ObjectRef)>& visit) {
  if (!object) return;
  visit(object);
  for (int i = 0; i < object.ChildCount(); ++i) Walk(object.Child(i), visit);
}

std::vector<std::pair<const char*, ObjectRef>> Windows(const Ui& ui) {
  return {{"loadingMc", ui.loadingMc},
          {"bossPresentation", ui.bossPresentation},
          {"bossFight", ui.bossFight},
          {"victory", ui.victory},
          {"upgrades", ui.upgrades},
          {"mutations", ui.mutations},
          {"chests", ui.chests},
          {"openChest", ui.openChest},
          {"offline", ui.offline},
          {"bonus", ui.bonus},
          {"boost", ui.boost},
          {"mutantPresentation", ui.mutantPresentation},
          {"newMutantPresentation", ui.newMutantPresentation},
          {"settingsMenu", ui.settingsMenu},
          {"selectAge", ui.selectAge},
          {"consentForm", ui.consentForm},
          {"upgradesTutorial", ui.upgradesTutorial}};
}

std::vector<std::pair<const char*, ObjectRef>> Groups(const Ui& ui) {
  return {{"top", ui.top},
          {"bot", ui.bot},
          {"hpUi", ui.hpUi},
          {"bossTimer", ui.bossTimer},
          {"spawnUi", ui.spawnUi},
          {"fightBossBtnCont", ui.fightBossBtnCont},
          {"buttonsUi", ui.buttonsUi},
          {"bestiaryBtn", ui.bestiaryBtn},
          {"rewardBtn", ui.rewardBtn}};
}

Json ShownOf(const std::vector<std::pair<const char*, ObjectRef>>& parts) {
  // Starts as an array so that nothing shown answers [] and not null.
  Json shown = Json::array();
  for (const auto& [name, object] : parts)
    if (object.ActiveInHierarchy()) shown.push_back(name);
  return shown;
}

}  // namespace

Json VisibleTexts(const Ui& ui) {
  Json texts = Json::object();
  Walk(ui.GetGameObject(), [&](ObjectRef object) {
    if (!object.ActiveInHierarchy()) return;
    const auto* text = object.GetComponent<ui::Text>();
    // Keyed by object name: when two visible texts share a name, the one later in the walk
    // replaces the earlier text.
    if (text && text->enabled && !text->text.empty()) texts[object.Name()] = text->text;
  });
  return texts;
}

Json ShownParts(const Ui& ui) { return {{"windows", ShownOf(Windows(ui))}, {"hud", ShownOf(Groups(ui))}}; }

ui::Button* FindButton(const Ui& ui, const std::string& name) {
  ui::Button* found = nullptr;
  Walk(ui.GetGameObject(), [&](ObjectRef object) {
    // The walk cannot be cut short, so found guards the first match. An object of that name
    // without a Button leaves it null and the search goes on. Hidden buttons are found too.
    if (!found && object.Name() == name) found = object.GetComponent<ui::Button>();
  });
  return found;
}

const UpgradesItemUi* FindUpgradeRow(const Ui& ui, const std::string& id) {
  // The upgrades window is searched before mutations; a window without an UpgradesUi and null rows
  // are passed over.
  for (ObjectRef window : {ui.upgrades, ui.mutations})
    if (const auto* list = window.GetComponent<UpgradesUi>())
      for (const UpgradesItemUi* row : list->items)
        if (row && row->id == id) return row;
  return nullptr;
}

}  // namespace vx::app
