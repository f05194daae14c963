// AchievementsScreen: the achievements screen of the local games service, a full-screen card on a
// canvas of its own above everything, taking every touch: a title, one row per achievement (its
// title, a short description, a progress bar and a state text) in a scroll view cut to its
// viewport, and a close button that hides the card. Each Show builds the card anew from the rows
// it is given (the words and the progress may have changed since the last); the card is kept
// across scene loads. Owns only its handles to the card, which belongs to the engine's scene:
// Attach it to an engine before Show, and Detach it before that engine goes.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/scene/object_ref.h"

namespace vx {

class Engine;

namespace ui {
class Button;
class Image;
class ScrollView;
class Text;
}  // namespace ui

// One achievement as the screen lists it.
struct AchievementRow {
  enum class State { Unlocked, InProgress, Locked };
  std::string title = {}, description = {};
  State state = State::Locked;
  float progress = 0;          // the bar's share, 0..1
  std::string stateText = {};  // "Unlocked", "12 / 20", "Locked" in the player's words
};

class AchievementsScreen {
 public:
  // The card's pictures, by name in the engine's sprite store; a name it lacks draws plain shapes.
  struct Look {
    std::string panel, row, circle, ring, diamond, lockBody, track, fill;
  };
  // The widgets of one row, as a player sees them.
  struct RowView {
    ObjectRef row;
    ui::Text* title = nullptr;
    ui::Text* description = nullptr;
    ui::Text* state = nullptr;
    ui::Image* fill = nullptr;  // the bar's filled part
  };

  void Attach(Engine& engine) { engine_ = &engine; }
  // Forgets the engine and the card, which goes with the engine's scene.
  void Detach();
  bool Attached() const { return engine_ != nullptr; }
  // For the next card shown.
  void SetLook(Look look) { look_ = std::move(look); }

  // Builds the card with this title and these rows, in order, and shows it. Needs an engine.
  void Show(const std::string& title, const std::vector<AchievementRow>& rows);
  void Close();
  bool Shown() const;

  // The card's parts while it is shown; null (empty) otherwise.
  ui::Button* CloseButton() const;
  ui::ScrollView* Scroll() const;
  const ui::Text* Title() const;
  const std::vector<RowView>& Rows() const { return rows_; }

 private:
  void Build(const std::string& title, const std::vector<AchievementRow>& rows);
  // The panel with its title and the rule under it.
  ObjectRef BuildPanel(ObjectRef card, const std::string& title);
  void BuildRow(ObjectRef list, int index, const AchievementRow& row);
  void BuildIcon(ObjectRef row, AchievementRow::State state);

  Engine* engine_ = nullptr;
  Look look_;
  ObjectRef card_;
  ui::Text* title_ = nullptr;
  ui::ScrollView* scroll_ = nullptr;
  ui::Button* closeButton_ = nullptr;
  std::vector<RowView> rows_;
};

}  // namespace vx
