/*
 * Loads the tree from scene/hud.json under assetsDir, then binds it, handing the path on.
 */
#include "content/hud/hud_content.h"

#include "content/hud/hud_binding.h"
#include "content/hud/ui_tree.h"

namespace vx {

Ui& InstallHud(Engine& engine, const std::string& assetsDir) {
  const std::string file = assetsDir + "/scene/hud.json";
  return BindHud(engine, content::LoadUiTree(engine, file), file);
}

}  // namespace vx
