/*
 * These tests exercise localisation from single key lookups up to language choice, live text
 * refresh and the shipped tables. Most build an eng::World first, then a manager over either the
 * shipped list or tables made in the test, and check the resulting texts. Log lines are part of
 * the expected behaviour, so a LogCapture is opened before the step whose messages it counts.
 * Activation order matters throughout, because managers and texts do their first work when their
 * object becomes active.
 */
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/platform/platform_services.h"
#include "engine/serial/asset_registry.h"
#include "engine/serial/resources.h"
#include "engine/testing/temp_dir.h"
#include "engine/ui/text.h"
#include "toolkit/localization/locale_def.h"
#include "toolkit/localization/locales_list.h"
#include "toolkit/localization/localization_manager.h"
#include "toolkit/localization/localization_utils.h"
#include "toolkit/localization/localized_text.h"
#include "toolkit/localization/register_localization.h"

namespace {

using namespace Ovix::MoxaToolkit::Localization;
using eng::SystemLanguage;

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The table types must be registered before a test loads JSON tables through eng::Resources.
    RegisterLocalization();
    eng::Debug::SetStderrEnabled(false);
  }
  void TearDown() override { eng::Debug::SetStderrEnabled(true); }

  // A manager over the shipped tables, on a device speaking `device`.
  static LocalizationManager* ShippedManager(eng::World& world, SystemLanguage device, bool autoSetLang = true) {
    eng::PlatformServices::Of(world).Configure(eng::PlatformConfig{.language = device});
    auto* go = eng::GameObject::Create("Localization");
    // The object stays inactive while its fields are filled, so that the manager wakes with its
    // list and autoSetLang already set. The device language is configured earlier still, as waking
    // may read it.
    go->SetActive(false);
    auto* m = go->AddComponent<LocalizationManager>();
    m->localesList = eng::Resources::Load<LocalesList>("locales/locales");
    m->autoSetLang = autoSetLang;
    go->SetActive(true);
    return m;
  }
};

// An empty key wins over a missing table, so it gives an empty text in both cases. The two markers
// differ: "#####" means no table at all, "#play#" means a table without that key.
TEST_F(LocalizationTest, LookupsShowVisibleMarkersForWhatIsMissing) {
  LocaleDef table;
  table.keys.Set("play", "Play");
  EXPECT_EQ(LocalizationUtils::Localize(&table, "play"), "Play");
  EXPECT_EQ(LocalizationUtils::Localize(&table, ""), "");
  EXPECT_EQ(LocalizationUtils::Localize(nullptr, ""), "");
  EXPECT_EQ(LocalizationUtils::Localize(nullptr, "play"), "#####");
  table.keys.Remove("play");
  EXPECT_EQ(LocalizationUtils::Localize(&table, "play"), "#play#");
}

TEST_F(LocalizationTest, FormatFillsNumberedPlaceholdersOrWarnsAndKeepsTheText) {
  eng::World world;
  auto* m = eng::GameObject::Create("L")->AddComponent<LocalizationManager>();
  auto table = eng::AssetRegistry::Create<LocaleDef>();
  struct Case {
    const char* text;
    std::vector<std::string> args;
    const char* expected;
    bool warns;
  };
  // Doubled braces are literals, so "{{0}} is {0}" with "7" gives "{0} is 7", and surplus
  // arguments are ignored. The last five must come back unfilled: index 1 with one argument, an
  // unclosed brace, a lone closing brace, a name instead of a number, and a format suffix.
  const Case cases[] = {
      {"x{0}", {"3"}, "x3", false},
      {"{1} after {0}", {"a", "b"}, "b after a", false},
      {"{{0}} is {0}", {"7"}, "{0} is 7", false},
      {"no placeholder", {"1"}, "no placeholder", false},
      {"x{1}", {"3"}, "x{1}", true},
      {"x{0", {"3"}, "x{0", true},
      {"x}0", {"3"}, "x}0", true},
      {"x{a}", {"3"}, "x{a}", true},
      {"x{0:F1}", {"3"}, "x{0:F1}", true},
  };
  // The manager refers to this table rather than copying it, so the loop can rewrite key "k" in
  // place without making the table current again.
  m->TestLocale(table.get());
  for (const Case& c : cases) {
    table->keys.Set("k", c.text);
    // A new capture for each case keeps the warning count at 0 or 1 instead of adding up.
    eng::LogCapture log;
    EXPECT_EQ(m->LocalizeFormat("k", c.args), c.expected) << c.text;
    EXPECT_EQ(log.CountContaining("Locale key k does not match the required format"), c.warns ? 1 : 0) << c.text;
  }
}

