// In progress: being written now.
#include "content/effects_content.h"

namespace vx {

struct EffectsContent {};

void LoadEffectsContent(Engine&, Game&, const std::string&) {}
std::shared_ptr<const EffectsContent> PrepareEffectsContent(const std::string&) { return std::make_shared<EffectsContent>(); }
void InstallEffectsContent(Engine&, Game&, const EffectsContent&) {}

}  // namespace vx
