// The application controller's entries of the debug panel.
#include "ambiance/ambiance_controller.h"
#include "app/controller/app_controller.h"
#include "defs/core_def.h"
#include "engine/core/prefs.h"
#include "match/core_controller.h"
#include "profile/saved_data/saved_data_inventory.h"
#include "toolkit/debug_logs/logs_display.h"
#include "track/level_builder/level_builder_multiple_sections.h"

namespace {

using eng::Color;
using eng::KeyCode;

// Builds an entry that runs a function when chosen; its list of sub-entries stays empty.
DebugFunction Entry(std::string name, std::function<void()> f, KeyCode key = KeyCode::None, bool newLine = false,
                    Color color = Color(1, 1, 1, 1)) {
  return DebugFunction{
      .function = std::move(f), .name = std::move(name), .keyToTrigger = key, .bgColor = color, .newLine = newLine};
}

// The counterpart of Entry: it carries sub-entries and no function or key of its own.
DebugFunction SubMenu(std::string name, std::vector<DebugFunction> entries, bool newLine, Color color) {
  return DebugFunction{.functions = std::move(entries), .name = std::move(name), .bgColor = color, .newLine = newLine};
}

const Color kYellow(1, 0.92156863f, 0.015686275f, 1);

}  // namespace

// Builds the list once and returns the kept one afterwards, so the level, ambiance and skin
// submenus show what was available at the first call. The reference stays valid as long as the
// controller, and the entries capture this, so they must not outlive it either.
const std::vector<DebugFunction>& AppController::debugFunctions() {
  if (debugFunctions_) return *debugFunctions_;
  // These look the objects up when an entry is pressed, not when the list is built. An entry whose
  // target is gone by then does nothing.
  auto inventory = [this] { return appInventoryController.get(); };
  auto core = [this] { return coreGame.get(); };
  std::vector<DebugFunction> list;
  list.push_back(Entry(
      "POOR",
      [inventory] {
        if (auto* i = inventory()) i->DebugPoor();
      },
      KeyCode::None, false, Color(0.5f, 1, 1, 1)));
  for (int64_t amount : {int64_t{1}, int64_t{100}}) {
    list.push_back(Entry("RICH +" + std::to_string(amount), [inventory, amount] {
      if (auto* i = inventory()) i->DebugRich(amount);
    }));
  }
  // Kept out of the loop above because it has its own colour.
  list.push_back(Entry(
      "RICH +100000",
      [inventory] {
        if (auto* i = inventory()) i->DebugRich(100000);
      },
      KeyCode::None, false, Color(1, 1, 0.5f, 1)));
  list.push_back(Entry(
      "<color=\"blue\">W</color>IN",
      [core] {
        if (auto* c = core()) c->DebugWin();
      },
      KeyCode::W, true, Color(0, 1, 0, 1)));
  list.push_back(Entry(
      "<color=\"blue\">L</color>OSE",
      [core] {
        if (auto* c = core()) c->DebugLose();
      },
      KeyCode::L, false, Color(1, 0, 0, 1)));
  list.push_back(Entry(
      "<color=\"blue\">Q</color>UIT LEVEL", [this] { Quit(); }, KeyCode::Q, true, Color(1, 0.5f, 0.5f, 1)));
  // Only raises the flag; Update does the restart. The quit entry before it acts at once.
  list.push_back(Entry(
      "<color=\"blue\">R</color>ESTART LEVEL", [this] { needRestart = true; }, KeyCode::R));
  list.push_back(Entry(
      "LEVEL <color=\"yellow\">U</color>P", [this] { DebugNextLevel(); }, KeyCode::U, false, Color(0, 0, 1, 1)));
  list.push_back(SubMenu("Select Level", GetLevelDebugs(), true, kYellow));
  list.push_back(SubMenu("Select Ambiance", GetAmbianceDebugs(), false, Color(1, 0.46078432f, 0.007843138f, 1)));
  list.push_back(SubMenu("Select Skin", GetSkinDebugs(), false, Color(1, 1, 1, 1)));
  list.push_back(Entry(
      "Show Logs",
      [this] {
        // The scene field is a plain Behaviour, so the cast finds out whether it really is the log
        // display.
        if (auto* logs = dynamic_cast<Ovix::MoxaToolkit::LogsDisplay*>(logsDisplay.get())) logs->ToggleUI();
      },
      KeyCode::None, true, kYellow));
  // The SDK in use shows no full-screen ad of its own, so there is never one to close.
  list.push_back(Entry(
      "Close Ad (<color=\"blue\">esc</color>)", [] {}, KeyCode::Escape));
  debugFunctions_ = std::move(list);
  return *debugFunctions_;
}