TEST_F(LocalizationTest, TheDeviceLanguagePicksItsTableAndOthersFallBackToEnglish) {
  struct Case {
    SystemLanguage device;
    const char* code;
    const char* logged;  // the fallback line, or null
  };
  const Case cases[] = {
      {SystemLanguage::English, "EN", nullptr},
      {SystemLanguage::French, "FR", nullptr},
      {SystemLanguage::German, "DE", nullptr},
      {SystemLanguage::Spanish, "EN", "No specific locale found for languageSpanish. Using default : English"},
      {SystemLanguage::Japanese, "EN", "No specific locale found for languageJapanese. Using default : English"},
      {SystemLanguage::Unknown, "EN", "No specific locale found for languageUnknown. Using default : English"},
  };
  for (const Case& c : cases) {
    eng::World world;
    // The capture precedes the manager because the fallback line is logged while the manager
    // wakes.
    eng::LogCapture log;
    LocalizationManager* m = ShippedManager(world, c.device);
    ASSERT_NE(m->CurrentLocale(), nullptr);
    EXPECT_EQ(m->CurrentLocale()->languageCode, c.code) << eng::SystemLanguageName(c.device);
    EXPECT_EQ(log.CountContaining("No specific locale found"), c.logged ? 1 : 0);
    if (c.logged) {
      EXPECT_TRUE(log.Contains(c.logged));
    }
    EXPECT_EQ(log.Count(eng::LogType::Error), 0);
  }
}

// With autoSetLang off no table is current, so even a key the tables hold shows "#####". Unknown
// is then resolved to the configured German device, replacing the French chosen just before.
TEST_F(LocalizationTest, UnknownAsksTheDeviceAndNothingIsPickedWithoutAutoSetLang) {
  eng::World world;
  LocalizationManager* m = ShippedManager(world, SystemLanguage::German, false);
  EXPECT_EQ(m->CurrentLocale(), nullptr);
  EXPECT_EQ(m->Localize("perfect"), "#####");
  m->SetLanguage(SystemLanguage::French);
  EXPECT_EQ(m->Localize("perfect"), "Parfait");
  m->SetLanguage(SystemLanguage::Unknown);
  EXPECT_EQ(m->Localize("perfect"), "Perfekt");
}

TEST_F(LocalizationTest, WithoutTablesTheErrorIsLoggedAndNoEventRaised) {
  eng::World world;
  auto* go = eng::GameObject::Create("L");
  go->SetActive(false);
  auto* m = go->AddComponent<LocalizationManager>();
  auto empty = eng::AssetRegistry::Create<LocalesList>();
  m->localesList = empty.get();
  int raised = 0;
  // The listener is added while the object is inactive, so an event raised during waking would be
  // counted too.
  m->OnLangChanged.Add([&] { ++raised; });
  eng::LogCapture log;
  go->SetActive(true);
  EXPECT_TRUE(log.Contains("No locale defined"));
  EXPECT_EQ(raised, 0);
  auto table = eng::AssetRegistry::Create<LocaleDef>();
  m->TestLocale(table.get());
  EXPECT_EQ(raised, 1);
  // With an empty list there is no first table to fall back to, so the current one is dropped and
  // the count stays at 1.
  m->SetLanguage(SystemLanguage::English);  // clears the current table first
  EXPECT_EQ(m->CurrentLocale(), nullptr);
  EXPECT_EQ(raised, 1);
}

TEST_F(LocalizationTest, EnabledTextsFollowLanguageChangesAtOnce) {
  eng::World world;
  LocalizationManager* m = ShippedManager(world, SystemLanguage::English);
  // The Text is added before the LocalizedText, whose Awake looks for it on the same object. The
  // manager must already exist as well, since OnEnable subscribes only when it finds an instance.
  auto makeText = [](const char* name, const char* key) {
    auto* go = eng::GameObject::Create(name);
    auto* text = go->AddComponent<eng::Text>();
    auto* lt = go->AddComponent<LocalizedText>();
    lt->ChangeKey(key);
    return text;
  };
  eng::Text* perfect = makeText("Perfect", "perfect");
  eng::Text* bad = makeText("Bad", "bad");
  eng::Text* hidden = makeText("Hidden", "perfect");
  eng::Text* missing = makeText("Missing", "play");
  EXPECT_EQ(perfect->text, "Perfect");
  EXPECT_EQ(missing->text, "#play#");
  hidden->gameObject().SetActive(false);

  m->SetLanguage(SystemLanguage::French);
  EXPECT_EQ(perfect->text, "Parfait");
  EXPECT_EQ(bad->text, "Raté");
  EXPECT_EQ(hidden->text, "Perfect") << "disabled texts are not refreshed";
  hidden->gameObject().SetActive(true);
  EXPECT_EQ(hidden->text, "Parfait") << "but catch up when shown again";

  auto* lt = perfect->gameObject().GetComponent<LocalizedText>();
  lt->ChangeKey("");
  EXPECT_EQ(perfect->text, "");
  // Subscribed once per enabled text, and not at all while disabled.
  lt->ChangeKey("bad");
  // Counts are compared with this starting value because the other texts are subscribed too.
  // Disabling removes one handler and enabling puts exactly one back.
  const size_t subscribed = m->OnLangChanged.Count();
  perfect->gameObject().SetActive(false);
  EXPECT_EQ(m->OnLangChanged.Count(), subscribed - 1);
  perfect->gameObject().SetActive(true);
  EXPECT_EQ(m->OnLangChanged.Count(), subscribed);
  m->SetLanguage(SystemLanguage::German);
  EXPECT_EQ(perfect->text, "Schlecht");

  // A text element without a Text shows nothing and does not fail.
  auto* bare = eng::GameObject::Create("Bare")->AddComponent<LocalizedText>();
  bare->ChangeKey("perfect");
  EXPECT_EQ(bare->text.get(), nullptr);
}

