/*
 * These tests check what DesktopDevice takes from the process environment: the language and number
 * locale from the locale variables, the local time from TZ, and the program that opens web
 * addresses from PATH. ScopedEnv sets each variable and restores it when the scope ends, so the
 * device has to be asked while those objects are alive. The URL tests put a small script in place
 * of xdg-open and read back the arguments it recorded. Since the environment belongs to the whole
 * process, these tests cannot share it with others running on parallel threads.
 */
#include "backends/desktop/desktop_device.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/culture.h"

namespace vx {
namespace {

// Sets or clears an environment variable for one test and puts the old value back afterwards.
class ScopedEnv {
 public:
  // A null value removes the variable instead of setting it, which lets the case tables express a
  // variable that is not there.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string, because the pointer from getenv may no longer be valid after setenv or
    // unsetenv.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // An empty optional means the variable did not exist before, so it is removed again rather
    // than left behind with some value.
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // A copy would restore the old value a second time, at the end of its own scope.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the callers pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

struct LocaleCase {
  const char* lcAll;
  const char* lcMessages;
  const char* lang;
  const char* language;
  // GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter in
  // its output.
  friend void PrintTo(const LocaleCase& c, std::ostream* out) {
    const auto show = [](const char* v) { return v == nullptr ? "unset" : *v == '\0' ? "empty" : v; };
    *out << "LC_ALL:" << show(c.lcAll) << ",LC_MESSAGES:" << show(c.lcMessages) << ",LANG:" << show(c.lang);
  }
};

class DesktopDeviceLanguage : public testing::TestWithParam<LocaleCase> {};

TEST_P(DesktopDeviceLanguage, ComesFromTheFirstLocaleVariableSet) {
  const LocaleCase& c = GetParam();
  ScopedEnv all("LC_ALL", c.lcAll), messages("LC_MESSAGES", c.lcMessages), lang("LANG", c.lang);
  EXPECT_EQ(DesktopDevice().SystemLanguage(), c.language);
}

// In the first row all three variables name different languages, so only the order of precedence
// can yield German. The second drops LC_ALL and LC_MESSAGES wins. The C locale names no language
// and gives Unknown, the same as having no variable set.
INSTANTIATE_TEST_SUITE_P(Locales, DesktopDeviceLanguage,
                         testing::Values(LocaleCase{"de_DE.UTF-8", "fr_FR.UTF-8", "es_ES.UTF-8", "German"},
                                         LocaleCase{nullptr, "fr_FR.UTF-8", "es_ES.UTF-8", "French"},
                                         LocaleCase{"", "", "pt_BR.UTF-8", "Portuguese"},
                                         LocaleCase{nullptr, nullptr, "C", "Unknown"},
                                         LocaleCase{nullptr, nullptr, nullptr, "Unknown"}));

// The numbers follow LC_NUMERIC where the texts follow LC_MESSAGES; LC_ALL overrides both.
TEST(DesktopDeviceNumberLocale, ComesFromLcAllLcNumericOrLangAndGivesTheCulture) {
  // Each row lists the variables first, then the expected locale name and its decimal separator.
  // In the second row LC_NUMERIC beats LANG, giving the Russian comma. In the third LC_ALL beats
  // both German settings, giving the point of the C locale.
  const struct Case {
    const char* lcAll;
    const char* lcNumeric;
    const char* lcMessages;
    const char* lang;
    const char* locale;
    const char* separator;
  } cases[] = {
      {nullptr, nullptr, nullptr, "de_DE.UTF-8", "de_DE.UTF-8", ","},
      {nullptr, "ru_RU.UTF-8", nullptr, "en_US.UTF-8", "ru_RU.UTF-8", ","},
      {"C", "de_DE.UTF-8", nullptr, "de_DE.UTF-8", "C", "."},
      {"", "", "de_DE.UTF-8", "en_US.UTF-8", "en_US.UTF-8", "."},
      {nullptr, nullptr, nullptr, nullptr, "", "."},
  };
  for (const Case& c : cases) {
    ScopedEnv all("LC_ALL", c.lcAll), numeric("LC_NUMERIC", c.lcNumeric), messages("LC_MESSAGES", c.lcMessages),
        lang("LANG", c.lang);
    const std::string locale = DesktopDevice().NumberLocale();
    EXPECT_EQ(locale, c.locale) << c.locale;
    EXPECT_EQ(Culture::FromName(locale).DecimalSeparator(), c.separator) << c.locale;
  }
}

// TZ decides localtime_r's zone; tzset makes it take effect at once.
class DesktopDeviceClock : public testing::Test {
 protected:
  // TZ goes back to its old value on return, but the C library keeps the zone it last loaded until
  // tzset runs again. That is why TearDown calls it once more.
  LocalDateTime NowIn(const char* zone) {
    ScopedEnv tz("TZ", zone);
    tzset();
    const LocalDateTime now = DesktopDevice().LocalNow();
    return now;
  }
  void TearDown() override { tzset(); }
};

TEST_F(DesktopDeviceClock, MatchesTheSystemClockInTheLocalZone) {
  using namespace std::chrono;
  // Retried when a minute boundary falls between the two readings.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const auto before = floor<minutes>(system_clock::now());
    const LocalDateTime utc = NowIn("UTC0");
    const LocalDateTime behind = NowIn("EST5");  // five hours behind, no daylight saving
    // The two readings and the expected time are comparable only within one minute. If the minute
    // has changed since the start, this attempt is dropped and the next one starts afresh.
    if (floor<minutes>(system_clock::now()) != before) continue;

    // system_clock counts from the epoch in UTC, so splitting it into days and the rest gives the
    // date and time that zone UTC0 must show.
    const year_month_day date{floor<days>(before)};
    const hh_mm_ss time{before - floor<days>(before)};
    EXPECT_EQ(utc.year, int(date.year()));
    EXPECT_EQ(utc.month, int(unsigned(date.month())));
    EXPECT_EQ(utc.day, int(unsigned(date.day())));
    EXPECT_EQ(utc.hour, int(time.hours().count()));
    EXPECT_EQ(utc.minute, int(time.minutes().count()));
    EXPECT_GE(utc.millisecond, 0);
    EXPECT_LE(utc.millisecond, 999);
    // The modulo covers the hours after midnight: at 03:00 UTC the other zone shows 22, and (22 +
    // 5) % 24 = 3.
    EXPECT_EQ((behind.hour + 5) % 24, utc.hour);
    EXPECT_EQ(behind.minute, utc.minute);
    return;
  }
  FAIL() << "the clock kept crossing minute boundaries";
}

// A stand-in xdg-open on PATH that writes each argument it gets on its own line.
class DesktopDeviceOpenUrl : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's directory.
    dir = std::filesystem::temp_directory_path() / ("vx-open-url-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    log = dir / "arguments";
    const std::filesystem::path script = dir / "xdg-open";
    // The script writes to a temporary name and then renames it, so once the log exists it is
    // complete. It calls mv by its full path because PATH will hold nothing but this directory.
    // The stream is a temporary and closes at the end of the statement, before the script can be
    // run.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << log.string()
                          << ".tmp'\n/bin/mv '" << log.string() << ".tmp' '" << log.string() << "'\n";
    chmod(script.c_str(), 0755);
    // Replaces PATH as a whole instead of prepending to it, so a real xdg-open cannot be started
    // by accident.
    path.emplace("PATH", dir.c_str());
  }
  void TearDown() override {
    path.reset();
    std::filesystem::remove_all(dir);
  }

