/*
 * Extends a row of decor pieces along world Z at level start. The strip's end is read from the
 * last live piece, and copies of decorAdd are chained from there, each placed at the position and
 * rotation where the previous one ended, until the length is covered.
 */
#include "track/level_builder/static_decor.h"

#include <string>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"

namespace {
// Searches from the back and skips references that no longer resolve; null means there is no piece
// to continue from.
eng::Transform* EndOf(const std::vector<eng::ObjectRef<DecorsAddObject>>& list) {
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (DecorsAddObject* d = it->get()) return d->endSection ? d->endSection.get() : &d->transform();
  return nullptr;
}
}  // namespace

void StaticDecor::StartLevelCheckLenght(float lenght) {
  eng::GameObject* tpl = decorAdd.get();
  if (!tpl || !tpl->GetComponent<DecorsAddObject>()) {
    eng::Debug::LogError("StaticDecor " + gameObject().name() + ": decorAdd has no DecorsAddObject; the strip stays",
                         this);
    return;
  }
  eng::Transform* end = EndOf(listDecors);
  float z = end ? end->position().z : transform().position().z;
  // The target is an absolute world Z: with ZdistToAddAfterEnd 100, lenght 200 and 50-unit pieces
  // starting at 0, six are added.
  while (z < ZdistToAddAfterEnd + lenght) {
    const eng::Vector3 at = end ? end->position() : transform().position();
    const eng::Quaternion rot = end ? end->rotation() : transform().rotation();
    eng::GameObject* copy = eng::Instantiate(*tpl, at, rot, &transform());
    auto* piece = copy->GetComponent<DecorsAddObject>();
    listDecors.emplace_back(piece);
    end = piece->endSection ? piece->endSection.get() : &piece->transform();
    const float next = end->position().z;
    if (next <= z) {  // a piece that does not advance would loop for ever
      eng::Debug::LogError("StaticDecor " + gameObject().name() + ": decor piece " + tpl->name() +
                               " does not advance along Z; the strip stops",
                           this);
      return;
    }
    z = next;
  }
}
