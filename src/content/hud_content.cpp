// In progress: being written now.
#include "content/hud_content.h"

#include "platform/engine.h"
#include "platform/scene/scene.h"
#include "ui/ui.h"

namespace vx {

Ui& InstallHud(Engine& engine, const std::string&) {
  return engine.GetScene().CreateObject("Hud").AddComponent<Ui>();
}

}  // namespace vx
