// Console: scripted play on a headless game session, one command per line and one line of JSON
// per answer, for scripts, bug reports and balance checks. It owns the current GameSession, made
// by the factory it is given, and the table of commands; it relies on the session for frames,
// touches and pictures, and on the field registry and the call table for state by name.
// A bad line never stops it: the answer is an error naming the command, and a malformed argument
// changes nothing. A line that is not text (not UTF-8, or holding a NUL byte) or is longer than
// 64 KiB is answered with an error and not run.
//
// Commands (words separated by blanks; '.' decimals always; '#' starts a comment line):
//   seed N                  rebuild the game from scratch with seed N (a new session: all state,
//                           frames and queued touches are gone)
//   step N                  run N frames of 1/60 s (at most an hour of play: 216000)
//   wait S                  run round(S * 60) frames (the same bound)
//   tap R C                 a finger taps the mutant of slot (R, C); runs the 2 frames it takes
//   drag R1 C1 R2 C2        a finger drags from slot (R1, C1) to slot (R2, C2) in 8 moves; runs
//                           the 10 frames it takes (press, 8 moves, release)
//   touch PHASE X Y [ID]    one raw touch at screen pixel (X, Y) (origin bottom-left) with phase
//                           began, moved, stationary, ended or canceled; runs 1 frame
//   set NAME VALUE          a plain field of Game by its name (see game_fields.h for the forms)
//   set-slot R C STAT       a slot's content: its mutant goes back to the pool, and for STAT >= 1
//                           a mutant of that level stands there at once; -1 marks a dropped item
//                           (without its object), 0 empties the slot
//   set-upgrade ID LEVEL    an upgrade's level (nothing else changes: `call ApplyUpdate ID`)
//   call NAME ARGS...       a Game operation by name (game_calls.h)
//   upgrade ID              an upgrade's level, value, next value and next price
//   format N                the compact text of N in the session's culture
//   lang NAME               rebuild the game from scratch on a device in NAME: a language
//                           ("English", "German", ...) with its own number conventions, or a
//                           POSIX locale ("de_DE.UTF-8", "C") giving both (the seed stays)
//   locale LOCALE           rebuild the game from scratch with the device's number locale
//                           LOCALE and the language kept ("C" under German: a point)
//   boss                    start the boss fight as the fight button would
//   fire ABILITY            the game's FireBoss: simple, skill1, skill2, boss or doStuns
//   ui                      the visible HUD texts by object name, the windows and HUD groups shown
//   press NAME              click the button on the HUD object NAME (it must be shown and
//                           interactable), the presentation panels' too, or the tutorial bubble's
//                           tutorialSmallBtn or tutorialBigBtn; runs 1 frame. A command after
//                           which the game asks to be restarted (saveTransferImport pressed)
//                           reopens it, and its answer says "restarted": true
//   bestiary                what the presentations show: "bestiary", "newMutant" or "none", the
//                           kind and level shown (or where the bestiary opens next), the name,
//                           whether the creature is a silhouette, which arrows can be pressed,
//                           and whether the bestiary button carries its badge
//   take R C                a finger taps the item lying on slot (R, C); runs the 2 frames it takes
//   buy ID                  buy the next level of upgrade ID as its window's buy button would (it
//                           must be affordable and unlocked)
//   open-chest ID           open a stored chest (chest1, chest2, chest3) as the chests window's
//                           button would, and tap it three times; the reward window stays open
//   bonus                   take the bonus as the HUD's bonus button would (when it is ready)
//   advert complete|fail    what the next rewarded advert of the fake provider does (it is made
//                           ready)
//   adverts none|house|fake the game restarts with that advert provider (house: a full-screen card
//                           whose close button, HouseAdvertClose, `press` finds)
//   age N                   answers the age gate as a player would: the slider at N / 100, then OK
//   consent yes|no          answers the consent form with its Yes or No button
//   endpoint URL            the game restarts with the consent-location service at URL and waits
//                           (in real time, bounded) for its answer
//   achievements            what the games service holds (progress and step counts), and its
//                           achievements screen: open or not, the title, each row's title,
//                           description, state text, bar and whether it shows in the list, and the
//                           scroll offset; `press AchievementsClose` closes it
//   sounds                  the voices the mixer started since the last `sounds` (name, output
//                           frame at 48 kHz, loudest volume), and the music playing now ("" for none)
//   audio PATH SECONDS      a WAV file of the mixed output of the next SECONDS, written (with its
//                           levels in that command's answer) once the commands after it have run
//                           that long; at the end of the script, with what there is
//   events                  the analytics events and achievement reports since the last `events`
//                           (the record keeps the last 4096 events; eventsDropped counts missed ones)
//   tutorial                the tutorial's step, its bubble (text typed so far, buttons shown and
//                           where), the bubble in the upgrades window, the HUD hands shown (where
//                           each fingertip is and the button under it), the field hand and the
//                           boss fight's hands over stunned mutants (slots and screen pixels)
//   hand                    where the field hand points: its two slots and their screen pixels
//   dump                    the seed, the frame, the enemy (name, hit points, boss countdown) and
//                           every field of Game by name (the slots' stat rows, upgrade levels)
//   export                  a save code of the current progress (saved first), also written as
//                           vexlorn-save-code.txt in the data folder
//   import CODE             checks a save code as the import window does: what it holds, or why
//                           it is refused (nothing changes either way)
//   import confirm          imports the code checked last (the old save is kept as a backup) and
//                           reopens the game from it
//   screenshot PATH         a PNG of the current frame from the software rasteriser
//   comfort [NAME on|off]   the comfort options (reduceMotion, reduceFlashing, largerText,
//                           colourCues); with NAME, switches that one first (kept in
//                           comfort-settings.json, applied at once)
//   help                    the commands and the callable operations
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/session/game_session.h"
#include "platform/device.h"
#include "platform/local_games_service.h"
#include "platform/log.h"
#include "platform/storage/files.h"

