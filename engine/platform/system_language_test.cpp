/*
 * Checks the mapping from a locale text to a language, then the choice among several sources, and
 * finally Platform::systemLanguage in a World. The detection test passes its environment in as a
 * map, so the machine's settings can't affect it. The end-to-end test changes the process
 * environment instead and asks a new World at each step.
 */
#include "engine/platform/system_language.h"

#include <cstdlib>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_services.h"

namespace eng {
namespace {

TEST(SystemLanguage, LocaleNamesMapToLanguages) {
  const std::pair<const char*, SystemLanguage> cases[] = {
      {"en_US.UTF-8", SystemLanguage::English},
      {"en", SystemLanguage::English},
      {"fr_FR.UTF-8", SystemLanguage::French},
      {"fr-CA", SystemLanguage::French},
      {"de_DE@euro", SystemLanguage::German},
      {"de_AT.ISO-8859-1@euro", SystemLanguage::German},
      {"es_MX", SystemLanguage::Spanish},
      {"it_IT", SystemLanguage::Italian},
      {"pt_BR.UTF-8", SystemLanguage::Portuguese},
      {"ru_RU.KOI8-R", SystemLanguage::Russian},
      {"ja_JP.eucJP", SystemLanguage::Japanese},
      {"ko_KR", SystemLanguage::Korean},
      {"zh_CN.GB2312", SystemLanguage::ChineseSimplified},
      {"zh_SG", SystemLanguage::ChineseSimplified},
      {"zh", SystemLanguage::ChineseSimplified},
      {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
      {"zh_HK", SystemLanguage::ChineseTraditional},
      {"zh-Hant", SystemLanguage::ChineseTraditional},
      {"zh-Hans-HK", SystemLanguage::ChineseSimplified},  // the script wins over the region
      {"tr_TR", SystemLanguage::Turkish},
      {"nl_BE", SystemLanguage::Dutch},
      {"pl_PL", SystemLanguage::Polish},
      {"ar_EG.UTF-8", SystemLanguage::Arabic},
      {"FR_fr", SystemLanguage::French},
      {"sv_SE.UTF-8", SystemLanguage::Unknown},
      {"fi", SystemLanguage::Unknown},
  };
  // The trace names the locale that failed, and ASSERT_TRUE stops the test before an empty
  // optional is dereferenced.
  for (const auto& [locale, lang] : cases) {
    SCOPED_TRACE(locale);
    auto got = LanguageFromLocale(locale);
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, lang);
  }
  // These must give nullopt, not Unknown: no text, the C locale with and without an encoding,
  // digits, and words too short or too long for a language code.
  for (const char* none : {"", "C", "POSIX", "C.UTF-8", "12", "a", "english"})
    EXPECT_FALSE(LanguageFromLocale(none)) << none;
}

// An entry is usable when it names a real language, known or not. So "sv_SE" ends the search with
// Unknown although "fr_FR" follows, while "C" passes it on to the environment.
TEST(SystemLanguage, DetectionFallsBackThroughTheEnvironmentToEnglish) {
  struct Case {
    std::vector<std::string> preferred;
    std::map<std::string, std::string> env;
    SystemLanguage expected;
  };
  const Case cases[] = {
      {{"de_DE", "fr_FR"}, {{"LANG", "ja_JP.UTF-8"}}, SystemLanguage::German},  // SDL first
      {{"sv_SE", "fr_FR"}, {}, SystemLanguage::Unknown},                        // the device's own
      {{"C"}, {{"LANG", "fr_FR.UTF-8"}}, SystemLanguage::French},               // no locale in SDL's list
      {{}, {{"LANG", "it_IT.UTF-8"}}, SystemLanguage::Italian},
      {{}, {{"LC_ALL", "pl_PL"}, {"LANG", "it_IT"}}, SystemLanguage::Polish},  // LC_ALL overrides
      {{}, {{"LC_MESSAGES", "tr_TR"}, {"LANG", "it_IT"}}, SystemLanguage::Turkish},
      {{}, {{"LC_ALL", "C"}, {"LANG", "nl_NL"}}, SystemLanguage::Dutch},  // C names no language
      {{}, {{"LANG", "POSIX"}}, SystemLanguage::English},
      {{}, {}, SystemLanguage::English},
  };
  for (const auto& c : cases) {
    // The returned pointer belongs to a string in c.env, which outlives the detection call; an
    // absent name gives null, as getenv does.
    auto env = [&c](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(DetectSystemLanguage(c.preferred, env), c.expected)
        << (c.preferred.empty() ? "(no SDL locale)" : c.preferred[0]);
  }
}

TEST(SystemLanguage, NamesRoundTrip) {
  // Relies on Unknown being the last enumerator. A name that stood twice in the table would fail,
  // because the search returns the first match.
  for (int i = 0; i <= static_cast<int>(SystemLanguage::Unknown); ++i) {
    auto lang = static_cast<SystemLanguage>(i);
    EXPECT_EQ(SystemLanguageFromName(SystemLanguageName(lang)), lang);
  }
  EXPECT_EQ(SystemLanguageFromName("chinesetraditional"), SystemLanguage::ChineseTraditional);
  EXPECT_FALSE(SystemLanguageFromName("Klingon"));
}

// End to end: the device language as SDL and the environment report it.
TEST(SystemLanguage, PlatformReadsTheDeviceLanguage) {
  // LC_ALL and LC_MESSAGES are looked up before LANG, and DOWNSLIDE_LANGUAGE overrides the device,
  // so they have to go for LANG to decide.
  for (const char* v : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "DOWNSLIDE_LANGUAGE"}) unsetenv(v);
  setenv("LANG", "ja_JP.UTF-8", 1);
  {
    World world;
    EXPECT_EQ(Platform::systemLanguage(), SystemLanguage::Japanese);
  }
  setenv("DOWNSLIDE_LANGUAGE", "Korean", 1);  // a run's override beats the device
  {
    World world;
    EXPECT_EQ(Platform::systemLanguage(), SystemLanguage::Korean);
  }
  // Removed so that the config is the only override left in the next step.
  unsetenv("DOWNSLIDE_LANGUAGE");
  {
    World world;
    PlatformConfig config;
    // Differs from the Japanese still set in LANG, so the expected value can only come from the
    // config.
    config.language = SystemLanguage::Arabic;
    PlatformServices::Of(world).Configure(config);
    EXPECT_EQ(Platform::systemLanguage(), SystemLanguage::Arabic);
  }
}

}  // namespace
}  // namespace eng
