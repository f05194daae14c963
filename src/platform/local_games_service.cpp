// In progress: being written now.
#include "platform/local_games_service.h"

namespace vx {

LocalGamesService::LocalGamesService(FileStorage& files, Log& log) : files_(files), log_(log) {}
void LocalGamesService::SignIn(Done) {}
void LocalGamesService::ReportProgress(const std::string&, double, Done) {}
void LocalGamesService::Increment(const std::string&, int, Done) {}
void LocalGamesService::ShowAchievements() {}
void LocalGamesService::OpenSavedGame(const std::string&, std::function<void(bool, SavedGameMeta)>) {}
void LocalGamesService::ReadSavedGame(const std::string&, std::function<void(bool, std::vector<std::uint8_t>)>) {}
void LocalGamesService::WriteSavedGame(const std::string&, std::vector<std::uint8_t>, SavedGameMeta, Done) {}
void LocalGamesService::Load() {}
void LocalGamesService::Store() {}

}  // namespace vx
