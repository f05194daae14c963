/*
 * Checks how Lang turns an XML table into the texts of one language, and then that the game's own
 * table is complete. Small inline tables cover the choice of section, the reading of entries, the
 * lookup and the refusals; LoadLang adds the file and puts its path into the error. Problems the
 * game can live with become warnings in a LogCapture, while a table without a usable English
 * section ends in a LangError. The last group loads the real assets in both languages and compares
 * them with each other, with the keys listed here and with the upgrade catalogue.
 */
#include "services/lang.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/upgrades.h"

namespace vx {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Keeps the warnings in the order they were logged and drops the other levels, so a test can
// demand an exact list without minding informational lines.
std::vector<std::string> WarningsOf(const LogCapture& capture) {
  std::vector<std::string> out;
  for (const LogCapture::Line& line : capture.Lines())
    if (line.level == LogLevel::Warning) out.push_back(line.text);
  return out;
}

class LangTest : public ::testing::Test {
 protected:
  // Declared before log, which takes its address: members are built in this order and destroyed in
  // reverse, so the sink outlives the log that writes to it.
  LogCapture capture;
  Log log{&capture};
};

// The XML declaration has to be the very first characters of a document, so the raw string opens
// right before it with no line break. Both texts differ between the languages, so a lookup tells
// which section was loaded.
constexpr const char* kTwoLanguages = R"(<?xml version="1.0" encoding="utf-8"?>
<texts>
  <English>
    <string name="ui_ok">OK</string>
    <string name="ui_yes">Yes</string>
  </English>
  <German>
    <string name="ui_ok">Okay</string>
    <string name="ui_yes">Ja</string>
  </German>
</texts>)";

// ---- choosing the section ------------------------------------------------------------------------

struct PickCase {
  // The language asked for; section is the one that must be loaded instead or as well, and yes is
  // the text of ui_yes in it.
  std::string device;
  std::string section;
  std::string yes;
  bool warned;
};

TEST_F(LangTest, PicksTheDeviceLanguageAndFallsBackToEnglishWithOneWarning) {
  const std::vector<PickCase> cases = {
      {"German", "German", "Ja", false},  {"English", "English", "Yes", false},
      {"Thai", "English", "Yes", true},   {"Unknown", "English", "Yes", true},
      {"german", "English", "Yes", true},  // section names are compared exactly
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.device);
    // The capture is shared by the whole test, so it is emptied for each case; otherwise Thai's
    // warning would still be there when Unknown is checked.
    capture.Clear();
    const Lang lang(kTwoLanguages, c.device, log);
    EXPECT_EQ(lang.Language(), c.section);
    EXPECT_EQ(lang.GetString("ui_yes"), c.yes);
    if (c.warned) {
      EXPECT_THAT(WarningsOf(capture),
                  ElementsAre("The specified language does not exist: " + c.device + ", loading English.."));
    } else {
      EXPECT_THAT(WarningsOf(capture), IsEmpty());
    }
  }
}

// Three texts compete for the key k under German: "stale" in the earlier top-level element, then
// "first" and "second" in two sections of the last one. Getting "first" shows both rules at once.
TEST_F(LangTest, TheLastTopLevelElementIsTheRootAndItsFirstMatchingSectionWins) {
  const Lang lang(R"(<old><German><string name="k">stale</string></German></old>
<texts>
  <English><string name="k">en</string></English>
  <German><string name="k">first</string></German>
  <German><string name="k">second</string></German>
</texts>)",
                  "German", log);
  EXPECT_EQ(lang.GetString("k"), "first");
}

// ---- reading the entries -------------------------------------------------------------------------

