/*
 * Fills a tutorial bubble and plays its text and its label pulse as two routines. Init stores the
 * step's text, fixes the font size, splits the text into characters and starts the routines; the
 * last character typed brings up the buttons, whose press goes back to Game. The progress of both
 * routines lives in members, not in the coroutines, so OnEnable can start fresh ones that carry on
 * from the same point.
 */
#include "ui/tutorial_window.h"

#include "core/game.h"
#include "platform/engine.h"
#include "platform/scene/scene.h"
#include "platform/widgets/button.h"
#include "platform/widgets/text.h"
#include "services/game_manager.h"

namespace vx {

namespace {

constexpr double kTypingStep = 0.01;  // seconds per character: at most one per frame
constexpr double kPulseStep = 0.01;
constexpr float kPulseAlphaStep = 0.01f;
constexpr float kPulseLowestAlpha = 0.5f;

// The characters of UTF-8 text, each as its byte sequence, so that typing never splits one.
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The high bits of the lead byte give the length: 0xC3 shifted right by 5 is 0x6, so two
    // bytes. A byte that starts no sequence counts as one, so the loop still advances.
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 1;
    // A sequence cut off by the end of the text takes the bytes that are left, and i lands exactly
    // on text.size().
    if (i + length > text.size()) length = text.size() - i;
    out.push_back(text.substr(i, length));
    i += length;
  }
  return out;
}

ui::Text* FirstTextBelow(ObjectRef object) { return object.GetComponentInChildren<ui::Text>(true); }

}  // namespace

void TutorialWindow::Awake() {
  // The listeners hold the object's handle and look the window up at the click, so a click does
  // nothing once the component is gone.
  const ObjectRef self = GetGameObject();
  for (ui::Button* button : {smallBtn, bigBtn})
    if (button)
      button->AddClickListener([self] {
        if (auto* window = self.GetComponent<TutorialWindow>()) window->ContinuePressed();
      });
}

void TutorialWindow::OnEnable() {
  // A clone may be enabled before Init has given it a text, when there is nothing to resume.
  if (filled_) StartRoutines();
}

// Passes on the references to scene parts, so that a clone works on its own portraits, texts and
// buttons; the other fields are plain values.
void TutorialWindow::RemapReferences(const CloneMap& map) {
  for (ObjectRef& portrait : profObjs) map.Remap(portrait);
  map.Remap(txt);
  map.Remap(btnTxt);
  map.Remap(smallBtn);
  map.Remap(bigBtn);
}

void TutorialWindow::Init(const std::string& _story, bool _withButton, int prof, bool _withBigButton) {
  story = _story;
  withButton = _withButton;
  withBigButton = _withBigButton;
  txt = FirstTextBelow(GetGameObject());
  if (smallBtn) {
    smallBtn->GetGameObject().SetActive(false);
    btnTxt = FirstTextBelow(smallBtn->GetGameObject());
    if (btnTxt) {
      // The label's own colour is kept because the pulse rewrites the whole colour and means to
      // change just its alpha.
      pulseColor_ = btnTxt->color;
      btnTxt->text = GameManager::inst->GetText("tutorial_tap");
    }
    pulseAlpha_ = 1;
    pulseDirection_ = 1;
  }
  if (bigBtn) bigBtn->GetGameObject().SetActive(false);
  if (!profObjs.empty()) {
    for (ObjectRef portrait : profObjs) portrait.SetActive(false);
    profObjs[prof >= 0 && prof < int(profObjs.size()) ? prof : 0].SetActive(true);
  }
  // The size that fits the whole story, measured once, so the text does not grow as it types.
  if (txt) {
    txt->autoSize = true;
    txt->text = story;
    txt->ForceLayout();
    const float size = txt->ResolvedFontSize();
    txt->autoSize = false;
    txt->text.clear();
    txt->fontSize = size;
  }
  charStory = Characters(story);
  typed_ = 0;
  filled_ = true;
  StartRoutines();
}

void TutorialWindow::ContinuePressed() {
  if (GameManager::inst && GameManager::inst->game) GameManager::inst->game->ContinueTutorial(id);
}

void TutorialWindow::StartRoutines() {
  RoutineScheduler& routines = GetEngine().Routines();
  // Stopping first keeps a second Init or a re-enable from leaving two typists at work, which
  // would add characters at twice the pace. A text already complete starts no typing.
  routines.Stop(typing_);
  routines.Stop(pulse_);
  if (typed_ < charStory.size()) typing_ = routines.Start(*this, Typing());
  if (btnTxt) pulse_ = routines.Start(*this, LabelPulse());
}

Routine TutorialWindow::Typing() {
  while (typed_ < charStory.size()) {
    if (txt) txt->text += charStory[typed_];
    // Counted before the wait: a bubble hidden during the pause goes on with the next character
    // instead of repeating this one.
    if (++typed_ == charStory.size()) ShowButtons();
    co_await WaitSeconds{kTypingStep};
  }
}

Routine TutorialWindow::LabelPulse() {
  while (true) {
    if (btnTxt) btnTxt->color = {pulseColor_.r, pulseColor_.g, pulseColor_.b, pulseAlpha_};
    // Begins at alpha 1 moving up, so the first step overshoots to 1.01, is put back to 1 and
    // turns downward. At the low end the same clamp turns it up from 0.5.
    pulseAlpha_ += pulseDirection_ * kPulseAlphaStep;
    if (pulseAlpha_ > 1) {
      pulseDirection_ = -1;
      pulseAlpha_ = 1;
    } else if (pulseAlpha_ < kPulseLowestAlpha) {
      pulseDirection_ = 1;
      pulseAlpha_ = kPulseLowestAlpha;
    }
    co_await WaitSeconds{kPulseStep};
  }
}

void TutorialWindow::ShowButtons() {
  if (smallBtn && withButton) smallBtn->GetGameObject().SetActive(true);
  if (bigBtn && withBigButton) bigBtn->GetGameObject().SetActive(true);
}

}  // namespace vx
