#include "engine/ui/canvas_system.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <span>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/render/render_system.h"
#include "engine/render/ui_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace eng {

namespace {

std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
  if (!a) return b;
  float x0 = std::max(a->xMin(), b.xMin()), y0 = std::max(a->yMin(), b.yMin());
  float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
  return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

bool InsideClip(const std::optional<Rect>& clip, const Vector2& p) {
  return !clip || (p.x >= clip->xMin() && p.x <= clip->xMax() && p.y >= clip->yMin() && p.y <= clip->yMax());
}

struct WalkState {
  std::optional<Rect> clip;
  float alpha = 1.0f;
  bool blocks = true;
};

void Walk(const GameObject& go, WalkState st, int& depth, std::vector<CanvasEntry>& out) {
  if (!go.activeInHierarchy()) return;
  for (auto* g : go.GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    if (g->ignoreParentGroups) {
      st.alpha = g->alpha;
      st.blocks = g->blocksRaycasts;
    } else {
      st.alpha *= g->alpha;
      st.blocks = st.blocks && g->blocksRaycasts;
    }
  }
  for (auto* g : go.GetComponents<Graphic>())
    if (g->enabled()) out.push_back(CanvasEntry{g, st.clip, st.alpha, st.blocks, depth++});
  if (auto* rt = go.GetComponent<RectTransform>()) {
    bool clips = false;
    for (auto* m : go.GetComponents<Mask>()) clips = clips || m->enabled();
    for (auto* m : go.GetComponents<RectMask2D>()) clips = clips || m->enabled();
    if (clips) st.clip = Intersect(st.clip, rt->worldRect());
  }
  for (auto& child : go.transform().children()) Walk(*child, st, depth, out);
}

// Appends each texture run with only the vertices it uses (runs are contiguous in practice).
void AppendMesh(DrawList& out, const UIMesh& mesh, const Texture2D* defaultTexture) {
  auto emit = [&](const Texture2D* tex, uint32_t first, uint32_t count) {
    if (count == 0) return;
    uint32_t lo = UINT32_MAX, hi = 0;
    for (uint32_t k = first; k < first + count; ++k) {
      lo = std::min(lo, mesh.indices[k]);
      hi = std::max(hi, mesh.indices[k]);
    }
    std::vector<uint32_t> idx(mesh.indices.begin() + first, mesh.indices.begin() + first + count);
    for (auto& i : idx) i -= lo;
    out.SetTexture(tex);
    out.AddGeometry(std::span<const UIVertex>(mesh.vertices.data() + lo, hi - lo + 1), idx);
  };
  if (mesh.runs.empty()) {
    out.SetTexture(defaultTexture);
    out.AddGeometry(mesh.vertices, mesh.indices);
    return;
  }
  emit(defaultTexture, 0, mesh.runs.front().firstIndex);
  for (const UIMeshRun& r : mesh.runs) emit(r.texture, r.firstIndex, r.indexCount);
}

}  // namespace

CanvasSystem& CanvasSystem::Of(World& world) { return world.GetOrAddSystem<CanvasSystem>(); }

CanvasSystem* CanvasSystem::Current() {
  World* w = World::Current();
  return w ? &Of(*w) : nullptr;
}

