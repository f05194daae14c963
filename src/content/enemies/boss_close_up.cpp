#include "content/enemies/boss_close_up.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <future>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include "content/enemies/enemy_art.h"
#include "content/enemies/enemy_frames.h"
#include "content/kit/atlas_builder.h"
#include "core/char_controller.h"
#include "core/game.h"
#include "platform/anim/clip_player.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/parallel.h"
#include "platform/render/sprite_renderer.h"

namespace vx {

namespace {

using content::BossEntry;
using content::EnemySheet;

// The close-up's sprites keep their names from one boss to the next, so that the sprite store
// replaces them in place.
constexpr const char* kPrefix = "BossCloseUp";
constexpr int kPageSize = 2048;

const BossEntry* BossNamed(const EnemySheet& sheet, const std::string& creature) {
  const auto it = std::find_if(sheet.bosses.begin(), sheet.bosses.end(),
                               [&](const BossEntry& b) { return b.creature.name == creature; });
  return it == sheet.bosses.end() ? nullptr : &*it;
}

// Every drawn frame of the creature at the frame's pixels, the frames side by side on threads.
content::PackedAtlas DrawCloseUp(std::shared_ptr<const EnemySheet> sheet, content::EnemyEntry creature,
                                 content::CreatureFrame frame) {
  std::vector<std::tuple<content::Pose, int, content::CreaturePose>> frames;
  content::ForEachDrawnFrame(*sheet, [&](content::Pose pose, int f, const content::CreaturePose& body) {
    frames.emplace_back(pose, f, body);
  });
  std::vector<std::future<Image>> pictures;
  for (const auto& [pose, f, body] : frames)
    pictures.push_back(StartParallel([&, body = body] { return content::DrawEnemyFrame(creature.look, body, frame); }));
  content::AtlasBuilder atlas(kPageSize);
  for (std::size_t i = 0; i < frames.size(); ++i)
    atlas.Add(content::CreatureFrameName(kPrefix, std::get<0>(frames[i]), std::get<1>(frames[i])), pictures[i].get(),
              {frame.spriteSize, frame.spriteSize}, frame.pivot);
  return atlas.Pack();
}

const Sprite* StandingFrame(const AnimationClip& clip) {
  const ClipSequence* stay = clip.Find("stay");
  if (!stay) stay = clip.sequences.empty() ? nullptr : &clip.sequences.front();
  return stay && !stay->frames.empty() ? stay->frames.front() : nullptr;
}

}  // namespace

struct BossCloseUp::State {
  // The drawing in flight, and one finished but not installed yet.
  std::future<content::PackedAtlas> drawing;
  std::string drawingFor;
  int drawingPixels = 0;
  std::optional<content::PackedAtlas> finished;
  std::string finishedFor;
  int finishedPixels = 0;
  std::set<std::string> failed;  // bosses whose drawing failed: not tried again
  // The close-up installed.
  std::string showing;
  int pixels = 0;
  std::vector<TextureId> pages;
  std::shared_ptr<const AnimationClip> clip;
  // The boss last fought: its object, its creature, the level when its fight began, its roster picture.
  ObjectRef lastBoss;
  std::string lastName;
  std::int32_t lastLevel = 0;
  const Sprite* lastPicture = nullptr;
};

int CloseUpPixels(const content::CreatureFrame& frame, int screenHeight, float fieldScale) {
  const float scale = fieldScale > 0 ? fieldScale : 1;
  const float shown = frame.spriteSize * Game::kBossScale * scale;  // world units
  const float pixelsPerUnit = float(std::max(screenHeight, 0)) / (2 * Game::kIntroCameraSize);
  const int wanted = int(std::ceil(shown * pixelsPerUnit));
  return std::clamp(wanted, frame.cellPixels, std::max(frame.cellPixels, kMaxCloseUpPixels));
}

const std::string& BossCloseUp::Showing() const {
  static const std::string kNone;
  return state_ ? state_->showing : kNone;
}

int BossCloseUp::Pixels() const { return state_ ? state_->pixels : 0; }

const Sprite* BossCloseUp::Portrait(std::int32_t level) const {
  if (!state_ || state_->lastName.empty() || level != state_->lastLevel) return nullptr;
  if (state_->showing == state_->lastName && state_->clip)
    if (const Sprite* sharp = StandingFrame(*state_->clip)) return sharp;
  return state_->lastPicture;
}

void BossCloseUp::Update() {
  Game* game = GetGameObject().GetComponent<Game>();
  if (!game || !sheet) return;
  if (!state_) state_ = std::make_shared<State>();
  State& st = *state_;

  // The boss being fought (its object lives from the fight's start until it is gone).
  ClipPlayer* player = nullptr;
  const BossEntry* live = nullptr;
  if (game->isBoss)
    if (auto* cc = game->enemyInst.GetComponent<CharController>(); cc && cc->animClip && cc->animClip->clip) {
      player = cc->animClip;
      live = BossNamed(*sheet, player->clip->name);
    }
  if (live && game->enemyInst != st.lastBoss) {
    st.lastBoss = game->enemyInst;
    st.lastName = live->creature.name;
    st.lastLevel = game->currectEnemyLevel;
    st.lastPicture = StandingFrame(*player->clip);
  }

  // The boss to have sharp: the one fought, else the one offered.
  const BossEntry* wanted = live;
  const int level = game->currectEnemyLevel;
  if (!game->isBoss && game->forceShowBossFightBtn && level >= 1 && level <= int(sheet->bosses.size()))
    wanted = &sheet->bosses[std::size_t(level - 1)];
  const int pixels = CloseUpPixels(sheet->bossFrame, GetEngine().ScreenHeight(), game->savedScale);

  TakeFinishedDrawing();
  if (st.finished && wanted && st.finishedFor != wanted->creature.name) st.finished.reset();
  // While a fight runs only its own boss may be installed; after it (the boss gone, the victory
  // window open) nothing is, as the window shows the close-up.
  const bool mayInstall = !game->isBoss || (live && st.finished && st.finishedFor == live->creature.name);
  if (st.finished && mayInstall) Install(GetEngine());

  if (wanted && pixels > sheet->bossFrame.cellPixels && !st.drawing.valid() && !st.finished &&
      !st.failed.count(wanted->creature.name) && (wanted->creature.name != st.showing || pixels > st.pixels)) {
    content::CreatureFrame frame = sheet->bossFrame;
    frame.cellPixels = pixels;
    st.drawingFor = wanted->creature.name;
    st.drawingPixels = pixels;
    st.drawing = StartParallel(
        [sheet = sheet, creature = wanted->creature, frame] { return DrawCloseUp(sheet, creature, frame); });
  }

  if (live && player && st.showing == live->creature.name && player->clip != st.clip) player->clip = st.clip;
}

void BossCloseUp::TakeFinishedDrawing() {
  State& st = *state_;
  // Where no thread can draw it (the browser build), a deferred drawing runs here, once, when the
  // boss is offered: a pause before the fight rather than a blurred boss in it.
  if (!st.drawing.valid() || st.drawing.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return;
  try {
    st.finished = st.drawing.get();
    st.finishedFor = st.drawingFor;
    st.finishedPixels = st.drawingPixels;
  } catch (const std::exception& e) {
    // The boss keeps its roster frames; the fight goes on.
    GetEngine().GetLog().Warning("boss close-up of " + st.drawingFor + " could not be drawn (" + e.what() +
                                 "); it keeps its roster pictures");
    st.failed.insert(st.drawingFor);
  }
}

void BossCloseUp::Install(Engine& engine) {
  State& st = *state_;
  for (TextureId page : st.pages) engine.Textures().Release(page);
  st.pages.clear();
  const auto sprites = content::InstallAtlas(*st.finished, engine.Textures(), engine.Sprites(), kPrefix);
  for (const auto& [name, sprite] : sprites)
    if (std::find(st.pages.begin(), st.pages.end(), sprite->texture) == st.pages.end())
      st.pages.push_back(sprite->texture);
  st.clip = content::CreatureClip(*sheet, st.finishedFor, [&](content::Pose pose, int f) {
    return sprites.at(content::CreatureFrameName(kPrefix, pose, f));
  });
  st.showing = st.finishedFor;
  st.pixels = st.finishedPixels;
  st.finished.reset();
}

const Sprite* BossPortrait(const Game& game, std::int32_t level) {
  if (const auto* closeUp = game.GetGameObject().GetComponent<BossCloseUp>())
    if (const Sprite* portrait = closeUp->Portrait(level)) return portrait;
  if (level < 1 || level > std::int32_t(game.enemies.size())) return nullptr;
  const auto* player = game.enemies[std::size_t(level - 1)].boss.GetComponent<ClipPlayer>();
  return player && player->clip ? StandingFrame(*player->clip) : nullptr;
}

}  // namespace vx
