/*
 * Builds a level by chaining section templates end to end, then runs it during the race.
 * _GenerateLevel draws a template list and Build places it, over and over until no section crosses
 * another or leaves the heading limit; only then are the sections set up, their grounds fused into
 * one mesh and the piste measured. Update uses that measure to find the rider's section, to fill
 * the sections ahead and to switch off those behind. Each random choice comes from the level's one
 * generator, so the order of the draws is part of the result.
 */
#include "track/level_builder/level_builder_multiple_sections.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "toolkit/pooling/pools_manager.h"
#include "track/level_builder/level_generator.h"
#include "track/sections/ground_probe.h"
#include "track/sections/optional_element.h"

using Ovix::MoxaToolkit::SeededRandom;
using Ovix::MoxaToolkit::Pooling::PoolsManager;

namespace {

// After the 8th failed attempt the exclusion list is dropped, so attempts 9 to 12 may draw the
// previous level's sections again. The 12th failure brings the fallback to level index 0.
constexpr int kFailuresBeforeForgettingPrevious = 8;
constexpr int kFailuresBeforeFallback = 12;
// Rounding in the chained placements: a section that turns exactly to the limit stays within it.
constexpr float kHeadingSlack = 0.05f;

// The placement the next section takes from an end marker. Read through the marker's matrix,
// so a marker inside a mirrored copy yields the mirrored direction (a world rotation alone
// ignores the parent's negative scale and would send the next section the unmirrored way).
void NextPlacement(const eng::Transform& end, eng::Vector3& position, eng::Quaternion& rotation) {
  // Column 3 of the matrix holds the translation. The axes below are multiplied with w = 0 to
  // leave it out, and normalized because the matrix also carries scale. LookRotation then returns
  // a pure rotation, so a mirrored section bends the path but does not mirror the section after
  // it.
  const eng::Matrix4x4& m = end.localToWorldMatrix();
  position = eng::Vector3(m[3]);
  const eng::Vector3 forward = glm::normalize(eng::Vector3(m * eng::Vector4(0, 0, 1, 0)));
  const eng::Vector3 up = glm::normalize(eng::Vector3(m * eng::Vector4(0, 1, 0, 0)));
  rotation = eng::Quat::LookRotation(forward, up);
}

}  // namespace

::Section* LevelBuilderMultipleSections::CurrentSection() const {
  if (CurrentSectionIndex < 0 || static_cast<size_t>(CurrentSectionIndex) >= sectionInstances.size()) return nullptr;
  return sectionInstances[static_cast<size_t>(CurrentSectionIndex)].get();
}

::Section* LevelBuilderMultipleSections::LastSection() const {
  return sectionInstances.empty() ? nullptr : sectionInstances.back().get();
}

bool LevelBuilderMultipleSections::NextSection() {
  // The size is cast to signed before subtracting, so an empty level compares with -1 and not with
  // a huge unsigned number.
  if (CurrentSectionIndex < static_cast<int32_t>(sectionInstances.size()) - 1) {
    ++CurrentSectionIndex;
    return true;
  }
  return false;
}

void LevelBuilderMultipleSections::_GenerateLevel(int64_t levelIdx, SeededRandom& random) {
  const ::CoreDef& def = *CoreDef();
  meshParts.clear();
  lastGenerationFailures = lastGenerationHeadingFailures = lastGenerationHeadingFlips = 0;
  for (;;) {
    // A failed attempt has already advanced the generator, so the next pass draws a different list
    // instead of repeating the failure. The forced sections are still set on each retry, since the
    // caller clears them only after this method returns.
    currentLevelPrefabs =
        LevelGenerator::GenerateLevel(def, levelIdx, random, &debugForcedLevel, &previousSectionsToRemove);
    if (Build(random, currentLevelPrefabs, dynamicCont.get())) break;
    ++lastGenerationFailures;
    if (lastBuildLeftHeading_) ++lastGenerationHeadingFailures;
    if (lastGenerationFailures >= kFailuresBeforeForgettingPrevious) previousSectionsToRemove.clear();
    if (lastGenerationFailures >= kFailuresBeforeFallback) {
      eng::Debug::LogError(
          "Could not create a correct level for level" + std::to_string(levelIdx) + " ; forcing level 1", this);
      currentLevelPrefabs = LevelGenerator::GenerateLevel(def, 0, random, &debugForcedLevel, &previousSectionsToRemove);
      if (!Build(random, currentLevelPrefabs, dynamicCont.get())) {
        // Level index 0 crosses itself too: a crossing level beats no level at all.
        eng::Debug::LogError(
            "Level 1 could not be built without crossing itself or leaving the heading limit either; it is kept as "
            "drawn",
            this);
        // With strict off, Build has no failing path, so this call always leaves a level in place.
        Build(random, currentLevelPrefabs, dynamicCont.get(), false);
      }
      break;
    }
  }
  // Setup runs only on the accepted build, after Build has set the root's final height, and it
  // fills meshParts, which UpdateFusedMesh needs.
  for (auto& s : sectionInstances)
    if (::Section* section = s.get()) {
      auto parts = section->Setup(def, random);
      meshParts.insert(meshParts.end(), parts.begin(), parts.end());
    }
  UpdateFusedMesh();
  piste_.Build(sectionInstances);
  sectionStarts_.clear();
  // Kept index for index with sectionInstances; Update relies on this and compacts both lists
  // together.
  for (size_t i = 0; i < sectionInstances.size(); ++i) sectionStarts_.push_back(piste_.SectionStart(i));
  riderCursor_ = -1;
}

