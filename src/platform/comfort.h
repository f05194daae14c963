// Comfort options: the player's choices that change how the game looks and moves, never how it
// plays (reduced motion, reduced flashing, larger text, cues beyond colour), and the small file in
// the data folder that keeps them ("comfort-settings.json": one true/false per option, under the
// option's name). A missing file means every option off; a file that cannot be used is named in the
// log, kept aside and replaced by the defaults at the next change. The engine reads the file when
// the game starts and hands the options to its facilities (tweens, text); the game reads them from
// the engine where it draws an effect.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace vx {

class FileStorage;
class Log;

struct ComfortOptions {
  bool reduceMotion = false;
  bool reduceFlashing = false;
  bool largerText = false;
  bool colourCues = false;

  friend bool operator==(const ComfortOptions&, const ComfortOptions&) = default;
};

// How much of a shake, punch, jump or zoom is kept with reduced motion.
constexpr float kReducedMotionScale = 0.1f;
// How much larger text is drawn with larger text: of the designed size and the fitted maximum.
constexpr float kLargerTextScale = 1.25f;

// The options by name, in the order the settings window and the console show them.
struct ComfortOption {
  const char* name;
  bool ComfortOptions::*flag;
};
inline constexpr std::array<ComfortOption, 4> kComfortOptions{{{"reduceMotion", &ComfortOptions::reduceMotion},
                                                               {"reduceFlashing", &ComfortOptions::reduceFlashing},
                                                               {"largerText", &ComfortOptions::largerText},
                                                               {"colourCues", &ComfortOptions::colourCues}}};
// The option of that name, or null.
const ComfortOption* FindComfortOption(const std::string& name);

constexpr const char* kComfortFileName = "comfort-settings.json";

// The options kept in the data folder; the defaults (with a log line naming the file and the
// problem, and the file kept aside) when it cannot be read or used.
ComfortOptions ReadComfortOptions(FileStorage& files, Log& log);
// Replaces the file; false, with a log line, when it cannot be written (the options then hold for
// this run only).
bool WriteComfortOptions(FileStorage& files, Log& log, const ComfortOptions& options);

}  // namespace vx
