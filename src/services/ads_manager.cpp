// In progress: being written now.
#include "services/ads_manager.h"

namespace vx {

void AdsManager::EnableAdNetwork() {}
void AdsManager::ShowRewardedAd() {}

}  // namespace vx
