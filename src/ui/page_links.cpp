/*
 * A link control's visibility and what its press does both hang on the address alone: an empty one
 * hides the control and turns the press into a no-op.
 */
#include "ui/page_links.h"

#include "platform/device.h"
#include "platform/engine.h"
#include "platform/scene/behaviour.h"
#include "platform/widgets/button.h"

namespace vx {

void ShowLink(ui::Button* button, const std::string& url) {
  if (button) button->GetGameObject().SetActive(!url.empty());
}

void OpenPage(const Behaviour& from, const std::string& url, const std::string& window) {
  if (url.empty()) return;
  if (!from.GetEngine().GetServices().device.OpenUrl(url))
    from.GetEngine().GetLog().Warning(window + ": the browser did not open " + url);
}

}  // namespace vx
