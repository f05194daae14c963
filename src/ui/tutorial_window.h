// TutorialWindow: a speech bubble of the tutorial: the field bubble that Game::AddTutorial clones
// for a step, and the bubble inside the upgrades window. Init fills it: one portrait shown, the
// step's text typed out one character per 0.01 s of scaled time in the size that fits the whole
// text, and, once the text is complete, the small and the big continue button when asked for; the
// small button's label pulses. Both buttons call ContinuePressed, which hands the step's id back to
// Game::ContinueTutorial. The typing and the pulse are timed routines of the bubble: hiding the
// bubble stops them (a presentation hides it), showing it again resumes them where they were, so a
// bubble shown again always finishes its text and shows its buttons. Owns its typing state only;
// relies on GameManager::inst for the texts and the game.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/routine/routine.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object_ref.h"

namespace vx {

namespace ui {
class Button;
class Text;
}  // namespace ui

class TutorialWindow : public BehaviourOf<TutorialWindow> {
 public:
  std::string id;                   // the step this bubble belongs to
  std::vector<ObjectRef> profObjs;  // the portraits; Init shows one
  std::string story;
  std::vector<std::string> charStory;  // story split into characters (UTF-8 sequences)
  ui::Text* txt = nullptr;             // the bubble's first text below it, found by Init
  ui::Text* btnTxt = nullptr;          // the small button's label, found by Init
  bool withButton = false, withBigButton = false;
  ui::Button* smallBtn = nullptr;  // optional
  ui::Button* bigBtn = nullptr;    // optional

  // Wires both buttons of this bubble to ContinuePressed.
  void Awake() override;
  // Resumes the typing and the label pulse of a bubble shown again.
  void OnEnable() override;
  void RemapReferences(const CloneMap& map) override;

  // Fills the bubble and starts typing; prof outside the portraits shows portrait 0. The bubble
  // must be shown (its routines start at once).
  void Init(const std::string& _story, bool _withButton, int prof, bool _withBigButton);
  // What both buttons do: Game::ContinueTutorial(id).
  void ContinuePressed();

 private:
  void StartRoutines();
  Routine Typing();
  Routine LabelPulse();
  void ShowButtons();

  bool filled_ = false;
  std::size_t typed_ = 0;
  // The label pulse: the label's colour when it started, the alpha and its direction.
  Color pulseColor_;
  float pulseAlpha_ = 1, pulseDirection_ = 1;
  RoutineHandle typing_, pulse_;
};

}  // namespace vx
