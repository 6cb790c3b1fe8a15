#include "tools/level_preview/level_preview.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <stb_image_write.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_filter.h"
#include "engine/serial/json_io.h"
#include "race/level/standalone_level.h"
#include "track/curves/bezier.h"
#include "track/curves/trajectory.h"
#include "track/level_builder/level_builder_multiple_sections.h"
#include "track/sections/section.h"
#include "track/sections/spawn_pos.h"
#include "track/sections/track_object_slot.h"
#include "track/sections/zone_obstacle.h"

namespace {

struct Rgb {
  uint8_t r, g, b;
};

class Canvas {
 public:
  Canvas(int w, int h, Rgb bg) : w_(w), h_(h), px_(static_cast<size_t>(w * h * 3)) {
    for (int i = 0; i < w * h; ++i) Put(i, bg);
  }
  void Set(int x, int y, Rgb c) {
    if (x >= 0 && y >= 0 && x < w_ && y < h_) Put(y * w_ + x, c);
  }
  void Dot(float x, float y, int r, Rgb c) {
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx)
        if (dx * dx + dy * dy <= r * r) Set(static_cast<int>(x) + dx, static_cast<int>(y) + dy, c);
  }
  void Line(float x0, float y0, float x1, float y1, Rgb c) {
    const int n = static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
    for (int i = 0; i <= n; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(n);
      Set(static_cast<int>(x0 + (x1 - x0) * t), static_cast<int>(y0 + (y1 - y0) * t), c);
    }
  }
  void Triangle(const eng::Vector2& a, const eng::Vector2& b, const eng::Vector2& c, Rgb col) {
    const int x0 = static_cast<int>(std::floor(std::min({a.x, b.x, c.x})));
    const int x1 = static_cast<int>(std::ceil(std::max({a.x, b.x, c.x})));
    const int y0 = static_cast<int>(std::floor(std::min({a.y, b.y, c.y})));
    const int y1 = static_cast<int>(std::ceil(std::max({a.y, b.y, c.y})));
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::abs(area) < 1e-6f) return;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        const float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
        const float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
        if (w0 >= 0 && w1 >= 0 && w0 + w1 <= 1) Set(x, y, col);
      }
  }
  bool Write(const std::string& path) const { return stbi_write_png(path.c_str(), w_, h_, 3, px_.data(), w_ * 3) != 0; }

 private:
  void Put(int i, Rgb c) {
    px_[static_cast<size_t>(i) * 3] = c.r;
    px_[static_cast<size_t>(i) * 3 + 1] = c.g;
    px_[static_cast<size_t>(i) * 3 + 2] = c.b;
  }
  int w_, h_;
  std::vector<uint8_t> px_;
};

Rgb KindColour(const std::string& kind) {
  static const std::map<std::string, Rgb> colours{{"coin", {244, 196, 48}},   {"boost", {56, 209, 232}},
                                                  {"arrow", {255, 120, 0}},   {"fuel", {224, 40, 40}},
                                                  {"obstacle", {90, 50, 20}}, {"platform", {120, 60, 200}}};
  auto it = colours.find(kind);
  return it == colours.end() ? Rgb{255, 0, 255} : it->second;
}

struct ProfilePoint {
  float distance;
  eng::Vector3 p;
};

}  // namespace

