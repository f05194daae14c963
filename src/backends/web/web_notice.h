// A line of text the page shows the player over the game (the page's #notice element), such as
// that progress will not be kept; a tap on it or ten seconds of play put it away. It goes to the
// browser's console too. Relies on emscripten's EM_JS and on the page's shell.
#pragma once

#include <string>

namespace vx {

void ShowPageNotice(const std::string& text);

}  // namespace vx
