// Facts about the device the game asks for: its language, the locale it writes numbers in, whether
// the internet is reachable, the local wall clock, opening a web address in the system browser, and
// the system clipboard's text (where the device has one), and the page's own controls for a text
// the player carries in and out of the game (a browser's text field, download and file picker).
// Implemented by each backend; answers at once. Relies on the standard library only; never reads
// the environment itself (a backend does and may use LanguageNameFromLocale for it).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vx {

// The local wall-clock date and time: time zone and daylight saving already applied.
struct LocalDateTime {
  int year = 1900;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;   // 0..23
  int minute = 0;
  int second = 0;
  int millisecond = 0;  // 0..999

  bool operator==(const LocalDateTime&) const = default;
};

// The clipboard's answer to a read: refused when the device did not let the game read it (a
// browser without permission or without the player's gesture); an empty text when it holds none.
struct ClipboardRead {
  bool refused = false;
  std::string text;
};

// The device's own controls beside a game window, where the game alone cannot reach the player's
// copy and paste or files (a browser page). The texts come from the game's text table.
struct PageControls {
  // Where they stand, as fractions of the screen from its top-left corner.
  float left = 0, top = 0, width = 0, height = 0;
  // A field to copy text from (shown selected), or to paste a text into when editable.
  bool field = false;
  bool editable = false;
  std::string text;
  std::string hint;        // what an empty editable field says
  std::string checkLabel;  // the button that hands the field's text to received ("" for none)
  std::string fileName;    // the download of text ("" for none), and its button
  std::string saveLabel;
  std::string openLabel;                             // the button that picks a text file for received ("" for none)
  std::function<void(const std::string&)> received;  // a pasted text, or a picked file's
};

class DeviceInfo {
 public:
  virtual ~DeviceInfo() = default;
  // The language's English name as the text table's sections are named: "Afrikaans", "Arabic",
  // "Basque", ... "German", ... "SerboCroatian", ... "Vietnamese", "ChineseSimplified",
  // "ChineseTraditional", or "Unknown" (LanguageNameFromLocale lists them all).
  virtual std::string SystemLanguage() const = 0;
  // The locale whose number conventions the device uses, as the system names it: "de_DE.UTF-8",
  // "fr-FR", "C"; "" when it names none. Culture::FromName reads the conventions from it.
  virtual std::string NumberLocale() const = 0;
  // False when the device knows it has no connection; true does not promise that a request works.
  virtual bool InternetReachable() const = 0;
  virtual LocalDateTime LocalNow() const = 0;
  // Opens url in the system browser; false when nothing could be opened.
  virtual bool OpenUrl(const std::string& url) = 0;
  // The system clipboard's text. A device without one keeps these: nothing is copied (false) and
  // nothing can be pasted ("").
  virtual bool SetClipboardText([[maybe_unused]] const std::string& text) { return false; }
  virtual std::string ClipboardText() const { return {}; }
  // The same as the device answers them: done runs once, at once or later (a browser asks the
  // player first). A device that answers at once keeps these.
  virtual void CopyText(const std::string& text, std::function<void(bool copied)> done) {
    done(SetClipboardText(text));
  }
  virtual void PasteText(std::function<void(const ClipboardRead&)> done) const { done({false, ClipboardText()}); }
  // Shows the controls (replacing any shown); false on a device without them (the default).
  virtual bool ShowPageControls([[maybe_unused]] const PageControls& controls) { return false; }
  virtual void HidePageControls() {}
};

// The language name of a locale such as "de_DE.UTF-8", "de-DE", "pt_BR@euro" or "de" (case does
// not matter); "Unknown" for an empty, "C"/"POSIX" or unlisted locale.
std::string LanguageNameFromLocale(std::string_view posixOrBcp47);

// A locale of a language named as SystemLanguage names it: "German" gives "de",
// "ChineseTraditional" "zh-Hant"; "" for a name LanguageNameFromLocale never gives.
std::string LocaleOfLanguage(std::string_view languageName);

}  // namespace vx
