// The settings window of the HUD (settingsMenu): its behaviour with every part set: the effects
// and music toggles with their icons (the file's on and off sprites), the rows below them (the
// comfort options' four toggles "settingsMenuComfort_<option>" with their icons, the achievements,
// export and import of progress, the consent form, the event log, the social page), the privacy
// and terms links, the version and the title; and the save transfer window over it (saveTransfer:
// its title, text, Import and Cancel). Relies on HudRefs, so a missing part is a ContentError
// naming it.
#pragma once

#include "content/hud/hud_refs.h"

namespace vx {

class Engine;
class SettingMenuWindow;

SettingMenuWindow& AttachSettingsWindow(const HudRefs& refs, Engine& engine);

}  // namespace vx