  // The arguments the stand-in got, once it has run (it runs detached).
  std::optional<std::string> Arguments() const {
    // Waits at most 200 times 10 ms, about 2 s, and returns no value if the log never appears.
    for (int i = 0; i < 200 && !std::filesystem::exists(log); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(log);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path dir, log;
  std::optional<ScopedEnv> path;
  DesktopDevice device;
};

TEST_F(DesktopDeviceOpenUrl, PassesTheAddressAsOneArgumentWithoutAShell) {
  // The space, ampersand, semicolon, command substitution and backticks would each change meaning
  // in a shell. A split address would show up as several lines in the log, and an executed
  // substitution would create the file checked for below.
  const std::string url = "https://example.invalid/a b?x=1&y=$(touch pwned);`id`";
  EXPECT_TRUE(device.OpenUrl(url));
  EXPECT_EQ(Arguments(), url + "\n");
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(DesktopDeviceOpenUrl, RefusesOtherSchemesAndStartsNothing) {
  for (const char* url :
       {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.invalid/", "example.invalid", "", "-h"}) {
    EXPECT_FALSE(device.OpenUrl(url)) << url;
  }
  // The program is started detached, so one launched by mistake would leave its log only after
  // OpenUrl had returned.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(std::filesystem::exists(log));
}

TEST_F(DesktopDeviceOpenUrl, FailsWhenXdgOpenIsMissing) {
  // Hides the fixture's script for this test. The scheme is an accepted one, so the false result
  // has to come from the failed launch. PATH returns to the script's directory before TearDown
  // restores the original.
  ScopedEnv emptyPath("PATH", "/nonexistent-vx");
  EXPECT_FALSE(device.OpenUrl("http://example.invalid/"));
}

}  // namespace
}  // namespace vx