bool LevelBuilderMultipleSections::IsLastSectionsIntersecting(const std::vector<BuildInfo*>& prevInstances,
                                                              const BuildInfo& newBuildInfo) {
  // Tests each volume of the new section against each volume of the given earlier ones, and skips
  // empty references.
  for (const BuildInfo* prev : prevInstances)
    for (const auto& a : prev->avoidIntersections)
      if (const SectionsBuilderAvoidIntersection* va = a.get())
        for (const auto& b : newBuildInfo.avoidIntersections)
          if (const SectionsBuilderAvoidIntersection* vb = b.get())
            if (vb->IsIntersecting(va->transform())) return true;
  return false;
}

LevelBuilderMultipleSections::Placement LevelBuilderMultipleSections::Check(
    const ::Section& section, const BuildInfo& info, const std::vector<BuildInfo*>& placed) const {
  // Heading is tested before crossing, so a section that fails both is reported as LeavesHeading,
  // the result Build retries in either orientation. When PisteHeadingRange returns false, only the
  // crossing test counts. With a limit of 90, for example, 90.04 passes and 90.06 does not.
  float lowest = 0, highest = 0;
  if (PisteHeadingRange(section, lowest, highest) &&
      (lowest < -maxPisteHeading - kHeadingSlack || highest > maxPisteHeading + kHeadingSlack))
    return Placement::LeavesHeading;
  return IsLastSectionsIntersecting(placed, info) ? Placement::Crosses : Placement::Fits;
}

