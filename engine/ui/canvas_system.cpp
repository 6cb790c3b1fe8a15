/*
 * Keeps a cached node tree and a flat list of graphics for the root canvases it walks, and serves
 * layout, ray casts and drawing from them. UpdateCanvases drives the work: Visit goes down a tree,
 * syncing rects and filling the entries, Relayout rebuilds layout where something changed, then
 * tweens and meshes follow. RaycastAll and BuildDrawList walk first and read the entries after, so
 * both see the current state. Entries point into the node trees, so they hold only until the next
 * walk or until their canvas is unregistered.
 */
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
#include "engine/ui/canvas_node.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace eng {

namespace {

// An empty a means no clip so far. Rects that don't meet collapse to zero size instead of a
// negative one: x ranges 0..10 and 20..30 give 20..20, which BuildDrawList skips.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
  if (!a) return b;
  float x0 = std::max(a->xMin(), b.xMin()), y0 = std::max(a->yMin(), b.yMin());
  float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
  return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// Without a clip every point passes; the edges count as inside.
bool InsideClip(const std::optional<Rect>& clip, const Vector2& p) {
  return !clip || (p.x >= clip->xMin() && p.x <= clip->xMax() && p.y >= clip->yMin() && p.y <= clip->yMax());
}

// Screen bounding box of a rect of the given size (RectTransform::worldRect without lookups).
Rect WorldRect(const RectTransform& rt, const Vector2& size) {
  const Matrix4x4& m = rt.transform().localToWorldMatrix();
  // The pivot is the local origin: size 100 by 40 with pivot (0.5, 0.5) spans (-50, -20) to (50,
  // 20).
  Vector2 lo = -rt.pivot * size, hi = lo + size;
  const Vector2 corners[4] = {lo, Vector2(lo.x, hi.y), hi, Vector2(hi.x, lo.y)};
  float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  // Under rotation or a negative scale any corner can be the extreme one, so all four are
  // compared; the first seeds the bounds.
  for (int i = 0; i < 4; ++i) {
    Vector2 p(m * Vector4(corners[i], 0.0f, 1.0f));
    if (i == 0 || p.x < x0) x0 = p.x;
    if (i == 0 || p.x > x1) x1 = p.x;
    if (i == 0 || p.y < y0) y0 = p.y;
    if (i == 0 || p.y > y1) y1 = p.y;
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

}  // namespace

// The entries hold raw pointers to nodes of tree, so the two must be replaced together.
struct CanvasSystem::Slot {
  Canvas* canvas;
  std::unique_ptr<CanvasNode> tree;
  std::vector<CanvasEntry> entries;
};

// What a node passes down to its subtree. Visit takes it by value, so a group or mask affects its
// own descendants and never its siblings.
struct CanvasSystem::WalkState {
  std::optional<Rect> clip;
  float alpha = 1.0f;
  bool blocks = true;
  bool interactable = true;
};

CanvasSystem& CanvasSystem::Of(World& world) { return world.GetOrAddSystem<CanvasSystem>(); }

CanvasSystem* CanvasSystem::Current() {
  World* w = World::Current();
  return w ? &Of(*w) : nullptr;
}

// Registering a canvas twice keeps its first slot. Slots are allocated one by one, so the pointers
// in roots_ stay good when slots_ grows.
void CanvasSystem::Register(Canvas* c) {
  for (auto& s : slots_)
    if (s->canvas == c) return;
  slots_.push_back(std::make_unique<Slot>(Slot{c, nullptr, {}}));
}

void CanvasSystem::Unregister(Canvas* c) {
  // roots_ goes first: its test reads through raw slot pointers, which the next line frees.
  std::erase_if(roots_, [c](Slot* s) { return s->canvas == c; });
  std::erase_if(slots_, [c](const std::unique_ptr<Slot>& s) { return s->canvas == c; });
}

void CanvasSystem::AddGraphic(Graphic* g) {
  if (g->registered_) return;
  g->registered_ = true;
  g->listIndex_ = static_cast<int>(graphics_.size());
  graphics_.push_back(g);
}

// Removes in constant time by moving the last graphic into the gap and correcting its index. The
// index of g is reset last because g may itself be that last graphic, in which case the move has
// just written it.
void CanvasSystem::RemoveGraphic(Graphic* g) {
  if (!g->registered_) return;
  g->registered_ = false;
  auto i = static_cast<size_t>(g->listIndex_);
  graphics_[i] = graphics_.back();
  graphics_[i]->listIndex_ = static_cast<int>(i);
  graphics_.pop_back();
  g->listIndex_ = -1;
}

// Computed from the slots and not from roots_, which only shows the state at the last walk.
std::vector<Canvas*> CanvasSystem::rootCanvases() const {
  std::vector<Canvas*> roots;
  for (const auto& s : slots_)
    if (s->canvas->isActiveAndEnabled() && s->canvas->isRootCanvas()) roots.push_back(s->canvas);
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

CanvasSystem::~CanvasSystem() {
  *alive_ = false;
  // Graphics can outlive the system, so none may keep an index into a list that is gone.
  for (Graphic* g : graphics_) {
    g->registered_ = false;
    g->listIndex_ = -1;
  }
}

Vector2 CanvasSystem::screenSize() const {
  if (screenOverride_) return *screenOverride_;
  if (!World::Current()) return Vector2(1080.0f, 1920.0f);
  return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

// Adds the overlay once, as soon as a render system exists; until then each call tries again.
// Whether drawing does the walk is settled at that moment.
void CanvasSystem::HookRenderer(World& world) {
  if (hooked_) return;
  RenderSystem* rs = world.GetSystem<RenderSystem>();
  if (!rs) return;
  hooked_ = true;
  renders_ = rs->hasContext();
  // The pass outlives neither system in practice, but world teardown destroys systems in an
  // order we do not control: the flag makes a late call harmless.
  std::shared_ptr<bool> alive = alive_;
  rs->AddOverlay(
      [this, alive, rs] {
        if (!*alive) return;
        BuildDrawList(drawList_);
        rs->ui().Draw(drawList_);
      },
      0);
}

// Visits a node before its children and numbers graphics in that order, so a child draws over its
// parent. The return value covers the whole subtree and travels up to the root, which is how
// Relayout finds a controller above a change deep below it.
bool CanvasSystem::Visit(CanvasNode& n, const RectTransform* parent, const Vector2& parentSize, WalkState st,
                         Slot& slot, int& depth, bool refreshControls) {
  bool changed = false;
  if (n.RefreshComponents()) {
    changed = true;
    ++stats_.nodesRescanned;
  }
  // A node without a rect hands its parent's size on to its children.
  Vector2 size = parentSize;
  if (n.rect) {
    size = n.rect->SyncUnder(parent, parentSize);
    changed = n.RememberRect(size) || changed;
  }
  for (CanvasGroup* g : n.groups) {
    if (!g->enabled()) continue;
    // Nested groups multiply: 0.5 inside 0.5 gives 0.25. A group that ignores its parents starts
    // over from its own values, so the same pair gives 0.5.
    if (g->ignoreParentGroups) {
      st.alpha = g->alpha;
      st.blocks = g->blocksRaycasts;
      st.interactable = g->interactable;
    } else {
      st.alpha *= g->alpha;
      st.blocks = st.blocks && g->blocksRaycasts;
      st.interactable = st.interactable && g->interactable;
    }
  }
  bool clips = false, hides = false;
  for (Behaviour* m : n.masks) {
    if (!m->enabled()) continue;
    clips = true;
    // The list mixes two mask types, so the type is checked before the cast. Every enabled mask
    // clips, but only a Mask can hide its object's graphic.
    if (m->type().IsA(TypeId<Mask>()) && !static_cast<Mask*>(m)->showMaskGraphic) hides = true;
  }
  uint64_t shown = 0;
  for (size_t i = 0; i < n.graphics.size(); ++i) {
    Graphic* g = n.graphics[i];
    if (!g->registered()) continue;
    // The index wraps at 64, since a shift by the full width of the type is undefined.
    shown |= uint64_t{1} << (i & 63);
    if (g->Changes() & Graphic::kShapeChanged) changed = true;
    slot.entries.push_back(CanvasEntry{g, st.clip, st.alpha, st.blocks, depth++, &n, !hides});
  }
  // A graphic enabled or disabled here (texts and images are layout elements too).
  if (shown != n.shownGraphics) {
    n.shownGraphics = shown;
    changed = true;
  }
  if (refreshControls)
    for (Selectable* s : n.selectables) s->RefreshStateInCanvas(st.interactable);
  // Narrowed only after this object's own entries were added, so a mask clips its descendants and
  // not its own graphic.
  if (clips && n.rect) st.clip = Intersect(st.clip, WorldRect(*n.rect, size));

  if (n.RefreshChildren(nodePool_)) {
    changed = true;
    ++stats_.nodesRescanned;
  }
  bool layoutBelow = n.layoutController;
  for (auto& child : n.children) {
    bool active = child->go->activeInHierarchy();
    // Switching a child on or off counts as a change here, since it alters what a layout has to
    // arrange. An inactive subtree is not walked, and its controllers don't count for layoutBelow.
    if (active != child->active) {
      child->active = active;
      changed = true;
    }
    if (!active) continue;
    // Visit stands left of the ||, so each active child is walked even when a change is already
    // known; the other way round, later children would add no entries.
    changed = Visit(*child, n.rect, size, st, slot, depth, refreshControls) || changed;
    layoutBelow = layoutBelow || child->layoutBelow;
  }
  n.layoutBelow = layoutBelow;
  n.changed = changed;
  return changed;
}

// Rebuilds the layout of the topmost controllers above what changed.
void CanvasSystem::Relayout(CanvasNode& n, const RectTransform* parent, const Vector2& parentSize, bool force) {
  // Needs the flags Visit has just set. force overrides a missing change, but a subtree without a
  // controller is still skipped.
  if (!n.layoutBelow || !(n.changed || force)) return;
  if (n.layoutController && n.rect) {
    LayoutRebuilder::ForceRebuildLayoutImmediate(*n.rect);
    ++stats_.layoutRebuilds;
    // The rebuild has moved rects since the walk stored them. Resync records the new sizes, which
    // the mesh pass also reads from the nodes.
    Resync(n, parent, parentSize);
    return;
  }
  for (auto& child : n.children)
    if (child->active) Relayout(*child, n.rect, n.size, force);
}

// Stores the rects a layout pass set, so the next walk does not take them for a change.
void CanvasSystem::Resync(CanvasNode& n, const RectTransform* parent, const Vector2& parentSize) {
  // Only the storing matters here, so the answer whether the rect differs is dropped.
  if (n.rect) n.RememberRect(n.rect->SyncUnder(parent, parentSize));
  for (auto& child : n.children)
    if (child->active) Resync(*child, n.rect, n.size);
}

// Runs in a fixed order: collect the roots, walk and lay out each one, advance tweens, then build
// meshes, which need the final sizes. It can run several times in a frame, as ray casts and
// drawing both call it.
void CanvasSystem::UpdateCanvases() {
  World* world = World::Current();
  Vector2 screen = screenSize();
  ++stats_.walks;
  // Active root canvases by sortingOrder, ties in enable order (an insertion sort: a handful of
  // canvases, and no temporary buffer as std::stable_sort would take).
  roots_.clear();
  for (auto& s : slots_) {
    if (!s->canvas->isActiveAndEnabled() || !s->canvas->isRootCanvas()) continue;
    roots_.push_back(s.get());
    // The strict comparison keeps ties in order: with 0 and 5 in place, another 0 moves ahead of
    // the 5 and stops behind the first 0.
    for (size_t i = roots_.size() - 1; i > 0 && roots_[i - 1]->canvas->sortingOrder > roots_[i]->canvas->sortingOrder;
         --i)
      std::swap(roots_[i - 1], roots_[i]);
  }
  // Once per frame, however often the canvases update: controls pick up state changes that
  // send no event (a CanvasGroup turning interactable off), and colour transitions advance.
  bool perFrame = world && world->time().frameCount != tweenFrame_;
  if (perFrame) tweenFrame_ = world->time().frameCount;
  // Taken and cleared before the walk, so a SetLayoutDirty call made during it is kept for the
  // next one.
  bool relayoutAll = layoutDirty_;
  layoutDirty_ = false;
  for (Slot* s : roots_) {
    Canvas& c = *s->canvas;
    c.UpdateRoot(screen);
    // A tree belongs to one object; when the canvas has none yet or its object differs, the old
    // nodes go back to the pool and a new root is taken.
    if (!s->tree || s->tree->go != &c.gameObject()) {
      nodePool_.Give(std::move(s->tree));
      s->tree = nodePool_.Take(c.gameObject());
    }
    CanvasNode& root = *s->tree;
    // Visit sets this flag on children only, so the root's is set by hand.
    root.active = true;
    s->entries.clear();
    int depth = 0;
    Visit(root, nullptr, Vector2(0.0f), WalkState{}, *s, depth, perFrame);
    Relayout(root, nullptr, Vector2(0.0f), relayoutAll);
  }
  if (perFrame) {
    float dt = world->time().deltaTime, udt = world->time().unscaledDeltaTime;
    // Covers every registered graphic, also those no walked canvas holds, and comes before the
    // meshes so they are built after this frame's colour step.
    for (Graphic* g : graphics_) g->UpdateTween(dt, udt);
  }
  for (Slot* s : roots_)
    for (CanvasEntry& e : s->entries)
      if (e.graphic->UpdateMesh(e.node->size)) ++stats_.meshesRebuilt;
}

// A canvas without a slot gets a shared empty list. The reference is to the slot's own list, which
// the next walk refills.
const std::vector<CanvasEntry>& CanvasSystem::Graphics(const Canvas& root) const {
  static const std::vector<CanvasEntry> kNone;
  for (const auto& s : slots_)
    if (s->canvas == &root) return s->entries;
  return kNone;
}

std::vector<RaycastResult> CanvasSystem::RaycastAll(const Vector2& p) {
  std::vector<RaycastResult> results;
  RaycastAll(p, results);
  return results;
}

// Walks first, so hits match the layout of this moment. Canvases are taken from the last drawn to
// the first, which puts the front canvas's hits at the start.
void CanvasSystem::RaycastAll(const Vector2& p, std::vector<RaycastResult>& results) {
  UpdateCanvases();
  results.clear();
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) {
    Canvas* c = (*it)->canvas;
    // Marks where this canvas's hits begin, so the sort below never moves one ahead of a canvas in
    // front.
    size_t first = results.size();
    for (const CanvasEntry& e : (*it)->entries) {
      Graphic* g = e.graphic;
      if (!g->raycastTarget || !e.blocksRaycasts || !InsideClip(e.clip, p)) continue;
      RectTransform* rt = e.node->rect;
      if (!rt || !rt->ContainsScreenPoint(p) || !g->Raycast(p)) continue;
      // Deepest first, ties in draw order: an insertion sort, as hits are few and
      // std::stable_sort would take a buffer.
      RaycastResult hit{&g->gameObject(), g, c, c->sortingOrder, e.depth, p};
      size_t at = results.size();
      results.push_back(hit);
      // Entries come in rising depth, so hits at depths 2 and then 7 end up as 7, 2.
      for (; at > first && results[at - 1].depth < hit.depth; --at) results[at] = results[at - 1];
      results[at] = hit;
    }
  }
}

// Appends each texture run with only the vertices it uses (runs are contiguous in practice).
void CanvasSystem::AppendMesh(DrawList& out, const UIMesh& mesh, const Texture2D* defaultTexture) {
  // Expects the mesh's transformed vertices in vertexScratch_. Copies only the range the indices
  // span and shifts them to start at 0: indices 8, 9, 10 send vertices 8 to 10 with indices 0, 1,
  // 2.
  auto emit = [&](const Texture2D* tex, uint32_t first, uint32_t count) {
    if (count == 0) return;
    uint32_t lo = UINT32_MAX, hi = 0;
    for (uint32_t k = first; k < first + count; ++k) {
      lo = std::min(lo, mesh.indices[k]);
      hi = std::max(hi, mesh.indices[k]);
    }
    indexScratch_.assign(mesh.indices.begin() + first, mesh.indices.begin() + first + count);
    for (auto& i : indexScratch_) i -= lo;
    out.SetTexture(tex);
    out.AddGeometry(std::span<const UIVertex>(vertexScratch_.data() + lo, hi - lo + 1), indexScratch_);
  };
  if (mesh.runs.empty()) {
    out.SetTexture(defaultTexture);
    out.AddGeometry(vertexScratch_, mesh.indices);
    return;
  }
  // Indices ahead of the first run use the default texture: if that run starts at index 6, indices
  // 0 to 5 are sent here. A run starting at 0 makes this an empty call.
  emit(defaultTexture, 0, mesh.runs.front().firstIndex);
  for (const UIMeshRun& r : mesh.runs) emit(r.texture, r.firstIndex, r.indexCount);
}

void CanvasSystem::BuildDrawList(DrawList& out) {
  UpdateCanvases();
  out.Clear();
  std::optional<Rect> pushed;
  for (Slot* s : roots_) {
    for (const CanvasEntry& e : s->entries) {
      Graphic* g = e.graphic;
      if (!e.shown || e.groupAlpha <= 0.0f) continue;
      if (e.clip && (e.clip->width <= 0.0f || e.clip->height <= 0.0f)) continue;
      const UIMesh& mesh = g->mesh();
      if (mesh.indices.empty()) continue;
      const Matrix4x4& m = g->transform().localToWorldMatrix();
      // Works on a copy, so the graphic's cached mesh stays in local space and unfaded for the
      // next frame.
      vertexScratch_.assign(mesh.vertices.begin(), mesh.vertices.end());
      for (auto& v : vertexScratch_) {
        v.position = Vector2(m * Vector4(v.position, 0.0f, 1.0f));
        // Adding 0.5 rounds to nearest: alpha 255 at 0.5 gives 128. A group alpha of 1 or more
        // leaves the colour alone, which keeps the result within a byte.
        if (e.groupAlpha < 1.0f)
          v.color.a = static_cast<uint8_t>(static_cast<float>(v.color.a) * std::max(0.0f, e.groupAlpha) + 0.5f);
      }
      // An entry's clip is already the intersection of the masks above it, so at most one is
      // pushed at a time, and neighbours with equal clips share it.
      if (pushed != e.clip) {
        if (pushed) out.PopClipRect();
        if (e.clip) out.PushClipRect(*e.clip);
        pushed = e.clip;
      }
      AppendMesh(out, mesh, g->mainTexture());
    }
  }
  // Balances the last push, so the list ends with no clip left open.
  if (pushed) out.PopClipRect();
}

void CanvasSystem::PollEvents(World& world) {
  // Comes first because it settles renders_, which decides who walks.
  HookRenderer(world);
  // With a GL context the overlay pass walks, after this frame's updates; otherwise here.
  if (!renders_) UpdateCanvases();
}

// Another try for a render system that appeared since the last one; once hooked this does nothing.
void CanvasSystem::Render(World& world) { HookRenderer(world); }

}  // namespace eng