TEST_F(LocalizationTest, EveryShippedTableHasEveryEnglishKeyWithTheSamePlaceholders) {
  eng::World world;
  eng::LogCapture log;
  const auto* list = eng::Resources::Load<LocalesList>("locales/locales");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(log.Count(eng::LogType::Error), 0) << (log.entries().empty() ? "" : log.entries()[0].text);
  ASSERT_GE(list->locales.size(), 3u);
  const LocaleDef* english = list->locales[0].get();
  ASSERT_NE(english, nullptr);
  EXPECT_EQ(english->language, SystemLanguage::English) << "English is the default table";
  // A multiset ignores order but keeps repeats: "{1} after {0}" matches "{0} then {1}", while
  // using "{0}" twice against once does not.
  auto placeholders = [](const std::string& text) {
    std::multiset<std::string> out;
    // The search resumes one character after each opening brace, so "{{0}}" yields both "{{0}" and
    // "{0}".
    for (size_t i = text.find('{'); i != std::string::npos; i = text.find('{', i + 1))
      out.insert(text.substr(i, text.find('}', i) - i + 1));
    return out;
  };
  std::set<SystemLanguage> languages;
  for (const auto& ref : list->locales) {
    const LocaleDef* table = ref.get();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(languages.insert(table->language).second) << "two tables for " << table->languageCode;
    // A set drops duplicates, so it is smaller than the key list when a key is repeated.
    EXPECT_EQ(std::set<std::string>(table->keys.keys.begin(), table->keys.keys.end()).size(), table->keys.keys.size())
        << table->languageCode << " repeats a key";
    // The comparison runs from English to the others, so extra keys in a translation are not
    // reported.
    for (const auto& [key, text] : english->keys) {
      const std::string* translated = table->keys.Find(key);
      ASSERT_NE(translated, nullptr) << table->languageCode << " lacks \"" << key << "\"";
      EXPECT_FALSE(translated->empty()) << table->languageCode << " " << key;
      EXPECT_EQ(placeholders(*translated), placeholders(text)) << table->languageCode << " " << key;
    }
  }
  for (SystemLanguage l : {SystemLanguage::English, SystemLanguage::French, SystemLanguage::German})
    EXPECT_TRUE(languages.count(l)) << eng::SystemLanguageName(l);
}

TEST_F(LocalizationTest, AMalformedTableIsReportedWithItsFileAndTheOthersStillServe) {
  // Declared before the world, the directory is destroyed after it.
  eng::testing::TempDir tmp;
  auto write = [&](const std::string& rel, const std::string& text) {
    std::filesystem::create_directories((tmp.path() / rel).parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(tmp.path() / rel) << text;
  };
  write("locales/en.json",
        R"({"type": "LocaleDef", "language": "English", "languageCode": "EN",
            "keys": {"keys": ["play"], "values": ["Play"]}})");
  // Two independent faults, a misspelt language and two keys for one value, show that one load
  // reports both.
  write("locales/fr.json",
        R"({"type": "LocaleDef", "language": "Frennch", "languageCode": "FR",
            "keys": {"keys": ["play", "quit"], "values": ["Jouer"]}})");
  write("locales/locales.json", R"({"type": "LocalesList", "locales": ["locales/en", "locales/fr"]})");
  eng::World world(eng::WorldConfig{.contentDir = tmp.str()});
  eng::LogCapture log;
  auto* list = eng::Resources::Load<LocalesList>("locales/locales");
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(log.Contains("locales/fr.json: /language: unknown language \"Frennch\""));
  EXPECT_TRUE(log.Contains("locales/fr.json: /keys: there are 2 keys and 1 values"));
  auto* m = eng::GameObject::Create("L")->AddComponent<LocalizationManager>();
  m->localesList = list;
  // The table is made current directly, since its unreadable language name cannot select it.
  m->TestLocale(list->locales[1].get());
  EXPECT_EQ(m->Localize("play"), "#play#") << "the broken table shows its gaps";
  m->SetLanguage(SystemLanguage::English);
  EXPECT_EQ(m->Localize("play"), "Play");
}

}  // namespace