TEST_F(LangTest, ADuplicateKeyKeepsTheFirstTextAndNumbersTheRejectedStringEntry) {
  // The <note> is no string entry: it is neither loaded nor counted.
  const Lang lang(R"(<texts><English>
    <string name="ui_ok">first</string>
    <note name="ui_ok">not a text</note>
    <string name="ui_ok">second</string>
    <string name="ui_cancel">Cancel</string>
    <string name="ui_cancel">again</string>
  </English></texts>)",
                  "English", log);
  EXPECT_EQ(lang.GetString("ui_ok"), "first");
  EXPECT_EQ(lang.GetString("ui_cancel"), "Cancel");
  EXPECT_EQ(lang.Strings().size(), 2u);
  // Entries are numbered from 1 and rejected ones keep their number: ui_ok is 1, its repeat 2,
  // ui_cancel 3 and its repeat 4. Had the note been counted, the repeats would be reported as 3
  // and 5.
  EXPECT_THAT(WarningsOf(capture),
              ElementsAre("Detected conflicting entries ui_ok, entry 2 weren't added.",
                          "Detected conflicting entries ui_cancel, entry 4 weren't added."));
}

TEST_F(LangTest, AStringWithoutANameIsSkippedWithAWarningAndStillCounted) {
  const Lang lang(R"(<texts><English>
    <string>orphan</string>
    <string name="a">A</string>
    <string name="a">again</string>
  </English></texts>)",
                  "English", log);
  EXPECT_EQ(lang.Strings().size(), 1u);
  EXPECT_EQ(lang.GetString("a"), "A");
  // The nameless string takes number 1 and the first "a" number 2, so the repeated "a" is reported
  // as entry 3 and not as 2.
  EXPECT_THAT(WarningsOf(capture),
              ElementsAre(HasSubstr("entry 1"), "Detected conflicting entries a, entry 3 weren't added."));
}

struct TextCase {
  std::string xml;     // the element's content as written in the table
  std::string stored;  // what Strings() keeps
  std::string shown;   // what GetString returns
};

TEST_F(LangTest, BackslashNBecomesALineBreakOnLookupOnly) {
  // In a raw literal \n is two characters, a backslash and the letter n, just as a translator
  // types it in the table. In the ordinary literals beside it the same pair is written \\n, and a
  // plain \n is a real line break.
  const std::vector<TextCase> cases = {
      {R"(Hello\nWorld)", "Hello\\nWorld", "Hello\nWorld"},
      {R"(\n\nend\n)", "\\n\\nend\\n", "\n\nend\n"},
      {R"(C:\path\\to)", "C:\\path\\\\to", "C:\\path\\\\to"},  // no n after a backslash
      {R"(\\n)", "\\\\n", "\\\n"},                             // only the last backslash pairs with n
      {R"(trail\)", "trail\\", "trail\\"},
      {"Tom &amp; Jerry &lt;3 &#x263A;", "Tom & Jerry <3 \u263A", "Tom & Jerry <3 \u263A"},
      {"<![CDATA[<b>\\n</b>]]>", "<b>\\n</b>", "<b>\n</b>"},
      {"Lv. ", "Lv. ", "Lv. "},  // a trailing space is part of the text
      {"", "", ""},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.xml);
    const Lang lang("<texts><English><string name=\"k\">" + c.xml + "</string></English></texts>", "English",
                    log);
    // Strings() holds the text after the XML parser has resolved entities and CDATA but with the
    // backslash pairs untouched; GetString replaces them on the way out.
    EXPECT_EQ(lang.Strings().at("k"), c.stored);
    EXPECT_EQ(lang.GetString("k"), c.shown);
  }
}

TEST_F(LangTest, AMissingKeyComesBackAsTheKeyWithALogLine) {
  const Lang lang(kTwoLanguages, "English", log);
  EXPECT_EQ(lang.GetString("ui_nope"), "ui_nope");
  EXPECT_EQ(lang.GetString("UI_OK"), "UI_OK");  // keys are case-sensitive
  EXPECT_TRUE(capture.Contains("The specified string does not exist: ui_nope"));
  EXPECT_TRUE(capture.Contains("The specified string does not exist: UI_OK"));

  // Emptied so that the next check proves a key that is found logs nothing at any level.
  capture.Clear();
  EXPECT_EQ(lang.GetString("ui_ok"), "OK");
  EXPECT_THAT(capture.Lines(), IsEmpty());
}

// ---- tables the game cannot start with -----------------------------------------------------------

struct BrokenCase {
  std::string name;
  std::string xml;
  std::string language;
  // Each part must occur somewhere in the message; the rest of the wording is left open.
  std::vector<std::string> messageParts;
};