eng::Json LevelPreview::Run(StandaloneLevel& level, bool& ok) const {
  ok = false;
  eng::Json out;
  if (!level.ok()) return out;
  level.Build(levelIdx, seed);
  LevelBuilderMultipleSections& b = level.builder();
  eng::Physics::SyncTransforms();
  // Fill everything, as the rider's approach would.
  for (auto& s : b.sectionInstances)
    if (Section* sec = s.get()) {
      sec->ActiveCollectible();
      if (sec->haveObstacle) sec->NewSpawnObstacleFromZones();
    }
  eng::Transform* root = b.root();
  if (!root || b.sectionInstances.empty()) return out;

  // The racing line, section by section: samples of every ground's centre line.
  std::vector<ProfilePoint> line;
  std::vector<float> joints;
  std::vector<std::pair<float, float>> gaps;  // distance ranges without ground
  for (auto& s : b.sectionInstances) {
    Section* sec = s.get();
    joints.push_back(line.empty() ? 0.0f : line.back().distance);
    for (auto& g : sec->grounds) {
      Trajectory* t = g.get();
      if (!t) continue;
      for (int c = 0; c < t->GetCurvesCount(); ++c) {
        const auto curve = t->GetCurveIndex(c);
        for (int k = 0; k <= 12; ++k) {
          const eng::Vector3 p = Bezier::CalculateCubicBezierPoint(static_cast<float>(k) / 12.0f, curve);
          float d = 0.0f;
          if (!line.empty()) {
            const eng::Vector3 q = line.back().p;
            const float step = std::hypot(p.x - q.x, p.z - q.z);
            d = line.back().distance + step;
            if (k == 0 && c == 0 && step > 3.0f) gaps.emplace_back(line.back().distance, d);
          }
          line.push_back({d, p});
        }
      }
    }
  }
  auto distanceOf = [&](const eng::Vector3& p) {
    float best = 1e30f, d = 0.0f;
    for (const auto& lp : line) {
      const float e = (lp.p.x - p.x) * (lp.p.x - p.x) + (lp.p.z - p.z) * (lp.p.z - p.z);
      if (e < best) best = e, d = lp.distance;
    }
    return d;
  };

  // Things on the track.
  struct Mark {
    std::string kind;
    eng::Vector3 p;
  };
  std::vector<Mark> marks;
  std::map<std::string, int> counts;
  for (auto* slot : root->gameObject().GetComponentsInChildren<TrackObjectSlot>()) {
    marks.push_back({slot->kind, slot->transform().position()});
    ++counts[slot->kind];
  }
  counts["obstacleZones"] = static_cast<int>(root->gameObject().GetComponentsInChildren<ZoneObstacle>().size());
  const Section* first = b.sectionInstances.front().get();
  const Section* last = b.sectionInstances.back().get();
  const eng::Vector3 spawn = first->SpawnPos().empty() ? eng::Vector3(0) : first->SpawnPos()[0]->transform().position();
  const eng::Vector3 finish = last->FinishLinePosition ? last->FinishLinePosition->position() : b.GetEndPosition();
  counts["spawns"] = static_cast<int>(first->SpawnPos().size());
  float water = 0.0f;
  if (eng::Transform* w = root->Find("LevelContainer/Water")) water = w->position().y;

  eng::Json sections = eng::Json::array(), mirrors = eng::Json::array();
  for (auto& s : b.sectionInstances) {
    std::string name = s->gameObject().name();
    if (auto cut = name.find(" ("); cut != std::string::npos) name.resize(cut);
    sections.push_back(name);
    mirrors.push_back(s->transform().localScale().x < 0);
  }
  float minY = 1e30f, maxY = -1e30f;
  for (const auto& lp : line) minY = std::min(minY, lp.p.y), maxY = std::max(maxY, lp.p.y);
  out["level"] = levelIdx + 1;  // numbered from 1, as the game shows them
  out["seed"] = seed;
  out["sections"] = sections;
  out["mirrored"] = mirrors;
  out["retries"] = b.lastGenerationFailures;
  out["length"] = line.back().distance;
  out["raceLength"] = distanceOf(finish) - distanceOf(spawn);
  out["drop"] = maxY - minY;
  out["gaps"] = static_cast<int>(gaps.size());
  eng::Json c = eng::Json::object();
  for (auto& [k, n] : counts) c[k] = n;
  out["counts"] = c;
  const eng::Mesh* fused = b.fusedFilter ? b.fusedFilter->sharedMesh.get() : nullptr;
  out["groundTriangles"] = fused ? fused->triangleCount() : 0;

  if (!pngPath.empty()) {
    const int W = 1600, topH = 1000, sideH = 420;
    Canvas img(W, topH + sideH, {46, 127, 184});
    // Top view: X right, Z up, uniform scale to fit.
    float minX = 1e30f, maxX = -1e30f, minZ = 1e30f, maxZ = -1e30f;
    for (const auto& lp : line)
      minX = std::min(minX, lp.p.x), maxX = std::max(maxX, lp.p.x), minZ = std::min(minZ, lp.p.z),
      maxZ = std::max(maxZ, lp.p.z);
    const float pad = 30.0f;
    const float scale = std::min((W - 40) / (maxX - minX + 2 * pad), (topH - 40) / (maxZ - minZ + 2 * pad));
    const float ox = W * 0.5f - (minX + maxX) * 0.5f * scale, oz = topH * 0.5f + (minZ + maxZ) * 0.5f * scale;
    auto top = [&](const eng::Vector3& p) { return eng::Vector2(ox + p.x * scale, oz - p.z * scale); };
    if (fused) {
      for (int sm = 0; sm < fused->subMeshCount(); ++sm) {
        const auto& tri = fused->GetTriangles(sm);
        for (size_t i = 0; i + 2 < tri.size(); i += 3) {
          Rgb col{150, 150, 160};
          if (sm % 2 == 0 && !fused->colors.empty()) {
            const eng::Color vc = fused->colors[tri[i]];
            col = {static_cast<uint8_t>(vc.r * 255), static_cast<uint8_t>(vc.g * 255),
                   static_cast<uint8_t>(vc.b * 255)};
          }
          img.Triangle(top(fused->vertices[tri[i]]), top(fused->vertices[tri[i + 1]]), top(fused->vertices[tri[i + 2]]),
                       col);
        }
      }
    }
    for (auto& s : b.sectionInstances) {  // joints: a dark bar across the piste
      const eng::Vector3 o = s->transform().position();
      const eng::Vector3 r = s->transform().right() * 8.0f;
      const eng::Vector2 a = top(o - r), e = top(o + r);
      img.Line(a.x, a.y, e.x, e.y, {20, 20, 30});
    }
    for (const auto& m : marks) {
      const eng::Vector2 p = top(m.p);
      img.Dot(p.x, p.y, m.kind == "coin" ? 1 : 3, KindColour(m.kind));
    }
    const eng::Vector2 sp = top(spawn), fp = top(finish);
    img.Dot(sp.x, sp.y, 7, {30, 200, 60});
    img.Dot(fp.x, fp.y, 7, {0, 0, 0});
    img.Dot(fp.x, fp.y, 3, {255, 255, 255});

    // Side profile: height along the racing line, the water line, joints, gaps, objects.
    const int y0 = topH;
    for (int y = y0; y < y0 + sideH; ++y)
      for (int x = 0; x < W; ++x) img.Set(x, y, {235, 240, 245});
    const float lenTotal = std::max(1.0f, line.back().distance);
    const float lo = std::min(minY, water) - 5, hi = maxY + 15;
    auto side = [&](float d, float h) {
      return eng::Vector2(20 + d / lenTotal * (W - 40), y0 + sideH - 20 - (h - lo) / (hi - lo) * (sideH - 40));
    };
    const eng::Vector2 wl = side(0, water), wr = side(lenTotal, water);
    for (int y = static_cast<int>(wl.y); y < y0 + sideH; ++y)
      img.Line(0, static_cast<float>(y), W, static_cast<float>(y), {120, 170, 220});
    img.Line(wl.x, wl.y, wr.x, wr.y, {20, 90, 170});
    for (float j : joints) {
      const eng::Vector2 a = side(j, lo), e = side(j, hi);
      img.Line(a.x, a.y, e.x, e.y, {190, 190, 200});
    }
    for (size_t i = 1; i < line.size(); ++i) {
      const eng::Vector2 a = side(line[i - 1].distance, line[i - 1].p.y), e = side(line[i].distance, line[i].p.y);
      const bool gap =
          std::any_of(gaps.begin(), gaps.end(), [&](auto& g) { return std::abs(g.second - line[i].distance) < 1e-3f; });
      if (!gap) {
        img.Line(a.x, a.y, e.x, e.y, {40, 40, 50});
        img.Line(a.x, a.y + 1, e.x, e.y + 1, {40, 40, 50});
      }
    }
    for (const auto& m : marks) {
      const eng::Vector2 p = side(distanceOf(m.p), m.p.y);
      img.Dot(p.x, p.y - 3, m.kind == "coin" ? 1 : 3, KindColour(m.kind));
    }
    const eng::Vector2 ss = side(distanceOf(spawn), spawn.y), fs = side(distanceOf(finish), finish.y);
    img.Dot(ss.x, ss.y, 6, {30, 200, 60});
    img.Dot(fs.x, fs.y, 6, {0, 0, 0});
    if (!img.Write(pngPath)) {
      eng::Debug::LogError("level_preview: could not write " + pngPath);
      return out;
    }
  }
  if (!jsonPath.empty()) {
    std::ofstream f(jsonPath);
    f << out.dump(2) << "\n";
    if (!f) {
      eng::Debug::LogError("level_preview: could not write " + jsonPath);
      return out;
    }
  }
  ok = true;
  return out;
}