void CanvasSystem::Register(Canvas* c) {
  if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void CanvasSystem::Unregister(Canvas* c) { std::erase(canvases_, c); }

std::vector<Canvas*> CanvasSystem::rootCanvases() const {
  std::vector<Canvas*> roots;
  for (Canvas* c : canvases_)
    if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

CanvasSystem::~CanvasSystem() { *alive_ = false; }

Vector2 CanvasSystem::screenSize() const {
  if (screenOverride_) return *screenOverride_;
  if (!World::Current()) return Vector2(1080.0f, 1920.0f);
  return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

void CanvasSystem::HookRenderer(World& world) {
  if (hooked_) return;
  RenderSystem* rs = world.GetSystem<RenderSystem>();
  if (!rs) return;
  hooked_ = true;
  // The pass outlives neither system in practice, but world teardown destroys systems in an
  // order we do not control: the flag makes a late call harmless.
  std::shared_ptr<bool> alive = alive_;
  rs->AddOverlay(
      [this, alive, rs] {
        if (!*alive) return;
        UpdateCanvases();
        BuildDrawList(drawList_);
        rs->ui().Draw(drawList_);
      },
      0);
}

void CanvasSystem::UpdateCanvases() {
  World* world = World::Current();
  Vector2 screen = screenSize();
  auto roots = rootCanvases();
  for (Canvas* c : roots) {
    c->UpdateRoot(screen);
    RectTransform& rt = c->rectTransform();
    rt.ForceUpdateRectTransforms();
    if (LayoutRebuilder::HasLayoutComponents(rt)) {
      LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
      rt.ForceUpdateRectTransforms();
    }
  }
  // Once per frame, however often the canvases update: controls pick up state changes that
  // send no event (a CanvasGroup turning interactable off), and colour transitions advance.
  if (world && world->time().frameCount != tweenFrame_) {
    tweenFrame_ = world->time().frameCount;
    float dt = world->time().deltaTime, udt = world->time().unscaledDeltaTime;
    for (Canvas* c : roots) {
      for (Selectable* s : c->GetComponentsInChildren<Selectable>()) s->RefreshState();
      for (auto& e : CollectGraphics(*c)) e.graphic->UpdateTween(dt, udt);
    }
  }
}

std::vector<CanvasEntry> CanvasSystem::CollectGraphics(Canvas& root) const {
  std::vector<CanvasEntry> out;
  int depth = 0;
  Walk(root.gameObject(), WalkState{}, depth, out);
  return out;
}

std::vector<RaycastResult> CanvasSystem::RaycastAll(const Vector2& p) {
  std::vector<RaycastResult> results;
  auto roots = rootCanvases();
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
    Canvas* c = *it;
    c->rectTransform().ForceUpdateRectTransforms();
    std::vector<RaycastResult> hits;
    for (auto& e : CollectGraphics(*c)) {
      Graphic* g = e.graphic;
      if (!g->raycastTarget || !e.blocksRaycasts || !InsideClip(e.clip, p)) continue;
      RectTransform* rt = g->rectTransform();
      if (!rt || !rt->ContainsScreenPoint(p) || !g->Raycast(p)) continue;
      hits.push_back(RaycastResult{&g->gameObject(), g, c, c->sortingOrder, e.depth, p});
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
    results.insert(results.end(), hits.begin(), hits.end());
  }
  return results;
}

void CanvasSystem::BuildDrawList(DrawList& out) {
  out.Clear();
  UIMesh mesh;
  std::optional<Rect> pushed;
  for (Canvas* c : rootCanvases()) {
    for (auto& e : CollectGraphics(*c)) {
      Graphic* g = e.graphic;
      if (!Mask::ShowsGraphic(*g) || e.groupAlpha <= 0.0f) continue;
      if (e.clip && (e.clip->width <= 0.0f || e.clip->height <= 0.0f)) continue;
      mesh.Clear();
      g->OnPopulateMesh(mesh);
      if (mesh.indices.empty()) continue;
      const Matrix4x4& m = g->transform().localToWorldMatrix();
      for (auto& v : mesh.vertices) {
        v.position = Vector2(m * Vector4(v.position, 0.0f, 1.0f));
        if (e.groupAlpha < 1.0f)
          v.color.a = static_cast<uint8_t>(static_cast<float>(v.color.a) * std::max(0.0f, e.groupAlpha) + 0.5f);
      }
      if (pushed != e.clip) {
        if (pushed) out.PopClipRect();
        if (e.clip) out.PushClipRect(*e.clip);
        pushed = e.clip;
      }
      AppendMesh(out, mesh, g->mainTexture());
    }
  }
  if (pushed) out.PopClipRect();
}

void CanvasSystem::PollEvents(World& world) {
  HookRenderer(world);
  UpdateCanvases();
}

void CanvasSystem::Render(World& world) { HookRenderer(world); }

}  // namespace eng