namespace vx::app {

class CommandLine;

// Makes a fresh session from options the console fills in (seed, device language and number
// locale, the data
// folder's files, the games service, the device clock); may throw std::exception when the game
// cannot boot.
using SessionFactory = std::function<std::unique_ptr<GameSession>(const SessionOptions& options)>;

// What the console's device says about its language and the conventions of its numbers.
struct DeviceLocale {
  std::string language = "English";
  std::string numberLocale;  // empty: the invariant conventions
};

class Console {
 public:
  // Boots the first session on files (the data folder; null: a folder in memory that lives as
  // long as the console); throws what the factory throws. With askAge a game that asks the
  // start-up questions waits for `age` and `consent`; without, each session answers them for a
  // player of 30 who consents.
  Console(SessionFactory factory, std::uint64_t seed, std::unique_ptr<FileStorage> files = nullptr,
          bool askAge = false);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // The answer to one line: {"cmd": ..., ...}, or {"cmd": ..., "error": ...} for a line that
  // could not run. Nothing for a blank line or a comment.
  std::optional<nlohmann::ordered_json> Execute(std::string_view line);
  // Executes every line of in and writes each answer on a line of its own to out, flushed so
  // a pipe sees it at once. Returns the number of answers that were errors.
  int Run(std::istream& in, std::ostream& out);

  // The current session; null only when a `seed` could not rebuild the game.
  GameSession* Session() { return session_.get(); }

 private:
  using Json = nlohmann::ordered_json;
  struct Command {
    std::string_view name;
    std::string_view arguments;  // as a script writes them
    bool needsSession;
    Json (Console::*run)(const CommandLine&);
  };
  static const Command kCommands[];
  static const Command* FindCommand(std::string_view name);