namespace {

constexpr const char* kUsage =
    "usage: level_preview --level N --seed S --out PREFIX [--content DIR]\n"
    "  --level N  the level from 1 (1 to 1000000), as the game counts them\n"
    "  --seed S   the level generator's seed (signed 32-bit)\n";
constexpr int64_t kMaxLevel = 1000000;

template <class T>
bool ParseWhole(const std::string& s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

int Refuse(const std::string& why) {
  std::fprintf(stderr, "level_preview: %s\n%s", why.c_str(), kUsage);
  return 2;
}

// Out of line: GCC 12 reports false array-bounds warnings when these strings are built inline.
[[gnu::noinline]] int RefuseValue(const char* expects, const std::string& value) {
  std::string why(expects);
  why.append(", got \"").append(value).append("\"");
  return Refuse(why);
}
[[gnu::noinline]] int RefuseFlag(const char* what, const std::string& flag) {
  std::string why(what);
  why.append(" \"").append(flag).append("\"");
  return Refuse(why);
}

}  // namespace

int LevelPreviewMain(int argc, char** argv) {
  LevelPreview preview;
  std::string outPrefix = "level_preview", content;
  for (int i = 1; i < argc; i += 2) {
    const std::string k = argv[i];
    if (k != "--level" && k != "--seed" && k != "--out" && k != "--content") return RefuseFlag("unknown option", k);
    if (i + 1 >= argc) return RefuseFlag("a value is needed after", k);
    const std::string v = argv[i + 1];
    if (k == "--level") {
      int64_t n = 0;
      if (!ParseWhole(v, n) || n < 1 || n > kMaxLevel)
        return RefuseValue("--level expects a level number from 1 to 1000000", v);
      preview.levelIdx = n - 1;
    } else if (k == "--seed") {
      if (!ParseWhole(v, preview.seed)) return RefuseValue("--seed expects a signed 32-bit integer", v);
    } else if (k == "--out") {
      if (v.empty()) return Refuse("--out needs a file name prefix");
      outPrefix = v;
    } else {
      content = v;
    }
  }
  preview.pngPath = outPrefix + ".png";
  preview.jsonPath = outPrefix + ".json";
  eng::World world(eng::WorldConfig{.contentDir = content, .headless = true, .seed = 1});
  StandaloneLevel level;
  bool ok = false;
  const eng::Json summary = preview.Run(level, ok);
  std::printf("%s\n", summary.dump(2).c_str());
  return ok ? 0 : 1;
}
