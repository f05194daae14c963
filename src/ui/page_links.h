// The web pages the windows link to (the privacy policy, the terms of service, the game's social
// page): a link control shows only while its page has an address, and a press opens the page in
// the device's browser. Relies on the engine's DeviceInfo and log only.
#pragma once

#include <string>

namespace vx {

class Behaviour;

namespace ui {
class Button;
}

// Shows the control only when there is a page to open.
void ShowLink(ui::Button* button, const std::string& url);
// Opens url in the device's browser; a refusal is logged, naming the window that asked.
void OpenPage(const Behaviour& from, const std::string& url, const std::string& window);

}  // namespace vx
