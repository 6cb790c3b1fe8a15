/*
 * Builds the developer panel's buttons from lists of debug functions and keeps its version and
 * cohort line current. Awake finds the controller and wires the fixed buttons; the first OnEnable
 * fills the main layout. FillDynamicDebugs serves both that layout and the sub-panels, and a
 * button with a sub-list comes back to it through HandlerOf and OpenSubPanel. The cohort picker is
 * such a list, made anew at each opening.
 */
#include "ui/debug_panel/ui_debug.h"

#include <algorithm>

#include "app/controller/version_data.h"
#include "engine/core/core.h"
#include "engine/core/instantiate.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "profile/zindle/meta_zindle.h"
#include "toolkit/abtests/ab_features_controller.h"
#include "toolkit/pooling/transform_extensions.h"

namespace {
// Prefers the controller's own instance and falls back to the shared one. The result can still be
// null, so callers check it.
IZindle* ZindleOf(const AppController* app) {
  if (app && app->zindle) return app->zindle;
  return MetaZindle::Instance();
}
}  // namespace

void UIDebug::Awake() {
  if (!app) {
    for (const auto& root : eng::World::Get().scene().roots())
      if (auto* a = root->GetComponentInChildren<AppController>(true)) {
        app.Reset(a);
        break;
      }
  }
  if (eng::GameObject* v = videoMask.get()) v->SetActive(false);
  if (eng::Button* b = cohortsButton.get()) b->onClick.Add(this, [this] { OpenAbCohorts(); });
  if (eng::Button* b = resetButton.get()) b->onClick.Add(this, [this] { ResetData(); });
}

// The rows are built on the first activation only; without the guard each reopening would add them
// again.
void UIDebug::OnEnable() {
  if (built_) return;
  built_ = true;
  if (eng::RectTransform* c = dynamicDebugListsContainer.get())
    Ovix::MoxaToolkit::Pooling::TransformExtensions::ClearChildren(c->transform());
  if (AppController* a = app.get()) FillDynamicDebugs(a->debugFunctions(), dynamicParentLayout.get());
  UpdateInfo();
}

// Starts a row at the first entry and at each entry marked newLine. Entries A, B (newLine) and C
// give two rows: A, then B and C.
void UIDebug::FillDynamicDebugs(const std::vector<DebugFunction>& debugFunctions, eng::Transform* layout) {
  eng::GameObject* linePrefab = dynamicLinePrefab.get();
  eng::GameObject* buttonPrefab = dynamicButtonPrefab.get();
  if (!layout || !linePrefab || !buttonPrefab) {
    eng::Debug::LogError("UIDebug " + gameObject().name() + " needs a layout, a line and a button template", this);
    return;
  }
  eng::Transform* line = nullptr;
  for (const DebugFunction& f : debugFunctions) {
    if (!line || f.newLine) {
      eng::GameObject* row = eng::Instantiate(*linePrefab, layout);
      row->SetActive(true);
      line = &row->transform();
    }
    eng::GameObject* copy = eng::Instantiate(*buttonPrefab, line);
    copy->set_name(f.name);
    copy->SetActive(true);
    if (auto* label = copy->GetComponentInChildren<eng::Text>(true)) {
      label->text = f.name;
      // Dark labels on light buttons, light ones on dark buttons.
      const float luminance = 0.299f * f.bgColor.r + 0.587f * f.bgColor.g + 0.114f * f.bgColor.b;
      // Pure red has a luminance of 0.299 and gets white text; pure green, at 0.587, keeps the
      // template's colour.
      if (luminance < 0.45f) label->color = eng::Color(1, 1, 1, 1);
    }
    if (auto* image = copy->GetComponent<eng::Image>()) image->color = f.bgColor;
    if (auto* button = copy->GetComponent<eng::Button>()) button->onClick.Add(this, HandlerOf(f));
  }
}

// A direct function wins over a sub-list, and an entry with neither gets a handler that does
// nothing.
std::function<void()> UIDebug::HandlerOf(const DebugFunction& f) {
  if (f.function) return f.function;
  // The list is copied into the handler, since the vector it came from may be gone by the time of
  // the click.
  if (!f.functions.empty()) return [this, list = f.functions] { OpenSubPanel(list); };
  return [] {};
}

UIDebugDynamicList* UIDebug::OpenSubPanel(const std::vector<DebugFunction>& functions) {
  eng::GameObject* prefab = dynamicDebugListPrefab.get();
  eng::RectTransform* parent = dynamicDebugListsContainer.get();
  if (!prefab || !parent) return nullptr;
  eng::GameObject* copy = eng::Instantiate(*prefab, &parent->transform());
  auto* list = copy->GetComponent<UIDebugDynamicList>();
  // Without a container the rows go directly under the copy. Only a real container is cleared,
  // because clearing the copy itself would remove the sub-panel's own children.
  eng::Transform* cont = list && list->container ? &list->container->transform() : &copy->transform();
  if (list && list->container) Ovix::MoxaToolkit::Pooling::TransformExtensions::ClearChildren(*cont);
  FillDynamicDebugs(functions, cont);
  // Shown only after its rows are in place.
  copy->SetActive(true);
  return list;
}

void UIDebug::UpdateInfo() {
  IZindle* z = ZindleOf(app.get());
  if (!z || !infos) return;
  const VersionData* version = VersionUtils::GetVersionData();
  infos->set_text("Version : " + (version ? version->GetFullDebugVersion() : std::string("?")) +
                  "\n A/B Cohort : " + z->GetPlayerCohort());
}

// The line is refreshed after the reset so that it reads the cohort as the reset left it.
void UIDebug::ResetData() {
  if (AppController* a = app.get()) a->ResetData(true);
  UpdateInfo();
}

// Changes only the opacity; the objects stay active.
void UIDebug::ToggleUI(bool value) {
  if (eng::CanvasGroup* g = ui.get()) g->alpha = value ? 1.0f : 0.0f;
}

// Lists the choice of no cohort first, then the reported cohorts, a separator that does nothing,
// and last the cohorts that only the feature definitions mention.
void UIDebug::OpenAbCohorts() {
  IZindle* z = ZindleOf(app.get());
  auto set = [this](std::optional<std::string> cohort) {
    // The cohort is captured by value because the handler runs long after this function has
    // returned.
    return [this, cohort] {
      if (AppController* a = app.get()) a->SetPlayerCohort(cohort);
      UpdateInfo();
    };
  };
  std::vector<DebugFunction> list;
  auto add = [&list](std::string name, std::function<void()> f) {
    list.push_back(DebugFunction{.function = std::move(f), .name = std::move(name), .newLine = true});
  };
  add("NO COHORT", set(std::nullopt));
  std::vector<std::string> reported = z ? z->GetAbTests() : std::vector<std::string>{};
  for (const std::string& c : reported) add(c, set(c));
  add("========================", [] {});
  std::vector<std::string> off;
  if (auto* features = Ovix::MoxaToolkit::ABTests::ABFeaturesController::Instance(); features && features->def) {
    for (const auto& feature : features->def->features)
      for (const auto& m : feature.modifierCohort) {
        const bool known = std::find(reported.begin(), reported.end(), m.cohort) != reported.end() ||
                           std::find(off.begin(), off.end(), m.cohort) != off.end();
        // With A reported and modifiers naming A, B and B, only one B is added.
        if (!known) off.push_back(m.cohort);
      }
  }
  for (const std::string& c : off) add("[OFF]" + c, set(c));
  abCohortFunction = DebugFunction{.functions = list, .name = "A/B Cohorts"};
  OpenSubPanel(list);
}