bool LevelBuilderMultipleSections::Build(SeededRandom& random, const Templates& sectionPrefabs,
                                         eng::Transform* container, bool strict) {
  lastBuildLeftHeading_ = false;
  // Reset per attempt, so the count describes the last build only, while the failure counters add
  // up over all attempts.
  lastGenerationHeadingFlips = 0;
  eng::GameObject* rootGo = eng::GameObject::Create("level root", container);
  // The root stays at the world origin while sections are placed, so heights can be compared
  // directly; it is raised once at the end.
  rootGo->transform().SetPositionAndRotation(eng::Vector3(0), eng::Quaternion(1, 0, 0, 0));
  root_.Reset(&rootGo->transform());
  eng::Vector3 at(0);
  eng::Quaternion rot(1, 0, 0, 0);
  sectionInstances.clear();
  startSectionInstance.Reset();
  endTransform.Reset();
  std::vector<BuildInfo*> placed;
  float lowest = 0.0f;
  // Drops the references first, then destroys the whole attempt at once, so its sections do not
  // linger beside those of the next attempt.
  auto fail = [&] {
    sectionInstances.clear();
    root_.Reset();
    eng::DestroyImmediate(rootGo);
    return false;
  };

  for (size_t k = 0; k < sectionPrefabs.size(); ++k) {
    eng::GameObject* tpl = sectionPrefabs[k].get();
    if (!tpl) continue;
    eng::GameObject* copy = eng::Instantiate(*tpl, &rootGo->transform());
    if (k == 0) startSectionInstance.Reset(copy->GetComponent<StartSection>());
    copy->transform().SetPositionAndRotation(at, rot);
    BuildInfo* info = copy->GetComponent<BuildInfo>();
    ::Section* section = copy->GetComponent<::Section>();
    // Each part is needed below: the Section for the heading test, the BuildInfo for mirroring and
    // crossing, and the end marker to place the next section.
    if (!info || !section || !info->endPosition) {
      eng::Debug::LogError("Section template " + tpl->name() + " lacks " +
                               (!section ? "a Section"
                                : !info  ? "a BuildInfo"
                                         : "a BuildInfo endPosition") +
                               " on its root: it is left out of the level",
                           this);
      // at and rot have not changed, so the next template takes this one's place and the chain has
      // no gap.
      eng::DestroyImmediate(copy);
      continue;
    }
    // Even draws mirror. A section that cannot be mirrored takes no number from the generator, so
    // changing canMirror on a template shifts the draws that follow.
    bool mirrored = info->canMirror && random.Next() % 2 == 0;
    auto orient = [&](bool m) { copy->transform().set_localScale(eng::Vector3(m ? -1.0f : 1.0f, 1, 1)); };
    orient(mirrored);
    const Placement drawn = Check(*section, *info, placed);
    if (drawn != Placement::Fits) {
      // The other orientation: always when the drawn one leaves the heading, and the unmirrored
      // one when a mirrored draw crosses an earlier section.
      const bool retry = info->canMirror && (drawn == Placement::LeavesHeading || mirrored);
      Placement other = drawn;
      // An unmirrored draw that crosses is not retried: in a strict build it fails the whole
      // attempt. If the other orientation fits, the copy simply stays in it.
      if (retry) {
        orient(!mirrored);
        other = Check(*section, *info, placed);
      }
      if (other == Placement::Fits) {
        if (drawn == Placement::LeavesHeading) ++lastGenerationHeadingFlips;
      } else if (strict) {
        lastBuildLeftHeading_ = drawn == Placement::LeavesHeading || other == Placement::LeavesHeading;
        return fail();
      } else if (retry && other == Placement::LeavesHeading) {
        // Reached, for example, when a mirrored draw crosses and the unmirrored one leaves the
        // heading. In the reverse case, where the draw leaves the heading and the other only
        // crosses, the copy is already in the better orientation. If both leave it, the drawn one
        // returns.
        orient(mirrored);  // the last resort keeps whichever orientation holds the heading
      }
    }
    sectionInstances.emplace_back(section);
    placed.push_back(info);
    // Has to follow the final orientation, because the marker's world matrix includes the
    // mirroring.
    NextPlacement(*info->endPosition, at, rot);
    lowest = std::min(lowest, at.y);
    endTransform = info->endPosition;
  }

  // lowest starts at 0, the height of the first section, and takes in each end marker. With ends
  // at -5 and -12 the root rises by 12, which puts the lowest joint at height 0.
  rootGo->transform().set_position(eng::Vector3(0, -lowest, 0));
  if (eng::GameObject* tpl = levelContainerPrefab.get()) {
    if (eng::GameObject* c = PoolsManager::InstantiatePrefab(tpl, &rootGo->transform(), eng::Vector3(0),
                                                             eng::Quaternion(1, 0, 0, 0), true)) {
      // The container hangs under the raised root, so its world height is set back to 0.
      eng::Vector3 p = c->transform().position();
      p.y = 0.0f;
      c->transform().set_position(p);
    }
  }
  // Draws from the generator, and only for a build that succeeded; rejected attempts return before
  // this point.
  OptionalElement::CheckChildrenAppearance(rootGo->transform(), random);
  CurrentSectionIndex = 0;
  CurrentSectionPlayerPositionIndex = 0;
  return true;
}

void LevelBuilderMultipleSections::UpdateFusedMesh() {
  eng::Transform* r = root_.get();
  if (!r) return;
  if (eng::GameObject* old = fusedTerrain.get()) eng::DestroyImmediate(old);
  eng::GameObject* go = eng::GameObject::Create("CombinedMesh", r);
  // Sets world position and rotation, which cancels the height the root was given in Build.
  go->transform().SetPositionAndRotation(eng::Vector3(0), eng::Quaternion(1, 0, 0, 0));
  fusedTerrain.Reset(go);
  const int layer = eng::LayerMask::NameToLayer("ground");
  if (layer < 0)
    eng::Debug::LogError("Le layer 'ground' n'existe pas !", this);
  else
    go->set_layer(layer);
  auto* filter = go->AddComponent<eng::MeshFilter>();
  fusedFilter.Reset(filter);
  auto* renderer = go->AddComponent<eng::MeshRenderer>();

  // One material per ground submesh, in the order the grounds were fused.
  std::vector<eng::ObjectRef<eng::Material>> materials;
  for (eng::MeshFilter* f : r->gameObject().GetComponentsInChildren<eng::MeshFilter>())
    if (f->GetComponent<Trajectory>())
      if (auto* groundRenderer = f->GetComponent<eng::MeshRenderer>())
        materials.insert(materials.end(), groundRenderer->sharedMaterials.begin(),
                         groundRenderer->sharedMaterials.end());
  renderer->sharedMaterials = std::move(materials);

  auto* collider = go->AddComponent<eng::MeshCollider>();
  fusedCollider.Reset(collider);
  auto mesh = std::make_unique<eng::Mesh>("CombinedMesh");
  // The false keeps each part as its own submesh, which is why the material list above has to
  // match the order of meshParts.
  mesh->CombineMeshes(meshParts, false);
  filter->sharedMesh = mesh.get();
  collider->set_sharedMesh(nullptr);
  collider->set_sharedMesh(mesh.get());
  // This member keeps the mesh alive for the filter and the collider. The previous mesh is
  // released only here, after the object that showed it was destroyed above.
  fusedMesh_ = std::move(mesh);

  // The separate grounds go inactive last, once their materials have been read, so the fused mesh
  // alone stands for them.
  for (auto& s : sectionInstances)
    if (::Section* section = s.get())
      for (auto& g : section->grounds)
        if (Trajectory* t = g.get()) t->gameObject().SetActive(false);
}

