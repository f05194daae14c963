// The console's view of the settings window: whether it is open, the sound setting word and what
// its two icons show, what the comfort toggles' icons show, which of its controls a player sees,
// the event log switch and the version. The window's buttons are pressed with `press NAME`. Also
// `comfort`: the comfort options, switched as the window's toggles would.
#include <string>

#include "app/console/command_line.h"
#include "app/console/console.h"
#include "platform/analytics.h"
#include "platform/comfort.h"
#include "platform/engine.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "ui/settings_window.h"
#include "ui/ui.h"

namespace vx::app {

namespace {

// Compares sprite pointers, not pictures: the first of the pair means on, the second off. A sprite
// from elsewhere gives other, and an absent icon gives missing.
const char* IconState(const ui::Image* icon, const std::array<const Sprite*, 2>& sprites) {
  if (!icon) return "missing";
  return icon->sprite == sprites[0] ? "on" : icon->sprite == sprites[1] ? "off" : "other";
}

// A button that does not exist counts as not shown, so callers may pass null.
bool Shown(const ui::Button* button) { return button && button->GetGameObject().ActiveInHierarchy(); }

}  // namespace

// Reads the window's widgets even while it is closed, so the icons can be checked without opening
// it. Only a HUD without the window component is an error.
Console::Json Console::Settings(const CommandLine& line) {
  line.ExpectArgs(0);
  const Ui& ui = *Ui::inst;
  const auto* window = ui.settingsMenu.GetComponent<SettingMenuWindow>();
  if (!window) throw std::runtime_error("the HUD has no settings window");
  const AnalyticsService& analytics = session_->GetEngine().GetServices().analytics;
  Json answer{{"open", ui.settingsMenu.ActiveSelf()},
              {"soundOptions", GetGame().soundOptions},
              {"effectsIcon", IconState(window->sndIcon, window->soundBtn_sprites)},
              {"musicIcon", IconState(window->musIcon, window->musicBtn_sprites)}};
  // The names are the console's own words for the buttons. Their order here is the order in the
  // answer, which lists only the buttons that are shown.
  const std::pair<const char*, const ui::Button*> controls[] = {
      {"achievements", window->achievementsButton}, {"consent", window->consentButton},
      {"eventLog", window->eventLogButton},         {"social", window->fbButton},
      {"privacy", window->privacyButton},           {"terms", window->termsButton}};
  Json shown = Json::array();
  for (const auto& [name, button] : controls)
    if (Shown(button)) shown.push_back(name);
  answer["controls"] = shown;
  // An empty file name from the analytics service stands for no event log and gives null. Both
  // branches are spelled as Json because the two sides of the conditional need a common type.
  answer["eventLog"] = analytics.PlayerEventLog().empty()
                           ? Json(nullptr)
                           : Json{{"file", analytics.PlayerEventLog()}, {"kept", analytics.PlayerEventLogKept()}};
  Json comfortIcons = Json::object();
  // Options and toggles are matched by index alone. The window's comfortToggles must therefore
  // follow the order of kComfortOptions and have an entry for each option, or icons would be
  // reported under the wrong names.
  for (std::size_t i = 0; i < kComfortOptions.size(); ++i)
    comfortIcons[kComfortOptions[i].name] = IconState(window->comfortToggles[i].icon, window->check_sprites);
  answer["comfortIcons"] = comfortIcons;
  answer["version"] = window->versionTxt ? window->versionTxt->text : "";
  answer["frame"] = Frame();
  return answer;
}

// Without arguments it only reports; with a name and a state it first switches that option. Both
// forms end with the same list, read back from the engine.
Console::Json Console::Comfort(const CommandLine& line) {
  line.ExpectArgs(0, 2);
  // ExpectArgs accepts any count from 0 to 2, so a name without a state has to be refused
  // separately.
  if (line.ArgCount() == 1) throw ArgumentError("comfort takes no argument, or NAME on|off");
  Engine& engine = session_->GetEngine();
  if (line.ArgCount() == 2) {
    const ComfortOption* option = FindComfortOption(line.Word(0));
    if (!option)
      throw ArgumentError("comfort knows reduceMotion, reduceFlashing, largerText and colourCues, not '" +
                          line.Word(0) + "'");
    const std::string& state = line.Word(1);
    if (state != "on" && state != "off") throw ArgumentError("comfort takes on or off, not '" + state + "'");
    // The whole set is copied, one flag changed and the set handed back, so the other options keep
    // their values. The flag is a pointer to a member: for a given option, options.*option->flag
    // is the bool that option stands for.
    ComfortOptions options = engine.Comfort();
    options.*option->flag = state == "on";
    engine.SetComfort(options);
    // The window's icons do not follow from this call alone, so they are refreshed here. A HUD
    // without the window is accepted, and the option is still switched.
    if (auto* window = Ui::inst->settingsMenu.GetComponent<SettingMenuWindow>()) window->UpdateComfortIcons();
  }
  Json answer = Json::object();
  for (const ComfortOption& option : kComfortOptions) answer[option.name] = engine.Comfort().*option.flag;
  answer["frame"] = Frame();
  return answer;
}

}  // namespace vx::app
