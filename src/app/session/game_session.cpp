/*
 * Runs one game without a window: the constructor picks the services, builds the engine over the
 * headless backend, boots the game and, as the options ask, answers its start-up questions and
 * steps it until play begins. Time moves only through Step, so waiting for a service means running
 * frames up to a limit. The game's managers are reached through process-wide instance pointers,
 * which End clears so that another session can follow. The answering methods work the real widgets
 * and report a refusal as text, which start-up turns into an exception.
 */
#include "app/session/game_session.h"

#include <stdexcept>

#include "app/session/game_boot.h"
#include "backends/headless/software_rasterizer.h"
#include "content/game_content.h"
#include "platform/house_ads.h"
#include "platform/local_games_service.h"
#include "platform/none_services.h"
#include "platform/scene/camera.h"
#include "platform/widgets/button.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/text.h"
#include "pool/pool_manager.h"
#include "services/ads_manager.h"
#include "services/game_manager.h"
#include "ui/age_gate.h"
#include "ui/consent_form.h"
#include "ui/ui.h"

namespace vx::app {

namespace {

// Null stands for the backend's own fake: SessionServices falls back to it when it gets no advert
// service.
std::unique_ptr<AdsService> OwnAds(AdvertProvider provider) {
  switch (provider) {
    case AdvertProvider::Fake:
      return nullptr;
    case AdvertProvider::None:
      return std::make_unique<NoAds>();
    case AdvertProvider::House:
      return std::make_unique<HouseAds>();
  }
  return nullptr;
}

// Input, audio, device, notifications and review stay the backend's whatever the options say, so
// Start can set the language and clock through backend_.device and the engine sees them.
Services SessionServices(HeadlessBackend& backend, AdsService* ads, const SessionOptions& options) {
  const Services own = backend.GetServices();
  return Services{own.input,
                  own.audio,
                  own.device,
                  options.http ? *options.http : own.http,
                  ads ? *ads : own.ads,
                  options.analytics ? *options.analytics : own.analytics,
                  options.games ? *options.games : own.games,
                  own.notifications,
                  own.review,
                  options.storage ? *options.storage : own.files};
}

}  // namespace

// The members are built in the order the header declares them: the engine takes services from
// backend_ and ownAds_, so both must come first. The static_cast holds because OwnAds makes a
// HouseAds for exactly that provider.
GameSession::GameSession(const SessionOptions& options)
    : backend_(options.step),
      ownAds_(OwnAds(options.adverts)),
      house_(options.adverts == AdvertProvider::House ? static_cast<HouseAds*>(ownAds_.get()) : nullptr),
      localGames_(dynamic_cast<LocalGamesService*>(options.games)),
      engine_(std::make_unique<Engine>(SessionServices(backend_, ownAds_.get(), options),
                                       EngineConfig{options.seed, options.width, options.height})) {
  try {
    Start(options);
  } catch (...) {
    // No destructor runs for a session that did not finish its construction: end it here, so that
    // the next session finds no single instance of this one's.
    End();
    throw;
  }
}

void GameSession::Start(const SessionOptions& options) {
  if (house_) house_->Attach(*engine_);
  engine_->GetLog().SetSink(options.logSink);
  if (!options.fontPath.empty()) {
    std::string error;
    // Reading and baking share one error text, so the warning below tells why whichever of them
    // failed; the session goes on without a font.
    if (auto bytes = FontAtlas::ReadFile(options.fontPath, &error)) font_ = FontAtlas::Bake(*bytes, 48, engine_->Textures(), &error);
    if (font_) engine_->SetFont(&*font_);
    else engine_->GetLog().Warning("no text will be drawn: " + error);
  }
  // Language and number locale must be set before BootGame, which reads both once to choose the
  // texts and the number format.
  backend_.device.SetLanguage(options.language);
  backend_.device.SetNumberLocale(options.numberLocale);
  if (options.localNow) backend_.device.SetNow(*options.localNow);
  // Written through the engine's services, so with options.storage set these files land in the
  // caller's storage and stay there after the session.
  for (const auto& [name, bytes] : options.files) engine_->GetServices().files.WriteAtomic(name, bytes);
  const std::string assetsDir = options.assetsDir.empty() ? std::string(VX_ASSETS_DIR) : options.assetsDir;
  const std::shared_ptr<const GameContent> content =
      options.content ? options.content : PrepareGameContent(assetsDir, options.artCacheDir);
  game_ = &BootGame(*engine_, assetsDir, *content, true);
  // Must follow BootGame, which fills this field from the settings file and would overwrite the
  // override.
  if (options.locationEndpoint) GameManager::inst->adsManager->locationEndpoint = *options.locationEndpoint;
  if (house_) DressHouseAdverts(*house_);
  if (localGames_) DressAchievements(*localGames_, *engine_);
  // Answers come before settling: with the questions still open, SettleStartUp returns without
  // running a frame.
  if (options.answers) AnswerStartUpQuestions(*options.answers);
  if (options.settle) SettleStartUp();
}

void GameSession::AnswerStartUpQuestions(const PlayerAnswers& answers) {
  // A closed gate is no error: a save that already holds an age skips the questions.
  if (!Ui::inst->selectAge.ActiveInHierarchy()) return;
  if (const std::string refused = AnswerAge(answers.age); !refused.empty())
    throw std::runtime_error("the session could not answer the age gate: " + refused);
  if (!Ui::inst->consentForm.ActiveInHierarchy()) return;
  if (const std::string refused = AnswerConsent(answers.consents); !refused.empty())
    throw std::runtime_error("the session could not answer the consent form: " + refused);
}

std::string GameSession::AnswerAge(int age) {
  const Ui* ui = Ui::inst;
  const auto* gate = ui ? ui->selectAge.GetComponent<AgeGateMenuExample>() : nullptr;
  if (!gate || !ui->selectAge.ActiveInHierarchy()) return "the age gate is not open";
  if (!gate->ageSlider || !gate->okButton) return "the age gate has no slider or OK button";
  // The player reads the window first, while the location check asks.
  const AdsManager& ads = *GameManager::inst->adsManager;
  for (int frame = 0; frame < kReadingFrames && !ads.locationRecieved; ++frame) Step();
  // The slider runs over a fraction of 100 years: age 30 sets 0.3. It is set before OK is tested,
  // since the age decides whether OK can be pressed.
  gate->ageSlider->SetValue(float(age) / 100.0f);
  if (!gate->okButton->AcceptsTouches())
    return "OK cannot be pressed: the age gate shows \"" + (gate->currentYearText ? gate->currentYearText->text : "") +
           "\"";
  gate->okButton->Click();
  return "";
}

std::string GameSession::AnswerConsent(bool consents) {
  const Ui* ui = Ui::inst;
  const auto* form = ui ? ui->consentForm.GetComponent<ConsentFormMenuExample>() : nullptr;
  if (!form || !ui->consentForm.ActiveInHierarchy()) return "the consent form is not open";
  const ui::Button* button = consents ? form->yesButton : form->noButton;
  if (!button || !button->AcceptsTouches())
    return std::string("the consent form's ") + (consents ? "Yes" : "No") + " button cannot be pressed";
  button->Click();
  return "";
}

AdsService& GameSession::Ads() { return engine_->GetServices().ads; }

void GameSession::SettleStartUp() {
  // A game waiting at the start-up questions goes no further until they are answered.
  if (!game_->weContinuedCreateAlready) return;
  // The games service answers the sign-in from a later frame; a service that never answers
  // leaves the game waiting, as it would on a device.
  for (int frame = 0; frame < kSignInFrames && !game_->weCanStartTheGame; ++frame) Step();
  // Adding 0.5 rounds to the nearest frame, where a bare cast could drop one: 3.2 s at 1/60 s a
  // frame gives 192.
  if (game_->weCanStartTheGame) Step(int(kStartUpSeconds / backend_.StepSeconds() + 0.5));
}

GameSession::~GameSession() { End(); }

// Serves both the destructor and a constructor that failed halfway, so game_ may still be null
// here and is not touched.
void GameSession::End() {
  // The service lives on for the next session; its screen's card goes with this engine.
  if (localGames_) localGames_->Screen().Detach();
  // Reset by hand because font_ is declared after engine_ and would otherwise be destroyed first,
  // while the engine still had its pointer.
  engine_.reset();
  // The single instances belonged to that engine's scene, which ends without destroy hooks.
  PoolManager::Reset();
  GameManager::inst = nullptr;
  Ui::inst = nullptr;
}

void GameSession::Step(int frames) { backend_.Step(*engine_, frames); }

// The app:: prefix picks the free function; the bare name would find this member instead.
Vec2 GameSession::SlotScreenPosition(Vec2Int slot) { return app::SlotScreenPosition(*engine_, *game_, slot); }

// Draws the present state without advancing a frame; a session with no font passes null and gets a
// picture without text.
bool GameSession::Screenshot(const std::string& path, std::string* error) {
  RenderList list;
  engine_->BuildRenderList(list);
  const Image image = SoftwareRasterizer().Render(list, engine_->Textures(), font_ ? &*font_ : nullptr);
  return WritePng(image, path, error);
}

}  // namespace vx::app