void LevelBuilderMultipleSections::Update() {
  eng::Component* rider = player.get();
  if (!rider || sectionInstances.empty()) return;
  // How far down the piste, not how far along Z: on a turning level a section's origin can lie
  // behind the rider in Z long before the rider reaches it, or ahead of it long after.
  const float along = piste_.DistanceAlong(rider->transform().position(), riderCursor_);
  bool anyDestroyed = false;
  for (size_t idx = 0; idx < sectionInstances.size(); ++idx) {
    ::Section* s = sectionInstances[idx].get();
    if (!s) {
      anyDestroyed = true;
      continue;
    }
    const int32_t i = static_cast<int32_t>(idx);
    // The rider's section only moves forward. With starts at 0, 50 and 120, a distance of 60 gives
    // section 1, and sliding back to 40 keeps it. The index grows inside this loop, so sections
    // visited earlier in the same pass were judged by the older value and catch up on the next
    // update.
    if (idx < sectionStarts_.size() && along > sectionStarts_[idx] && i > CurrentSectionPlayerPositionIndex)
      CurrentSectionPlayerPositionIndex = i;
    const int32_t pos = CurrentSectionPlayerPositionIndex;
    const bool inReach = i <= pos + obstacleSectionsAhead;
    if (!s->collectibleIsGenerate() && inReach) s->ActiveCollectible();
    if (s->haveObstacle && !s->obstacleIsGenerate() && inReach) s->NewSpawnObstacleFromZones();
    // With the rider in section 5 and destroySectionsBehind at 2, sections 0 to 2 are switched
    // off. Sections beyond reach match neither branch and keep their state.
    if (i < pos - destroySectionsBehind)
      s->gameObject().SetActive(false);
    else if (inReach)
      s->gameObject().SetActive(true);
  }
  if (anyDestroyed) {
    // Closes the gaps in place. kept never passes idx, so no entry is overwritten before it has
    // been read, and each start distance moves with its section.
    size_t kept = 0;
    for (size_t idx = 0; idx < sectionInstances.size(); ++idx)
      if (sectionInstances[idx]) {
        if (idx < sectionStarts_.size() && kept < sectionStarts_.size()) sectionStarts_[kept] = sectionStarts_[idx];
        sectionInstances[kept++] = sectionInstances[idx];
      }
    sectionInstances.resize(kept);
    sectionStarts_.resize(std::min(sectionStarts_.size(), kept));
  }
}

void LevelBuilderMultipleSections::ResetLevel() {
  CurrentSectionPlayerPositionIndex = 0;
  riderCursor_ = -1;
  // A replay starts in the first section again.
  CurrentSectionIndex = 0;
  // All sections are switched off here; with the position index back at 0, the next Update with a
  // rider switches on those within reach of the start.
  for (auto& s : sectionInstances)
    if (::Section* section = s.get()) {
      section->ResetLevel();
      section->gameObject().SetActive(false);
    }
}

eng::Vector3 LevelBuilderMultipleSections::GetPositionGround(const eng::Vector3& p) const {
  eng::RaycastHit hit;
  // A hit at height 3 returns 3.2, keeping x and z; without a hit the point comes back unchanged.
  if (ProbeGround(p, groundLayer, hit)) return {p.x, hit.point.y + 0.2f, p.z};
  return p;
}

std::vector<eng::Transform*> LevelBuilderMultipleSections::GetStartPositions() const {
  std::vector<eng::Transform*> out;
  StartSection* start = startSectionInstance.get();
  eng::Transform* holder = start ? start->startPositions.get() : nullptr;
  if (!holder || !holder->gameObject().activeInHierarchy()) return out;
  // Collects depth first, parents before their children, and leaves out everything below an
  // inactive object. The lambda receives itself as an argument in order to recurse.
  auto walk = [&](auto& self, eng::Transform& t) -> void {
    for (auto& child : t.children())
      if (child->activeSelf()) {
        out.push_back(&child->transform());
        self(self, child->transform());
      }
  };
  walk(walk, *holder);
  return out;
}

eng::Vector3 LevelBuilderMultipleSections::GetEndPosition() const {
  eng::Transform* e = endTransform.get();
  // The marker belongs to the last section that was placed; without one the result is the origin.
  return e ? e->position() : eng::Vector3(0);
}