TEST_F(LangTest, ABrokenTableIsRejectedWithAMessageSayingWhy) {
  // The unclosed element has its wrong end tag on the third line, which is the line the message
  // must name. Asking for Thai in a table with only German falls back to English, so the missing
  // English section is what gets reported.
  const std::vector<BrokenCase> cases = {
      {"unclosed element",
       "<texts>\n  <English>\n    <string name=\"a\">A</strin>\n</texts>",
       "English",
       {"not valid XML", "line 3"}},
      {"empty text", "", "English", {"not valid XML", "line 1, column 1"}},
      {"plain text", "just words", "German", {"not valid XML"}},
      {"no English, other language asked",
       "<texts><German><string name=\"a\">A</string></German></texts>",
       "Thai",
       {"no \"English\" section", "<texts>"}},
      {"no English, English asked", "<texts><German/></texts>", "English", {"no \"English\" section"}},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A try block instead of EXPECT_THROW, because the text of the error is checked as well. An
    // exception of another type is not caught here and fails the test.
    try {
      const Lang lang(c.xml, c.language, log);
      ADD_FAILURE() << "no LangError";
    } catch (const LangError& error) {
      for (const std::string& part : c.messageParts) EXPECT_THAT(error.what(), HasSubstr(part));
    }
  }
}

TEST(LoadLangTest, AMissingOrBrokenFileIsRejectedNamingThePath) {
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "lang_test_assets";
  // A folder left by an earlier run that broke off could still hold alltexts.xml, and the
  // missing-file case would then read it.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  LogCapture capture;
  Log log(&capture);

  const std::string path = (dir / "alltexts.xml").string();
  try {
    LoadLang(dir.string(), "English", log);
    ADD_FAILURE() << "a missing file loaded";
  } catch (const LangError& error) {
    EXPECT_THAT(error.what(), HasSubstr(path));
  }

  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // LoadLang opens the file.
  std::ofstream(dir / "alltexts.xml") << "<texts><English>";
  try {
    LoadLang(dir.string(), "English", log);
    ADD_FAILURE() << "a broken file loaded";
  } catch (const LangError& error) {
    EXPECT_THAT(error.what(), HasSubstr(path));
    EXPECT_THAT(error.what(), HasSubstr("not valid XML"));
  }
  std::filesystem::remove_all(dir);
}

// ---- the game's own table ------------------------------------------------------------------------

// The keys looked up by the enemy, boss and mutant names, the HUD, the boss and victory panels and
// the upgrades (three texts each).
std::vector<std::string> KeysTheGameUses() {
  std::vector<std::string> keys = {
      // enemy, boss and mutant names
      "shortLevelName", "minionNames", "minionMoreNames", "minionNames_default", "boss_default", "mutant_default",
      // HUD windows opened by the screen controller
      "ui_settings", "ui_age_title", "ui_age_desc", "ui_select",
      // boss introduction, bestiary and victory panels
      "levelName", "ui_bestiary_title", "ui_take",
  };
  // the advert buttons, the house advert card and the notice of a data folder that keeps nothing
  for (const char* key : {"ui_watch_ad", "ui_no_advert", "house_ad_tag", "house_ad_title", "house_ad_body",
                          "house_ad_countdown", "house_ad_done", "ui_progress_not_kept"})
    keys.push_back(key);
  // one name per mutant level of the scene
  for (int level = 1; level <= 30; ++level) keys.push_back("mutant_" + std::to_string(level));
  // Built from the catalogue, so a new upgrade asks for its texts without a change here. An id
  // attackPower gives upgrade_attackPower_title, upgrade_attackPower_description and
  // upgrade_attackPower_descriptionUpgrade.
  for (const SimpleUpgrade& upgrade : Upgrades().allUpgrades) {
    for (const char* suffix : {"_title", "_description", "_descriptionUpgrade"})
      keys.push_back("upgrade_" + upgrade.id + suffix);
  }
  return keys;
}

