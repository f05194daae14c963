// AchievementIds: the games service's identifiers of the fifteen achievements and the game keys
// that name them ("achievementKillBoss5" -> achievement_poisonous_bulldog). The identifiers are
// service configuration, kept in a settings file (assets/settings/achievements.json) rather than
// in the code, and read once at start. Plain data; it never talks to the service.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vx {

struct AchievementIds {
  // The steps that complete achievement_master_lockpick: service configuration, like the identifiers.
  static constexpr int kChestSteps = 20;

  // One achievement of the table: its constant (which also names its texts), its identifier and
  // the steps that complete it (0 for a one-shot).
  struct Achievement {
    std::string constant;
    std::string id;
    int steps = 0;
  };

  std::string achievement_plated_bear;
  std::string achievement_fighting_terrier;
  std::string achievement_cyber_mutant;
  std::string achievement_wooden_boar;
  std::string achievement_poisonous_bulldog;
  std::string achievement_muscles_rhinoceros;
  std::string achievement_better_late_than_never;
  std::string achievement_crit_king;
  std::string achievement_333;
  std::string achievement_big_spender;
  std::string achievement_crystal_clear;
  std::string achievement_i_am_speed;
  std::string achievement_one_hit_wonder;
  std::string achievement_smite_me_oh_mighty_smiter;
  std::string achievement_master_lockpick;

  // The identifier of a game key, or "" for a key the table does not have (exact match).
  std::string ForKey(const std::string& key) const;
  // The fifteen achievements in the table's order.
  std::vector<Achievement> All() const;
  // Reads the settings text; file only names it in messages. Throws std::runtime_error naming the
  // file and the entry for text that is not JSON, a missing or unknown constant, or an identifier
  // that is not 18 letters, digits or underscores.
  static AchievementIds Parse(std::string_view jsonText, const std::string& file);
};

}  // namespace vx