// Offers the default levels and one entry for each section of the progression. Without a match,
// definition or progression, only the default entry is listed.
std::vector<DebugFunction> AppController::GetLevelDebugs() {
  // The builder's forced list takes effect when the level is built, so each entry also asks
  // the next warm-up to build it again rather than replay the level already built.
  auto force = [this](eng::ObjectRef<eng::GameObject> section) {
    CoreController* core = coreGame.get();
    if (LevelBuilderMultipleSections* builder = core ? core->levelBuilder.get() : nullptr) {
      // Clearing first makes a choice replace the one before it. The default entry passes an empty
      // reference, which leaves the list empty and so lifts the forcing.
      builder->debugForcedLevel.clear();
      if (section) builder->debugForcedLevel.push_back(section);
      core->rebuildOnNextWarmup = true;
    }
    // Set even without a builder, so choosing an entry always leads back to the menu at the next
    // Update, where Quit warms up the level.
    needQuit = true;
  };
  std::vector<DebugFunction> out;
  out.push_back(Entry(
      "DEFAULT LEVELS", [force] { force({}); }, KeyCode::None, true));
  const CoreController* core = coreGame.get();
  const CoreDef* def = core ? core->def.get() : nullptr;
  if (const ProgressionDef* prog = def ? def->GetProgression() : nullptr) {
    for (const auto& section : prog->sections) {
      // Empty slots are skipped because the entry needs the section's name.
      if (!section) continue;
      // The entry keeps its own reference, since it is pressed long after the loop variable is
      // gone.
      eng::ObjectRef<eng::GameObject> ref = section;
      out.push_back(Entry(
          section->name(), [force, ref] { force(ref); }, KeyCode::None, true));
    }
  }
  return out;
}

// Each ambiance entry forces its definition and asks for a quit; the default entry passes null
// instead. The controller is looked up here to list the definitions and again at each press, so an
// entry doesn't depend on the instance that was present when the list was built.
std::vector<DebugFunction> AppController::GetAmbianceDebugs() {
  using Ambiance::AmbianceController;
  std::vector<DebugFunction> out;
  out.push_back(Entry(
      "DEFAULT Ambiance",
      [this] {
        if (AmbianceController* a = AmbianceController::Instance()) a->ForceAmbiance(nullptr);
        needQuit = true;
      },
      KeyCode::None, true));
  const AmbianceController* controller = AmbianceController::Instance();
  // Without a controller or its definitions, the menu holds just the default entry.
  if (const Ambiance::AmbiancesDef* defs = controller ? controller->ambiancesDef.get() : nullptr) {
    for (const auto& amb : defs->GetAmbiancesList()) {
      if (!amb) continue;
      eng::ObjectRef<Ambiance::AmbianceDef> ref = amb;
      out.push_back(Entry(
          amb->name(),
          [this, ref] {
            if (AmbianceController* a = AmbianceController::Instance()) a->ForceAmbiance(ref.get());
            needQuit = true;
          },
          KeyCode::None, true));
    }
  }
  return out;
}

// The skin controller is fetched through PlayerSkinController at each press, so building this menu
// doesn't create it.
std::vector<DebugFunction> AppController::GetSkinDebugs() {
  std::vector<DebugFunction> out;
  out.push_back(Entry(
      "DEFAULT",
      [this] {
        // Lifts the forced skin without applying anything here; the Quit requested below applies
        // the current skin.
        if (IPlayerSkinController* skins = PlayerSkinController()) skins->ForceSkin(nullptr);
        needQuit = true;
      },
      KeyCode::None, true));
  if (const MetaDef* meta = metaDef.get()) {
    for (const auto& skin : meta->playerSkins) {
      if (!skin) continue;
      eng::ObjectRef<eng::Asset> ref = skin;
      out.push_back(Entry(
          skin->name(),
          [this, ref] {
            if (IPlayerSkinController* skins = PlayerSkinController()) {
              skins->ForceSkin(ref.get());
              // Shows the chosen skin at once, ahead of the Quit at the next Update, which applies
              // it again before the warm-up.
              skins->ApplyCurrent();
            }
            needQuit = true;
          },
          KeyCode::None, true));
    }
  }
  return out;
}
