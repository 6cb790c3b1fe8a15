/*
 * Builds a row of section markers and keeps it in step with the match. Setup binds the app and its
 * core and subscribes to the section events, but creates no markers. InitSections does that from
 * the builder's section instances, so it has to run after Setup and once those exist. From then on
 * both events end in RefreshSections, which recomputes every marker from the builder's current
 * index.
 */
#include "ui/hud/ui_level_sections_progression.h"

#include "app/controller/app_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"

void UILevelSectionsProgression::Unsubscribe() {
  if (CoreController* c = core_.get()) {
    c->onSectionCompleted -= eng::Bind(this, &UILevelSectionsProgression::OnSectionCompleted);
    c->onSectionChanged -= eng::Bind(this, &UILevelSectionsProgression::OnSectionChanged);
  }
}

void UILevelSectionsProgression::OnDestroy() { Unsubscribe(); }

void UILevelSectionsProgression::Setup(AppController* app) {
  // Must come before core_ is replaced: the old core would otherwise keep the handlers, and a
  // repeated Setup with the same app would add them twice.
  Unsubscribe();
  app_ = app;
  core_.Reset(app ? app->coreGame.get() : nullptr);
  if (CoreController* c = core_.get()) {
    c->onSectionCompleted += eng::Bind(this, &UILevelSectionsProgression::OnSectionCompleted);
    c->onSectionChanged += eng::Bind(this, &UILevelSectionsProgression::OnSectionChanged);
  }
}

void UILevelSectionsProgression::InitSections() {
  const int64_t level = app_ ? app_->GetPlayerLevel() : 0;
  if (UISection* s = startSection.get()) {
    // The stored level counts from zero here: at level 4 the start marker reads 5 and the last
    // section's marker reads 6.
    s->SetLevel(level + 1);
    s->Refresh(false, true);
  }
  eng::Transform* cont = sectionsCont.get();
  if (cont)
    for (int i = cont->childCount(); i-- > 0;) eng::DestroyImmediate(&cont->GetChild(i)->gameObject());
  sections_.clear();
  CoreController* core = core_.get();
  LevelBuilderMultipleSections* builder = core ? core->levelBuilder.get() : nullptr;
  const size_t n = builder ? builder->sectionInstances.size() : 0;
  UISection* prefab = sectionPrefab.get();
  if (prefab && cont) {
    for (size_t i = 0; i < n; ++i) {
      eng::GameObject* copy = eng::Instantiate(prefab->gameObject(), cont);
      copy->SetActive(true);
      auto* s = copy->GetComponent<UISection>();
      sections_.emplace_back(s);
      if (i + 1 == n) s->SetLevel(level + 2);
    }
  }
  RefreshSections(false);
}

void UILevelSectionsProgression::RefreshSections(bool currentComplete) {
  CoreController* core = core_.get();
  LevelBuilderMultipleSections* builder = core ? core->levelBuilder.get() : nullptr;
  const int c = builder ? builder->CurrentSectionIndex : 0;
  for (size_t i = 0; i < sections_.size(); ++i) {
    UISection* s = sections_[i].get();
    if (!s) continue;
    const int idx = static_cast<int>(i);
    // With c = 1, marker 0 is complete, marker 1 is current and marker 2 is neither; when section
    // 1 completes, marker 1 becomes both.
    s->Refresh(idx == c, idx < c || (idx == c && currentComplete));
  }
}