std::vector<std::string> SplitAtCommas(const std::string& text) {
  // Starts with one empty piece, so out.back() is valid from the first character on. Pieces are
  // neither trimmed nor dropped: "a,, b" gives "a", an empty piece and " b", which lets the name
  // test find stray commas and spaces.
  std::vector<std::string> out(1);
  for (const char c : text) {
    if (c == ',') {
      out.emplace_back();
    } else {
      out.back() += c;
    }
  }
  return out;
}

class GameTextTableTest : public LangTest {
 protected:
  Lang Load(const std::string& language) { return LoadLang(VX_SOURCE_DIR "/assets", language, log); }

  // A sorted set, so two languages compare equal whatever order their entries have in the file.
  static std::set<std::string> KeysOf(const Lang& lang) {
    std::set<std::string> keys;
    for (const auto& [key, text] : lang.Strings()) keys.insert(key);
    return keys;
  }
};

TEST_F(GameTextTableTest, EnglishAndGermanLoadCleanlyWithTheSameKeys) {
  const Lang english = Load("English");
  const Lang german = Load("German");
  EXPECT_EQ(english.Language(), "English");
  EXPECT_EQ(german.Language(), "German");
  // Both loads write to the same capture, so this one check covers them: a fallback to English, a
  // repeated key or a nameless string in either would leave a warning.
  EXPECT_THAT(WarningsOf(capture), IsEmpty());
  EXPECT_EQ(KeysOf(english), KeysOf(german));
  for (const auto& [key, text] : german.Strings()) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(text.empty());
  }
}

TEST_F(GameTextTableTest, EveryKeyTheGameUsesIsThereInEveryLanguage) {
  for (const char* language : {"English", "German"}) {
    const Lang lang = Load(language);
    for (const std::string& key : KeysTheGameUses()) {
      // Looks in Strings() because GetString hands back the key itself for a missing text and
      // would hide the gap.
      EXPECT_TRUE(lang.Strings().contains(key)) << language << " lacks " << key;
    }
  }
}

TEST_F(GameTextTableTest, EnglishUpgradeTextsAreTheCatalogueDefaults) {
  const Lang english = Load("English");
  for (const SimpleUpgrade& upgrade : Upgrades().allUpgrades) {
    SCOPED_TRACE(upgrade.id);
    // GetString has already turned \n pairs into line breaks, so the catalogue's text must match
    // the form the player sees.
    EXPECT_EQ(english.GetString("upgrade_" + upgrade.id + "_title"), upgrade.title);
    EXPECT_EQ(english.GetString("upgrade_" + upgrade.id + "_description"), upgrade.decription);
    EXPECT_EQ(english.GetString("upgrade_" + upgrade.id + "_descriptionUpgrade"), upgrade.decriptionUpgrade);
  }
}

TEST_F(GameTextTableTest, TextsWithAValueKeepTheirPlaceholderInEveryLanguage) {
  const Lang english = Load("English");
  const Lang german = Load("German");
  for (const auto& [key, text] : english.Strings()) {
    SCOPED_TRACE(key);
    // Compares only whether {0} occurs, not where or how often, since word order differs between
    // languages. A key that German lacks makes at() throw and ends the test.
    EXPECT_EQ(text.find("{0}") != std::string::npos,
              german.Strings().at(key).find("{0}") != std::string::npos);
  }
}

TEST_F(GameTextTableTest, RegularEnemyNamesCoverTheLongestLevelWithoutStraySpaces) {
  constexpr std::size_t kMostSubLevels = 15;  // levels 15 and up
  for (const char* language : {"English", "German"}) {
    SCOPED_TRACE(language);
    const Lang lang = Load(language);
    const std::vector<std::string> regular = SplitAtCommas(lang.GetString("minionNames"));
    // The regular list alone has to reach this length; minionMoreNames is added afterwards, for
    // the checks of the single names only.
    EXPECT_GE(regular.size(), kMostSubLevels);
    std::vector<std::string> all = regular;
    for (const std::string& name : SplitAtCommas(lang.GetString("minionMoreNames"))) all.push_back(name);
    for (const std::string& name : all) {
      SCOPED_TRACE(name);
      EXPECT_FALSE(name.empty());
      EXPECT_NE(name.front(), ' ');
      EXPECT_NE(name.back(), ' ');
    }
  }
}

}  // namespace
}  // namespace vx