  Json Seed(const CommandLine& line);
  // The device's language and number locale (console_locale.cpp).
  Json Lang(const CommandLine& line);
  Json Locale(const CommandLine& line);
  Json LocaleAnswer();
  Json Step(const CommandLine& line);
  Json Wait(const CommandLine& line);
  Json Tap(const CommandLine& line);
  Json Drag(const CommandLine& line);
  Json Touch(const CommandLine& line);
  Json Set(const CommandLine& line);
  Json SetSlot(const CommandLine& line);
  Json SetUpgrade(const CommandLine& line);
  Json Call(const CommandLine& line);
  Json Upgrade(const CommandLine& line);
  Json Format(const CommandLine& line);
  Json Boss(const CommandLine& line);
  Json Fire(const CommandLine& line);
  Json UiView(const CommandLine& line);
  Json Press(const CommandLine& line);
  // What the bestiary or the new-mutant panel shows (console_bestiary.cpp).
  Json Bestiary(const CommandLine& line);
  Json Take(const CommandLine& line);
  Json Buy(const CommandLine& line);
  Json OpenChest(const CommandLine& line);
  Json Bonus(const CommandLine& line);
  Json Advert(const CommandLine& line);
  Json Achievements(const CommandLine& line);
  // Listening (console_audio.cpp).
  Json Sounds(const CommandLine& line);
  Json Audio(const CommandLine& line);
  // The settings window and the comfort options (console_settings.cpp).
  Json Settings(const CommandLine& line);
  Json Comfort(const CommandLine& line);
  Json Events(const CommandLine& line);
  Json Dump(const CommandLine& line);
  // The tutorial's screen (console_tutorial.cpp).
  Json Tutorial(const CommandLine& line);
  Json Hand(const CommandLine& line);
  // Saving, the application's life and the data folder (console_persistence.cpp).
  Json Save(const CommandLine& line);
  Json Load(const CommandLine& line);
  Json Restart(const CommandLine& line);
  Json Clock(const CommandLine& line);
  Json Focus(const CommandLine& line);
  Json Pause(const CommandLine& line);
  Json Resume(const CommandLine& line);
  Json SaveFile(const CommandLine& line);
  Json Cloud(const CommandLine& line);
  // Save codes: export, and import through the save transfer window (console_transfer.cpp).
  Json Export(const CommandLine& line);
  Json Import(const CommandLine& line);
  Json Screenshot(const CommandLine& line);
  // The analytics provider as the game sees it (console_analytics.cpp).
  Json Analytics(const CommandLine& line);
  Json Remote(const CommandLine& line);
  // The start-up questions and the services behind them (console_consent.cpp).
  Json Age(const CommandLine& line);
  Json Consent(const CommandLine& line);
  Json Endpoint(const CommandLine& line);
  Json Adverts(const CommandLine& line);
  Json Help(const CommandLine& line);

  // Writes the recording that `audio` started once it is long enough (or the script has ended),
  // reporting it in answer; drops it when its session is gone.
  void FinishAudio(Json& answer, bool scriptEnded);
  // Runs frames until every queued touch has been read; returns how many ran.
  int StepQueuedTouches();
  // Replaces the session with a new one of this seed and device locale; on failure rebuilds the
  // previous one (or none) and throws naming what failed.
  void Rebuild(std::uint64_t seed, const DeviceLocale& locale);
  // A new session of this seed and device locale on the console's files, games service, clock,
  // advert provider and location service.
  std::unique_ptr<GameSession> MakeSession(std::uint64_t seed, const DeviceLocale& locale);
  // The player closes the game (it hears that it quits) and opens it again: a new session on the
  // same data folder and device clock.
  void Reopen();
  // Reopens the game when it asked to be restarted (an imported save), as the desktop program
  // does after that frame, and says so in answer.
  void ReopenWhenAsked(Json& answer);
  long Frame();
  Game& GetGame() { return session_->GetGame(); }

  SessionFactory factory_;
  // The data folder and the games service keeping the cloud copy in it: both outlive sessions,
  // as a device's files outlive the game that closes.
  std::unique_ptr<FileStorage> files_;
  Log servicesLog_;
  LocalGamesService games_;
  // The device clock carried into the next session by `restart` (none: the headless default).
  std::optional<LocalDateTime> clock_;
  std::uint64_t seed_;
  DeviceLocale locale_;
  bool askAge_;
  AdvertProvider adverts_ = AdvertProvider::Fake;
  std::optional<std::string> endpoint_;  // unset: the settings' address
  // Analytics events already answered by `events`, and the achievement progress and step counts
  // it last saw (the games service outlives sessions, so these are kept across rebuilds).
  std::size_t eventsSeen_ = 0;
  std::map<std::string, double> progressSeen_;
  std::map<std::string, int> stepsSeen_;
  std::unique_ptr<GameSession> session_;
  // Counts the sessions built: a new session may take the old one's address, so sessions are told
  // apart by number.
  std::uint64_t sessionNumber_ = 0;
  // The recording `audio` started: where it goes, how many output frames, and in which session.
  struct PendingAudio {
    std::string path;
    std::int64_t frames = 0;
    std::uint64_t session = 0;
  };
  std::optional<PendingAudio> audio_;
};

}  // namespace vx::app
