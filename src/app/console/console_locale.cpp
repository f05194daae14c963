// The console's device locale: the language the game reads its texts in and the locale whose
// conventions its numbers follow. Each change rebuilds the game, as the device tells it only at
// start.
#include <string>

#include "app/console/command_line.h"
#include "app/console/console.h"
#include "platform/device.h"
#include "services/game_manager.h"
#include "services/lang.h"

namespace vx::app {

namespace {

// A device set to name: a language as the text table names it ("German") writes numbers as that
// language does; a locale ("de_DE.UTF-8") gives the language and the conventions both. A name that
// is neither stays the language (the game falls back to English) with the invariant numbers.
DeviceLocale DeviceIn(const std::string& name) {
  if (std::string locale = LocaleOfLanguage(name); !locale.empty()) return {name, locale};
  if (std::string language = LanguageNameFromLocale(name); language != "Unknown") return {language, name};
  return {name, ""};
}

}  // namespace

Console::Json Console::Lang(const CommandLine& line) {
  line.ExpectArgs(1);
  Rebuild(seed_, DeviceIn(line.Word(0)));
  return LocaleAnswer();
}

Console::Json Console::Locale(const CommandLine& line) {
  line.ExpectArgs(1);
  Rebuild(seed_, DeviceLocale{locale_.language, line.Word(0)});
  return LocaleAnswer();
}

Console::Json Console::LocaleAnswer() {
  const GameManager* manager = GameManager::inst;
  return {{"language", locale_.language},
          {"numberLocale", locale_.numberLocale},
          {"decimalSeparator", session_->GetEngine().GetCulture().DecimalSeparator()},
          {"loaded", manager && manager->lang ? Json(manager->lang->Language()) : Json()},
          {"frame", Frame()}};
}

}  // namespace vx::app
