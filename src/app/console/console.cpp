/*
 * Runs text commands against a live game and answers them with JSON objects. Run reads bounded
 * lines from a stream and passes each to Execute, which splits it into words, looks the first one
 * up in kCommands and calls the handler listed there; the handler's members are merged into the
 * answer after "cmd". Handlers act on the game, its UI and the queued input, and those that need
 * game time step the session themselves. Failures are thrown as exceptions, which Execute turns
 * into an "error" member. The storage, the games service and the seed, locale and clock settings
 * belong to the console, so they outlive a session when Rebuild or Reopen replaces it.
 */
#include "app/console/console.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>

#include "app/console/command_line.h"
#include "app/console/game_calls.h"
#include "app/console/hud_view.h"
#include "backends/headless/fake_services.h"
#include "core/extensions.h"
#include "core/game_fields.h"
#include "economy/drop_item.h"
#include "persistence/save_system.h"
#include "platform/house_ads.h"
#include "platform/input.h"
#include "platform/utf8.h"
#include "platform/widgets/button.h"
#include "platform/widgets/text.h"
#include "pool/pool_manager.h"
#include "services/game_manager.h"
#include "ui/chests_ui.h"
#include "ui/ui.h"
#include "ui/upgrades_ui.h"

namespace vx::app {

namespace {

using Json = nlohmann::ordered_json;

// The moves of a console drag: enough frames for the game to see a real drag, few enough to
// keep scripts quick.
constexpr int kDragSteps = 8;
// Turns the seconds of `wait` into frames: 1.5 s become 90.
constexpr double kFramesPerSecond = 60;

// A command or operation as a script writes it: "drag R1 C1 R2 C2".
std::string Usage(std::string_view name, std::string_view arguments) {
  // The separating blank is added only when there are arguments, so a command without any, such as
  // "boss", is listed without a trailing blank.
  return std::string(name) + (arguments.empty() ? "" : " ") + std::string(arguments);
}

// x comes first, the order in which Take's error message also prints a slot.
Json SlotJson(Vec2Int slot) { return Json::array({slot.x, slot.y}); }

// Matches the word against the table in any letter case. Only the word is lowered, so the names in
// the table must stay lower case or they would never match.
std::optional<TouchPhase> ParsePhase(std::string_view word) {
  struct Named {
    std::string_view name;
    TouchPhase phase;
  };
  static constexpr Named kPhases[] = {{"began", TouchPhase::Began},
                                      {"moved", TouchPhase::Moved},
                                      {"stationary", TouchPhase::Stationary},
                                      {"ended", TouchPhase::Ended},
                                      {"canceled", TouchPhase::Canceled}};
  for (const auto& named : kPhases) {
    // Equal length keeps named.name[i] within bounds below and stops a prefix such as "end" from
    // passing as "ended".
    if (word.size() != named.name.size()) continue;
    bool same = true;
    // The cast to unsigned char matters: std::tolower is undefined for a negative char, which a
    // non-ASCII byte can be.
    for (std::size_t i = 0; i < word.size(); ++i)
      same = same && std::tolower(static_cast<unsigned char>(word[i])) == named.name[i];
    if (same) return named.phase;
  }
  return std::nullopt;
}

// Returns a reference to the upgrade itself, not a copy, because SetUpgrade writes the level
// through it. An unknown id is an ArgumentError, so Execute adds the command's usage to the
// answer.
SimpleUpgrade& UpgradeArgument(Upgrades& upgrades, const CommandLine& line) {
  SimpleUpgrade* upgrade = upgrades.ReturnUpgradeById(line.Word(0));
  if (!upgrade) throw ArgumentError("no upgrade has the id '" + line.Word(0) + "'");
  return *upgrade;
}

// The flag of ReturnUpgradeFormulaById tells the two values apart: false gives "value", true gives
// "nextValue". SetUpgrade, Buy and Upgrade share this form, so a script reads the same members
// from all three.
Json UpgradeJson(const Upgrades& upgrades, const SimpleUpgrade& upgrade) {
  return Json{{"id", upgrade.id},
              {"level", upgrade.level},
              {"maxLevel", upgrade.maxLevel},
              {"value", FloatToJson(upgrades.ReturnUpgradeFormulaById(upgrade.id, false))},
              {"nextValue", FloatToJson(upgrades.ReturnUpgradeFormulaById(upgrade.id, true))},
              {"nextPrice", upgrades.ReturnCostOfNextUpgrade(upgrade.id)}};
}

// One command runs at most an hour of play, so that a mistyped count answers within seconds
// instead of running for hours; a script runs longer stretches as several commands.
constexpr int kMaxFramesPerCommand = 60 * 60 * 60;

// Takes a double so that Wait can pass its product before any narrowing. The limit is 60 * 60 * 60
// = 216000 frames: `wait 3600` just passes, while `wait 3601` gives 216060 and is refused.
int FrameCount(double frames, const std::string& what) {
  // Written as a negated range so that NaN, for which every comparison is false, is refused as
  // well.
  if (!(frames >= 0 && frames <= kMaxFramesPerCommand))
    throw ArgumentError(what + " runs 0 to " + std::to_string(kMaxFramesPerCommand) +
                        " frames (an hour of play) at a time; run longer stretches as several commands");
  // The range check above keeps this cast defined; a double too large for int would make it
  // undefined behaviour.
  return static_cast<int>(frames);
}

// Longer lines are not read whole: the console answers them with an error and skips their rest.
constexpr std::size_t kMaxLineBytes = 64 * 1024;

// Why a line is not text a command can take; "" when it is.
std::string LineProblem(std::string_view text) {
  // The offset found counts from 0 and the message counts from 1, so a bad first byte is reported
  // as byte 1. A line that has both problems reports the encoding one.
  if (const std::size_t bad = FirstInvalidUtf8(text); bad != std::string_view::npos)
    return "the line is not valid UTF-8 (byte " + std::to_string(bad + 1) + "); it was not run";
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
    return "the line holds a NUL byte (byte " + std::to_string(nul + 1) + "); it was not run";
  return {};
}

// Reads the next line of in into text (without its newline), at most kMaxLineBytes of it; the rest
// of a longer line is skipped and *tooLong set. False at the end of the input.
bool ReadLine(std::istream& in, std::string& text, bool* tooLong) {
  // Reads the stream buffer directly, byte by byte, so that memory stays bounded however long the
  // line is; std::getline would store all of it first.
  text.clear();
  *tooLong = false;
  std::streambuf& buffer = *in.rdbuf();
  // c stays an int so that the byte 0xFF remains distinct from the end-of-file value.
  for (int c = buffer.sbumpc();; c = buffer.sbumpc()) {
    if (c == std::char_traits<char>::eof()) {
      // Reading through the buffer does not touch the stream's state, so the end is recorded by
      // hand. A last line without a newline is still returned; an empty remainder is not.
      in.setstate(std::ios::eofbit);
      return !text.empty() || *tooLong;
    }
    if (c == '\n') return true;
    // Bytes past the limit are consumed but not stored, so the next call starts on the next line.
    // A line of exactly 65536 bytes is still accepted; the 65537th byte sets *tooLong.
    if (text.size() < kMaxLineBytes) text.push_back(static_cast<char>(c));
    else *tooLong = true;
  }
}

// An answer as one line of JSON. Text of the game's that is not UTF-8 (a broken text table entry)
// is written as U+FFFD, and the answer says so in its error.
std::string AnswerLine(Json& answer) {
  try {
    // With its default settings dump throws type_error on a string that is not valid UTF-8, and
    // the handler below relies on that.
    return answer.dump();
  } catch (const Json::type_error&) {
    const std::string note = "the answer holds text that is not valid UTF-8, written as U+FFFD";
    const auto error = answer.find("error");
    // An error already in the answer is kept and the note appended after "; ", so the command's
    // own failure is not lost.
    answer["error"] = error != answer.end() && error->is_string() ? error->get<std::string>() + "; " + note : note;
    // The indent of -1 keeps the answer on one line, as a plain dump does; the last argument
    // replaces bad bytes instead of throwing again.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
  }
}

}  // namespace

// Each row holds the name, the arguments as shown in usage texts, whether a session must exist,
// and the handler. The rows marked false (seed, lang, locale, format, help) can still run after a
// failed boot has left no session, and seed is the way back from there. Handlers marked true use
// session_ without checking it, so the flag must not be cleared lightly.
const Console::Command Console::kCommands[] = {
    {"seed", "N", false, &Console::Seed},
    {"lang", "NAME", false, &Console::Lang},
    {"locale", "LOCALE", false, &Console::Locale},
    {"step", "N", true, &Console::Step},
    {"wait", "S", true, &Console::Wait},
    {"tap", "R C", true, &Console::Tap},
    {"drag", "R1 C1 R2 C2", true, &Console::Drag},
    {"touch", "PHASE X Y [FINGER]", true, &Console::Touch},
    {"set", "NAME VALUE", true, &Console::Set},
    {"set-slot", "R C STAT", true, &Console::SetSlot},
    {"set-upgrade", "ID LEVEL", true, &Console::SetUpgrade},
    {"call", "NAME ARGS...", true, &Console::Call},
    {"upgrade", "ID", true, &Console::Upgrade},
    {"format", "N", false, &Console::Format},
    {"boss", "", true, &Console::Boss},
    {"fire", "ABILITY", true, &Console::Fire},
    {"ui", "", true, &Console::UiView},
    {"press", "NAME", true, &Console::Press},
    {"bestiary", "", true, &Console::Bestiary},
    {"take", "R C", true, &Console::Take},
    {"buy", "ID", true, &Console::Buy},
    {"open-chest", "ID", true, &Console::OpenChest},
    {"bonus", "", true, &Console::Bonus},
    {"advert", "complete|fail", true, &Console::Advert},
    {"adverts", "none|house|fake", true, &Console::Adverts},
    {"age", "N", true, &Console::Age},
    {"consent", "yes|no", true, &Console::Consent},
    {"endpoint", "URL", true, &Console::Endpoint},
    {"achievements", "", true, &Console::Achievements},
    {"sounds", "", true, &Console::Sounds},
    {"audio", "PATH SECONDS", true, &Console::Audio},
    {"settings", "", true, &Console::Settings},
    {"comfort", "[NAME on|off]", true, &Console::Comfort},
    {"events", "", true, &Console::Events},
    {"tutorial", "", true, &Console::Tutorial},
    {"hand", "", true, &Console::Hand},
    {"dump", "", true, &Console::Dump},
    {"save", "", true, &Console::Save},
    {"load", "", true, &Console::Load},
    {"restart", "", true, &Console::Restart},
    {"clock", "S", true, &Console::Clock},
    {"focus", "lost|gained", true, &Console::Focus},
    {"pause", "", true, &Console::Pause},
    {"resume", "", true, &Console::Resume},
    {"save-file", "", true, &Console::SaveFile},
    {"cloud", "", true, &Console::Cloud},
    {"export", "", true, &Console::Export},
    {"import", "CODE|confirm", true, &Console::Import},
    {"screenshot", "PATH", true, &Console::Screenshot},
    {"analytics", "", true, &Console::Analytics},
    {"remote", "", true, &Console::Remote},
    {"help", "", false, &Console::Help},
};

// Names match exactly, letter case included: "Step" is not found. The pointer refers to the static
// table, so it stays valid.
const Console::Command* Console::FindCommand(std::string_view name) {
  for (const auto& command : kCommands)
    if (command.name == name) return &command;
  return nullptr;
}

// Members are initialised in the order the class declares them, so files_ has to precede games_,
// which reads from it, and session_ has to follow everything MakeSession uses. The seen maps start
// from what the service has already stored, so the first `events` does not report old progress as
// new. A failed boot here leaves the constructor as an exception; the fallback in Rebuild does not
// apply.
Console::Console(SessionFactory factory, std::uint64_t seed, std::unique_ptr<FileStorage> files, bool askAge)
    : factory_(std::move(factory)),
      files_(files ? std::move(files) : std::make_unique<MemoryStorage>()),
      games_(*files_, servicesLog_),
      seed_(seed),
      askAge_(askAge),
      progressSeen_(games_.Progress()),
      stepsSeen_(games_.Steps()),
      session_(MakeSession(seed, locale_)) {}

// Seed and locale are parameters because Rebuild tries values that it has not stored yet; the
// other settings come from members, so a caller changes those before asking for a session. The
// storage and the games service are passed as plain pointers that stay the console's own, which is
// how they carry over from one session to the next.
std::unique_ptr<GameSession> Console::MakeSession(std::uint64_t seed, const DeviceLocale& locale) {
  SessionOptions options;
  options.seed = seed;
  options.language = locale.language;
  options.numberLocale = locale.numberLocale;
  options.storage = files_.get();
  options.games = &games_;
  options.localNow = clock_;
  if (askAge_) options.answers.reset();
  options.adverts = adverts_;
  options.locationEndpoint = endpoint_;
  return factory_(options);
}

// The order matters: the old game handles its quit and receives the service's queued answers while
// it still exists, and the clock is read from its device before Rebuild destroys that device. The
// new session then starts at the time the old one had reached, with the same seed and locale.
void Console::Reopen() {
  session_->GetEngine().ApplicationQuit();
  games_.DeliverQueuedAnswers();
  clock_ = session_->Backend().device.LocalNow();
  Rebuild(seed_, locale_);
}

// Runs after each handler that succeeds, since any of them may have led the game to ask for a
// restart. session_ can be null here because some commands run without one. If the reopening
// fails, its exception becomes the answer's error in Execute.
void Console::ReopenWhenAsked(Json& answer) {
  if (!session_ || !session_->GetEngine().RestartRequested()) return;
  Reopen();
  answer["restarted"] = true;
  // The handler's number came from the session that is now gone, so it is replaced by the new
  // session's count, and only where the handler reported one.
  if (answer.contains("frame")) answer["frame"] = Frame();
}

Console::~Console() = default;

// Blank lines and comments give no answer at all; a command that was attempted gets one, even if
// it failed.
std::optional<nlohmann::ordered_json> Console::Execute(std::string_view text) {
  const CommandLine line(text);
  if (line.Empty()) return std::nullopt;
  // Comes after the check for an empty line, so a comment with broken bytes is skipped quietly.
  // The command name is repaired because it may itself hold the bad bytes.
  if (const std::string problem = LineProblem(text); !problem.empty())
    return Json{{"cmd", RepairedUtf8(line.Command())}, {"error", problem}};
  Json answer{{"cmd", line.Command()}};
  const Command* command = FindCommand(line.Command());
  if (!command) {
    answer["error"] = "unknown command";
    return answer;
  }
  if (command->needsSession && !session_) {
    answer["error"] = "no game session: the last seed could not boot the game; run seed N";
    return answer;
  }
  // ArgumentError derives from std::runtime_error, so its handler must stay ahead of the general
  // one, or bad arguments would lose their usage text.
  try {
    answer.update((this->*command->run)(line));
    ReopenWhenAsked(answer);
  } catch (const ArgumentError& e) {
    answer["error"] = e.what();
    answer["usage"] = Usage(command->name, command->arguments);
  } catch (const std::exception& e) {
    answer["error"] = e.what();
  }
  // Reached after a failed command as well as a successful one. Run passes true instead when the
  // input has ended.
  FinishAudio(answer, false);
  return answer;
}

// Returns how many answers carried an error, so 0 means that the whole script went through.
int Console::Run(std::istream& in, std::ostream& out) {
  int errors = 0;
  const auto write = [&](Json& answer) {
    // The text is made before the errors are counted, because AnswerLine may itself add an "error"
    // to an answer that had none.
    const std::string text = AnswerLine(answer);
    if (answer.contains("error")) ++errors;
    // std::endl flushes, so a program that drives the console through a pipe gets each answer
    // before it sends the next line.
    out << text << std::endl;
  };
  std::string text;
  bool tooLong = false;
  while (ReadLine(in, text, &tooLong)) {
    if (tooLong) {
      const CommandLine start(text);  // a long comment is still a comment
      if (start.Empty()) continue;
      Json answer{{"cmd", RepairedUtf8(start.Command())},
                  {"error", "the line is longer than " + std::to_string(kMaxLineBytes) + " bytes; it was not run"}};
      write(answer);
      continue;
    }
    if (auto answer = Execute(text)) write(*answer);
  }
  // The input may end while audio_ is still set; it is then finished here and gets a last answer
  // of its own.
  if (audio_) {
    Json answer{{"cmd", "audio"}};
    FinishAudio(answer, true);
    write(answer);
  }
  return errors;
}

// The queue length is read before stepping, and exactly that many frames run, so the whole gesture
// has been played when the command answers.
int Console::StepQueuedTouches() {
  const int frames = static_cast<int>(session_->Backend().input.QueuedFrames());
  session_->Step(frames);
  return frames;
}

long Console::Frame() { return session_->GetEngine().GetTime().FrameCount(); }

// Replaces the session with one for the given seed and locale. If that boot fails, the previous
// pair is tried again so that the script can go on; the function throws either way, and the
// message says whether a game is left. Once it returns normally, session_ is set.
void Console::Rebuild(std::uint64_t seed, const DeviceLocale& locale) {
  session_.reset();  // one session per process: the old one goes first
  ++sessionNumber_;
  // The games service outlives the session, so answers still queued for the old game are discarded
  // before a new one starts. Reopen delivers them beforehand for that reason.
  games_.DropAnswers();
  try {
    session_ = MakeSession(seed, locale);
  } catch (const std::exception& e) {
    const std::string reason = e.what();
    try {
      session_ = MakeSession(seed_, locale_);
    } catch (const std::exception&) {
      session_.reset();
    }
    throw std::runtime_error(
        "the game did not boot with seed " + std::to_string(seed) + " and language " + locale.language + ": " + reason +
        (session_ ? "; the game was rebuilt with seed " + std::to_string(seed_) + " and language " + locale_.language
                  : "; there is no game session now"));
  }
  // Stored only once the boot has succeeded: the fallback above needs the previous values, and its
  // message names them.
  seed_ = seed;
  locale_ = locale;
  eventsSeen_ = 0;
}

Console::Json Console::Seed(const CommandLine& line) {
  line.ExpectArgs(1);
  // The number is parsed before Rebuild is entered, so a malformed seed leaves the running game
  // untouched.
  Rebuild(line.UInt64(0), locale_);
  return {{"seed", seed_}, {"frame", Frame()}};
}

Console::Json Console::Boss(const CommandLine& line) {
  line.ExpectArgs(0);
  Ui::inst->FightBossButtonTriggered();
  const Game& game = GetGame();
  return {{"isBoss", game.isBoss}, {"level", game.currectEnemyLevel}, {"frame", Frame()}};
}

Console::Json Console::Fire(const CommandLine& line) {
  line.ExpectArgs(1);
  GetGame().FireBoss(line.Word(0));
  const Game& game = GetGame();
  return {{"ability", line.Word(0)}, {"hp", FloatToJson(game.currectEnemyHp)}, {"frame", Frame()}};
}

Console::Json Console::UiView(const CommandLine& line) {
  line.ExpectArgs(0);
  Json answer = ShownParts(*Ui::inst);
  answer["texts"] = VisibleTexts(*Ui::inst);
  return answer;
}

// Looks for the name in the HUD first, then in the tutorial, then among the two services' screens,
// so the HUD wins if a name occurs twice. An unknown name is an ArgumentError and brings the
// usage; a button that exists but cannot be pressed is a plain error.
Console::Json Console::Press(const CommandLine& line) {
  line.ExpectArgs(1);
  const std::string name = line.Word(0);
  ui::Button* button = FindButton(*Ui::inst, name);
  if (!button) button = FindTutorialButton(GetGame(), name);
  // The house advert's card and the achievements screen belong to their services, above the HUD.
  if (!button && name == "HouseAdvertClose") {
    button = session_->House() ? session_->House()->CloseButton() : nullptr;
    if (!button) throw std::runtime_error("no house advert is shown");
  }
  if (!button && name == "AchievementsClose") {
    button = games_.Screen().CloseButton();
    if (!button) throw std::runtime_error("the achievements screen is not shown");
  }
  if (!button) throw ArgumentError("neither the HUD nor the tutorial's bubble has a button named '" + name + "'");
  // Click is called directly and not through a touch, so this check is what keeps a script from
  // pressing what a player could not.
  if (!button->AcceptsTouches()) throw std::runtime_error("the button " + name + " is hidden or not interactable now");
  button->Click();
  session_->Step(1);
  return {{"pressed", name}, {"frame", Frame()}};
}

// Reports what is new since the last `events` and then moves the marks forward, so asking twice in
// a row gives empty lists the second time.
Console::Json Console::Events(const CommandLine& line) {
  line.ExpectArgs(0);
  Json events = Json::array();
  const RecordRing<AnalyticsEvent>& sent = session_->Backend().analytics.Events();
  for (const AnalyticsEvent& event : sent.Since(eventsSeen_)) events.push_back(event.Text());
  // Events older than the record keeps went by unread.
  const std::size_t dropped = sent.First() > eventsSeen_ ? sent.First() - eventsSeen_ : 0;
  eventsSeen_ = sent.Total();
  Json achievements = Json::array();
  // A changed percentage is reported as its new total, whereas steps below are reported as the
  // difference: going from 3 to 5 steps gives 2.
  for (const auto& [id, percent] : games_.Progress()) {
    const auto seen = progressSeen_.find(id);
    if (seen == progressSeen_.end() || seen->second != percent) achievements.push_back(Json{{"id", id}, {"percent", percent}});
  }
  for (const auto& [id, steps] : games_.Steps()) {
    const auto seen = stepsSeen_.find(id);
    const int before = seen == stepsSeen_.end() ? 0 : seen->second;
    if (steps != before) achievements.push_back(Json{{"id", id}, {"steps", steps - before}});
  }
  progressSeen_ = games_.Progress();
  stepsSeen_ = games_.Steps();
  Json answer{{"events", std::move(events)}, {"achievements", std::move(achievements)}};
  if (dropped > 0) answer["eventsDropped"] = dropped;
  return answer;
}

Console::Json Console::Take(const CommandLine& line) {
  line.ExpectArgs(2);
  const Vec2Int slot = SlotArgument(GetGame(), line, 0);
  const auto* item = GetGame().Slot(slot).obj.GetComponent<DropItem>();
  if (!item) throw std::runtime_error("no item lies on slot " + std::to_string(slot.x) + " " + std::to_string(slot.y));
  // Copied before the tap, because picking the item up can destroy the component that item points
  // to.
  const std::string id = item->id;
  session_->Backend().input.Tap(session_->SlotScreenPosition(slot));
  const int frames = StepQueuedTouches();
  Game& game = GetGame();
  return {{"slot", SlotJson(slot)}, {"item", id}, {"stat", game.Slot(slot).stat}, {"coins", game.coins},
          {"chests", Json::array({game.chest1Number, game.chest2Number, game.chest3Number})}, {"frames", frames},
          {"frame", Frame()}};
}

// An id that no upgrade has and an upgrade that no window lists are told apart; only the first is
// an argument error.
Console::Json Console::Buy(const CommandLine& line) {
  line.ExpectArgs(1);
  const std::string id = line.Word(0);
  if (!GetGame().upgrades.ReturnUpgradeById(id)) throw ArgumentError("no upgrade has the id '" + id + "'");
  const UpgradesItemUi* row = FindUpgradeRow(*Ui::inst, id);
  if (!row) throw std::runtime_error("no upgrades window lists " + id);
  // As a player would: the window opens (which lays its rows out), the button is pressed if it
  // can be, and the window closes again.
  const std::string window = row->currency == "cry" ? "mutations" : "upgrades";
  // A window that the script had already opened is left open afterwards.
  const bool wasOpen = (window == "mutations" ? Ui::inst->mutations : Ui::inst->upgrades).ActiveSelf();
  if (!wasOpen) Ui::inst->ShowScreen(window);
  // Asked only after the window is open, and remembered, because the window is closed again before
  // a refusal is thrown. A failed purchase thus leaves the screen as it was.
  const bool pressable = row->btn && row->btn->AcceptsTouches();
  if (pressable) row->btn->Click();
  if (!wasOpen) Ui::inst->CloseWindow(window);
  if (!pressable)
    throw std::runtime_error("the buy button of " + id + " cannot be pressed now (too dear, locked or at its top level)");
  session_->Step(1);
  Json answer = UpgradeJson(GetGame().upgrades, *GetGame().upgrades.ReturnUpgradeById(id));
  answer["currency"] = row->currency;
  answer["coins"] = GetGame().coins;
  answer["cry"] = GetGame().cry;
  return answer;
}

Console::Json Console::OpenChest(const CommandLine& line) {
  line.ExpectArgs(1);
  const std::string id = line.Word(0);
  auto* chests = Ui::inst->chests.GetComponent<ChestsUi>();
  const ObjectRef button = !chests           ? ObjectRef{}
                           : id == "chest1" ? chests->chest1Btn
                           : id == "chest2" ? chests->chest2Btn
                           : id == "chest3" ? chests->chest3Btn
                                            : ObjectRef{};
  if (id != "chest1" && id != "chest2" && id != "chest3") throw ArgumentError("a chest is chest1, chest2 or chest3");
  // Must come before the button's state is read, so that the check below sees what Init has set
  // up. A wrong id has already been refused by then.
  if (chests) chests->Init();
  const auto* open = button.GetComponent<ui::Button>();
  if (!open || !open->interactable) throw std::runtime_error("no " + id + " can be opened now (none stored or too few keys)");
  Ui::inst->OpenChestClicked(id);
  auto* opening = Ui::inst->openChest.GetComponent<OpenChestUi>();
  // Taps the opened chest three times with a frame after each, so the game can react between taps;
  // without the opening window the loop does not run.
  for (int tap = 0; opening && tap < 3; ++tap) {
    opening->OnClickOpenChest();
    session_->Step(1);
  }
  const Game& game = GetGame();
  return {{"chest", id}, {"keys", game.keys},
          {"reward", {{"coins", game.addAfterAds.add_coins}, {"cry", game.addAfterAds.add_cry}}},
          {"frame", Frame()}};
}

Console::Json Console::Bonus(const CommandLine& line) {
  line.ExpectArgs(0);
  Game& game = GetGame();
  if (game.bonusTimer > 0) throw std::runtime_error("the bonus is ready in " + std::to_string(game.bonusTimer) + " s");
  game.BonusDrop();
  session_->Step(1);
  return {{"bonusTimer", game.bonusTimer}, {"frame", Frame()}};
}

Console::Json Console::Advert(const CommandLine& line) {
  line.ExpectArgs(1);
  const std::string what = line.Word(0);
  FakeAds& ads = session_->Backend().ads;
  // Compares addresses: the session may use another provider than the backend's fake one, and an
  // outcome set on the fake would then have no effect.
  if (&session_->Ads() != &ads) throw std::runtime_error("the advert provider is not the fake one: run adverts fake");
  if (what == "complete") ads.SetNextOutcome(AdOutcome::Complete);
  else if (what == "fail") ads.SetNextOutcome(AdOutcome::Fail);
  else throw ArgumentError("advert takes complete or fail, not '" + what + "'");
  ads.SetReady(true);
  session_->Step(1);  // the service reports the new availability
  return {{"next", what}, {"ready", ads.IsRewardedReady()}, {"frame", Frame()}};
}

Console::Json Console::Step(const CommandLine& line) {
  line.ExpectArgs(1);
  // Zero is allowed, so `step 0` reports the current frame without advancing the game; negative
  // counts are refused by FrameCount.
  const int frames = FrameCount(line.Int32(0), "step");
  session_->Step(frames);
  return {{"frames", frames}, {"frame", Frame()}};
}

Console::Json Console::Wait(const CommandLine& line) {
  line.ExpectArgs(1);
  const double seconds = line.Double(0);
  // Rounds to the nearest frame: 0.33 s is 19.8 and runs 20 frames, while 0.005 s is 0.3 and runs
  // none. The answer's "seconds" is the time asked for, not the time run.
  const int frames = FrameCount(std::round(seconds * kFramesPerSecond), "wait");
  session_->Step(frames);
  return {{"seconds", seconds}, {"frames", frames}, {"frame", Frame()}};
}

Console::Json Console::Tap(const CommandLine& line) {
  line.ExpectArgs(2);
  const Vec2Int slot = SlotArgument(GetGame(), line, 0);
  // Computed once before any frame runs, so the reported position is the very point that was
  // tapped.
  const Vec2 point = session_->SlotScreenPosition(slot);
  session_->Backend().input.Tap(point);
  const int frames = StepQueuedTouches();
  return {{"slot", SlotJson(slot)}, {"position", Vec2ToJson(point)}, {"frames", frames}, {"frame", Frame()}};
}

Console::Json Console::Drag(const CommandLine& line) {
  line.ExpectArgs(4);
  const Vec2Int from = SlotArgument(GetGame(), line, 0);
  const Vec2Int to = SlotArgument(GetGame(), line, 2);
  session_->Backend().input.Drag(session_->SlotScreenPosition(from), session_->SlotScreenPosition(to), kDragSteps);
  const int frames = StepQueuedTouches();
  return {{"from", SlotJson(from)}, {"to", SlotJson(to)}, {"frames", frames}, {"frame", Frame()}};
}

// Queues one frame with one touch, so a longer gesture is built from several commands (began,
// moved, ended) that name the same finger. The finger is 0 when left out.
Console::Json Console::Touch(const CommandLine& line) {
  line.ExpectArgs(3, 4);
  const auto phase = ParsePhase(line.Word(0));
  if (!phase) throw ArgumentError("argument 1 must be began, moved, stationary, ended or canceled, not '" +
                                  line.Word(0) + "'");
  const Vec2 point{line.Float(1), line.Float(2)};
  const int finger = line.ArgCount() == 4 ? line.Int32(3) : 0;
  session_->Backend().input.QueueFrame({vx::Touch{finger, point, *phase}});
  const int frames = StepQueuedTouches();
  return {{"phase", line.Word(0)}, {"position", Vec2ToJson(point)}, {"finger", finger}, {"frames", frames},
          {"frame", Frame()}};
}

Console::Json Console::Set(const CommandLine& line) {
  line.ExpectAtLeast(2);
  const GameFieldEntry* field = FindPlainGameField(line.Word(0));
  if (!field) throw ArgumentError("Game has no plain field named '" + line.Word(0) + "'");
  std::string error;
  // Rest takes the value up to the end of the line, so a text with blanks needs no quoting. The
  // answer reads the field back and so shows what was really stored.
  if (!WriteGameField(GetGame(), *field, line.Rest(1), &error)) throw ArgumentError(error);
  return {{"name", field->name}, {"type", GameFieldTypeName(*field)}, {"value", ReadGameField(GetGame(), *field)}};
}

Console::Json Console::SetSlot(const CommandLine& line) {
  line.ExpectArgs(3);
  Game& game = GetGame();
  const Vec2Int pos = SlotArgument(game, line, 0);
  const std::int32_t stat = line.Int32(2);
  if (stat < -1) throw ArgumentError("a slot's stat is -1 (a dropped item), 0 (empty) or a mutant level >= 1");
  gameFieldItem& slot = game.Slot(pos);
  // Releasing this mutant would leave currentDraggingMc referring to an object that has gone back
  // to the pool.
  if (game.dragging && slot.obj.Alive() && slot.obj == game.currentDraggingMc)
    throw ArgumentError("the mutant of this slot is being dragged; end the drag first");
  if (slot.obj.Alive()) PoolManager::ReleaseObject(slot.obj);
  // The reference is cleared after the release, so the slot does not keep pointing at a pooled
  // object. With a stat of 0 or -1 it stays empty and the answer's "obj" is false.
  slot.obj = {};
  slot.stat = stat;
  if (stat >= 1) game.AddMonsterOnSlot(pos, false);
  return {{"slot", SlotJson(pos)}, {"stat", slot.stat}, {"obj", slot.obj.Alive()}};
}

// Sets the level directly, within 0 to maxLevel; unlike Buy it takes no coins and opens no window.
Console::Json Console::SetUpgrade(const CommandLine& line) {
  line.ExpectArgs(2);
  Upgrades& upgrades = GetGame().upgrades;
  SimpleUpgrade& upgrade = UpgradeArgument(upgrades, line);
  const std::int32_t level = line.Int32(1);
  if (level < 0 || level > upgrade.maxLevel)
    throw ArgumentError("the level of " + upgrade.id + " is 0 to " + std::to_string(upgrade.maxLevel) + ", not " +
                        std::to_string(level));
  upgrade.level = level;
  return UpgradeJson(upgrades, upgrade);
}

Console::Json Console::Call(const CommandLine& line) {
  line.ExpectAtLeast(1);
  const GameCall* call = FindGameCall(line.Word(0));
  if (!call) throw ArgumentError("Game has no callable operation named '" + line.Word(0) + "' (see help)");
  // Makes the operation's name the command, so its arguments count from 0 again: in `call NAME 3
  // 4`, Word(0) is NAME on the outer line and 3 on this one.
  const CommandLine operation = line.From(0);
  Json answer{{"name", call->name}};
  try {
    answer.update(call->run(GetGame(), operation));
  } catch (const ArgumentError& e) {
    // The usage that helps is the operation's, not the one of `call`.
    throw ArgumentError(std::string(call->name) + ": " + e.what() + " (call " + Usage(call->name, call->arguments) +
                        ")");
  }
  return answer;
}

Console::Json Console::Upgrade(const CommandLine& line) {
  line.ExpectArgs(1);
  Upgrades& upgrades = GetGame().upgrades;
  return UpgradeJson(upgrades, UpgradeArgument(upgrades, line));
}

Console::Json Console::Format(const CommandLine& line) {
  line.ExpectArgs(1);
  const std::int64_t number = line.Int64(0);
  // `format` also runs without a session, and the invariant culture then stands in for the game's.
  const Culture culture = session_ ? session_->GetEngine().GetCulture() : Culture::Invariant();
  return {{"number", number}, {"text", Extensions::FormatNumber(number, culture)}};
}

Console::Json Console::Dump(const CommandLine& line) {
  line.ExpectArgs(0);
  const Game& game = GetGame();
  const Ui& ui = *Ui::inst;
  // The name becomes JSON null when the UI has no such text, so the member is present either way;
  // "bossTime" appears only during a boss fight.
  Json enemy{{"name", ui.enemyNameTxt ? Json(ui.enemyNameTxt->text) : Json()},
             {"hp", FloatToJson(game.currectEnemyHp)},
             {"maxHp", FloatToJson(game.currectEnemyMaxHp)},
             {"isBoss", game.isBoss}};
  if (game.isBoss) enemy["bossTime"] = game.bossTime;
  return {{"seed", seed_},
          {"frame", Frame()},
          {"enemy", std::move(enemy)},
          {"doSaves", SaveSystem::doSaves},
          {"fields", Json(DumpGame(game))}};
}

Console::Json Console::Screenshot(const CommandLine& line) {
  line.ExpectAtLeast(1);
  // The rest of the line is the path, so it may contain blanks.
  const std::string path(line.Rest(0));
  std::string error;
  if (!session_->Screenshot(path, &error)) throw std::runtime_error("could not write " + path + ": " + error);
  return {{"path", path}, {"frame", Frame()}};
}

// Built from the same tables that Execute and Call look names up in, so a new row is listed
// without a change here.
Console::Json Console::Help(const CommandLine& line) {
  line.ExpectArgs(0);
  Json commands = Json::array();
  for (const auto& command : kCommands) commands.push_back(Usage(command.name, command.arguments));
  Json calls = Json::array();
  for (const auto& call : GameCalls()) calls.push_back(Usage(call.name, call.arguments));
  return {{"commands", std::move(commands)}, {"calls", std::move(calls)}};
}

}  // namespace vx::app
