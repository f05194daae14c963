// GameSession: the game booted headless: engine, headless backend, content, the Game behaviour on
// its root object, and (unless told otherwise) its start-up sequence run to its end. Used by the console, the headless program and the
// scenario tests. One session at a time per process (the pools' single instance).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "core/game.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/font.h"

namespace vx {
class AdsService;
class AnalyticsService;
class FileStorage;
class HouseAds;
class HttpClient;
class LocalGamesService;
struct GameContent;
}

namespace vx::app {

// The advert service of a session: the headless backend's fake (told by tests and the console how
// the next advert ends), none (no advert is ever ready), or the house card (HouseAds).
enum class AdvertProvider { Fake, None, House };

// A player's answers to the start-up questions.
struct PlayerAnswers {
  int age = 30;
  bool consents = true;
};

struct SessionOptions {
  std::uint64_t seed = 1;
  int width = 540, height = 960;
  double step = HeadlessBackend::kDefaultStep;  // seconds per frame
  std::string assetsDir;  // empty: the assets of the source tree
  std::string fontPath;   // empty: no text is drawn
  std::string language = "English";  // the device language the game reads at start
  // The device's number locale ("de_DE.UTF-8", "fr"); empty: the invariant conventions.
  std::string numberLocale;
  LogSink* logSink = nullptr;  // where the engine's log goes from the start (not owned); null: stderr
  std::optional<LocalDateTime> localNow;  // the device clock at start; unset: the fake's own
  // The data folder (not owned); null: the backend's files in memory.
  FileStorage* storage = nullptr;
  // Files put in the data folder before the game starts, such as a save of an earlier run.
  std::map<std::string, std::vector<std::uint8_t>> files;
  // The games service (not owned), which may outlive the session with its files, as on a device
  // whose game closes and opens again; null: the backend's fake. A LocalGamesService shows its
  // achievements screen in the session's game while the session lasts.
  GamesService* games = nullptr;
  // Content drawn beforehand (PrepareGameContent); null: read from assetsDir and drawn, or taken
  // from the art cache in artCacheDir (empty: drawn).
  std::shared_ptr<const GameContent> content;
  std::string artCacheDir;
  // The start-up questions, answered through their windows' widgets (AnswerAge, AnswerConsent) when
  // the game asks them (a game with no age saved yet); unset: the game waits at the age gate.
  std::optional<PlayerAnswers> answers = PlayerAnswers{};
  AdvertProvider adverts = AdvertProvider::Fake;
  // The HTTP client (not owned), such as a real one for the location check; null: the backend's
  // fake, which answers only what a test tells it.
  HttpClient* http = nullptr;
  // The analytics provider (not owned), such as the one that keeps its events on the device;
  // null: the backend's recording fake.
  AnalyticsService* analytics = nullptr;
  // The consent-location service's address instead of the one in the settings.
  std::optional<std::string> locationEndpoint;
  // Runs the start-up sequence to its end (sign-in, the camera zoom, the pop-ins, the reveal)
  // before the session is handed over; false hands it over with the field built and the save
  // loaded, waiting for the games service's answer to the sign-in (at frame 0, or once the
  // start-up questions are answered), or waiting at the age gate (answers unset).
  bool settle = true;
};

class GameSession {
 public:
  // Throws std::runtime_error with a clear message when the content does not load.
  explicit GameSession(const SessionOptions& options);
  ~GameSession();

  Engine& GetEngine() { return *engine_; }
  Game& GetGame() { return *game_; }
  HeadlessBackend& Backend() { return backend_; }
  // Runs frames of 1/60 s.
  void Step(int frames = 1);
  // Frames until the games service has answered the sign-in, then until the start-up's zoom,
  // pop-ins and reveal are over.
  void SettleStartUp();
  // The start-up sequence's timeline ends within this time after play begins: the camera zoom
  // takes 2.6 s, the last stored mutant pops in at 3.2 s at the latest.
  static constexpr double kStartUpSeconds = 3.2;
  static constexpr int kSignInFrames = 600;
  // Frames a player looks at the age gate at most, waiting for the location check to answer.
  static constexpr int kReadingFrames = 120;
  // Answers the age gate as a player would: reads it while the location check asks (frames run
  // until its answer, at most kReadingFrames), sets the slider to age / 100 and presses OK. "" when
  // done, else why not (the gate is not open, or OK cannot be pressed for this age).
  std::string AnswerAge(int age);
  // Answers the consent form with Yes (consents) or No. "" when done, else why not.
  std::string AnswerConsent(bool consents);
  // The advert service the game talks to.
  AdsService& Ads();
  // The house advert service, when the session has one; null otherwise.
  HouseAds* House() { return house_; }
  // The games service when it is a LocalGamesService (its achievements screen shows in this
  // session's game); null otherwise.
  LocalGamesService* LocalGames() { return localGames_; }
  // The screen pixel of a slot's standing point, where a finger touches its mutant.
  Vec2 SlotScreenPosition(Vec2Int slot);
  // Renders the current frame with the software rasteriser; false with a message on failure.
  bool Screenshot(const std::string& path, std::string* error);

 private:
  // Everything the constructor does once the engine stands.
  void Start(const SessionOptions& options);
  // Ends the engine and clears the single instances its scene held.
  void End();
  void AnswerStartUpQuestions(const PlayerAnswers& answers);

  HeadlessBackend backend_;
  std::unique_ptr<AdsService> ownAds_;  // the none or house provider; before the engine that uses it
  HouseAds* house_ = nullptr;
  LocalGamesService* localGames_ = nullptr;
  std::unique_ptr<Engine> engine_;
  std::optional<FontAtlas> font_;
  Game* game_ = nullptr;
};

}  // namespace vx::app
