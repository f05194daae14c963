/*
 * Answers the game's questions about the machine from the environment, the network interfaces and
 * the system clock, and passes addresses and text on to the desktop. Most methods are independent
 * and keep no state. OpenUrl is the involved one: it checks the scheme, then has SpawnXdgOpen
 * start the program through two forks and learn over a pipe whether that worked.
 */
#include "backends/desktop/desktop_device.h"

#include <SDL.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "backends/shared/web_address.h"

namespace vx {
namespace {

// Runs `xdg-open url` in a grandchild so that no zombie is left behind. The grandchild reports a
// failed exec through a close-on-exec pipe: end of file means xdg-open started.
bool SpawnXdgOpen(const std::string& url) {
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return false;
  const pid_t child = fork();
  if (child < 0) {
    close(report[0]);
    close(report[1]);
    return false;
  }
  if (child == 0) {
    close(report[0]);
    const pid_t grandchild = fork();
    // The child leaves at once, so the parent's wait is short and the orphaned grandchild is
    // reaped by the system. Exit code 1 reports that the second fork failed.
    if (grandchild != 0) _exit(grandchild < 0 ? 1 : 0);
    // A session of its own detaches the program from the game's terminal.
    setsid();
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(url.c_str()), nullptr};
    execvp(program, argv);
    // Reached only when execvp failed, as it does not return on success.
    const int error = errno;
    [[maybe_unused]] const ssize_t written = write(report[1], &error, sizeof error);
    // Unlike exit, this runs no exit handlers and flushes no output buffers copied from the game.
    _exit(127);
  }
  // While the parent holds its own write end open, the read below could never see the end of the
  // file.
  close(report[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int execError = 0;
  ssize_t got = 0;
  do {
    got = read(report[0], &execError, sizeof execError);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  // Both tests are needed: when the second fork fails nobody writes to the pipe, so got is 0 there
  // as well.
  const bool forked = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return forked && got == 0;
}

// The locale of one category as POSIX picks it: LC_ALL, else the category's own variable, else
// LANG, the first one set and not empty; "" when none is.
std::string CategoryLocale(const char* category) {
  // An empty variable counts as unset: with LC_ALL empty and LANG "de_DE.UTF-8", the result is
  // LANG's value unless the category sets its own.
  for (const char* name : {"LC_ALL", category, "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return "";
}

}  // namespace

std::string DesktopDevice::SystemLanguage() const { return LanguageNameFromLocale(CategoryLocale("LC_MESSAGES")); }

std::string DesktopDevice::NumberLocale() const { return CategoryLocale("LC_NUMERIC"); }

bool DesktopDevice::InternetReachable() const {
  ifaddrs* interfaces = nullptr;
  // Without the list nothing is known, and "true" promises nothing: do not block the game.
  if (getifaddrs(&interfaces) != 0) return true;
  bool reachable = false;
  for (const ifaddrs* i = interfaces; i != nullptr && !reachable; i = i->ifa_next) {
    // getifaddrs may list an interface without an address.
    if (i->ifa_addr == nullptr) continue;
    const int family = i->ifa_addr->sa_family;
    const bool up = (i->ifa_flags & IFF_UP) != 0 && (i->ifa_flags & IFF_RUNNING) != 0;
    reachable = up && (i->ifa_flags & IFF_LOOPBACK) == 0 && (family == AF_INET || family == AF_INET6);
  }
  freeifaddrs(interfaces);
  return reachable;
}

LocalDateTime DesktopDevice::LocalNow() const {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto sinceEpoch = now.time_since_epoch();
  // Subtracting the whole seconds leaves the part within the second: 12345 ms less 12 s gives 345.
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch) -
                      std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
  std::tm local{};
  localtime_r(&seconds, &local);
  // The C library counts years from 1900 and months from 0, so 100 and 0 become 2000 and 1. A leap
  // second, 60, is reported as 59.
  return {local.tm_year + 1900,
          local.tm_mon + 1,
          local.tm_mday,
          local.tm_hour,
          local.tm_min,
          std::min(local.tm_sec, 59),
          int(std::clamp<long long>(millis.count(), 0, 999))};
}

bool DesktopDevice::OpenUrl(const std::string& url) {
  if (!IsWebAddress(url)) {
    std::fprintf(stderr, "device: not opening '%s': only http:// and https:// addresses\n", url.c_str());
    return false;
  }
  if (!SpawnXdgOpen(url)) {
    std::fprintf(stderr, "device: could not start xdg-open for '%s'\n", url.c_str());
    return false;
  }
  return true;
}

bool DesktopDevice::SetClipboardText(const std::string& text) {
  return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(text.c_str()) == 0;
}

std::string DesktopDevice::ClipboardText() const {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !SDL_HasClipboardText()) return {};
  char* text = SDL_GetClipboardText();
  if (!text) return {};
  // SDL allocated the text, so it is copied and then given back through SDL_free.
  std::string copy = text;
  SDL_free(text);
  return copy;
}

}  // namespace vx
