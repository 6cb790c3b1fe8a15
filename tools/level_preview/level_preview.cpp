/*
 * Builds levels with the game's own code and reports each as JSON measures and, when asked, as a
 * picture with a map and a height profile. The command line fills a LevelPreview, whose Run either
 * handles one level or lays out several as tiles on a sheet. For each level a world is created on
 * a temporary save directory, the scene is loaded and started, and Summarise measures the finished
 * track. Summarise first completes the sections that streaming has not filled yet, then samples
 * the centre line; lengths, grades, gaps and the profile all derive from those samples. Drawing
 * comes last and changes none of the measures.
 */
#include "tools/level_preview/level_preview.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <stb_image_write.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics.h"
#include "engine/platform/screen.h"
#include "engine/render/mesh_filter.h"
#include "engine/serial/json_io.h"
#include "game/game_scene.h"
#include "game/level_start.h"
#include "match/core_controller.h"
#include "race/yields/sample_target.h"
#include "track/level_builder/level_builder_multiple_sections.h"
#include "track/objects/obstacle_script.h"
#include "track/sections/spawn_pos.h"
#include "track/sections/track_object_slot.h"
#include "track/sections/zone_obstacle.h"

struct Rgb {
  uint8_t r, g, b;
};

// An RGB picture with the few primitives the preview draws with, and a 3×5 pixel font.
class PreviewCanvas {
 public:
  // The buffer starts as zeros, and Fill then lays the background over it.
  PreviewCanvas(int w, int h, Rgb bg) : w_(w), h_(h), px_(static_cast<size_t>(w) * static_cast<size_t>(h) * 3) {
    Fill(0, 0, w, h, bg);
  }
  int width() const { return w_; }
  int height() const { return h_; }
  // The bounds check for all drawing: the shapes below go through Set, so they may reach over the
  // edges.
  void Set(int x, int y, Rgb c) {
    if (x >= 0 && y >= 0 && x < w_ && y < h_) Put(y * w_ + x, c);
  }
  // Takes a size, not a second corner; a width or height of zero or less draws nothing.
  void Fill(int x0, int y0, int w, int h, Rgb c) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) Set(x, y, c);
  }
  // The centre is cut to whole pixels. A radius of 1 gives five pixels in a plus shape.
  void Dot(float x, float y, int r, Rgb c) {
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx)
        if (dx * dx + dy * dy <= r * r) Set(static_cast<int>(x) + dx, static_cast<int>(y) + dy, c);
  }
  void Ring(float x, float y, float r, Rgb c) {
    // A circle has about 6.28 * r pixels around it, so 6 * r steps leave hardly a hole: radius 10
    // takes 60 points. Small rings still get 12.
    const int n = std::max(12, static_cast<int>(r * 6));
    for (int i = 0; i < n; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
      Set(static_cast<int>(x + r * std::cos(a)), static_cast<int>(y + r * std::sin(a)), c);
    }
  }
  void Cross(float x, float y, int r, Rgb c) {
    // Each diagonal is drawn three times, shifted by one pixel, to make the stroke thicker.
    for (int t = -1; t <= 1; ++t) {
      Line(x - r, y - r + t, x + r, y + r + t, c);
      Line(x - r, y + r + t, x + r, y - r + t, c);
    }
  }
  // Keeps the pixels whose horizontal and vertical offsets add up to at most r.
  void Diamond(float x, float y, int r, Rgb c) {
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx)
        if (std::abs(dx) + std::abs(dy) <= r) Set(static_cast<int>(x) + dx, static_cast<int>(y) + dy, c);
  }
  void Line(float x0, float y0, float x1, float y1, Rgb c) {
    // One step more than the longer side has pixels, so steps stay below one pixel and the line
    // has no holes. It also keeps n at 1 or more when both ends are the same point.
    const int n = static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
    for (int i = 0; i <= n; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(n);
      Set(static_cast<int>(x0 + (x1 - x0) * t), static_cast<int>(y0 + (y1 - y0) * t), c);
    }
  }
  // Tests each pixel of the bounding box against the triangle.
  void Triangle(const eng::Vector2& a, const eng::Vector2& b, const eng::Vector2& c, Rgb col) {
    const int x0 = static_cast<int>(std::floor(std::min({a.x, b.x, c.x})));
    const int x1 = static_cast<int>(std::ceil(std::max({a.x, b.x, c.x})));
    const int y0 = static_cast<int>(std::floor(std::min({a.y, b.y, c.y})));
    const int y1 = static_cast<int>(std::ceil(std::max({a.y, b.y, c.y})));
    // Twice the area, with a sign that depends on the winding. The weights below are divided by
    // it, so both windings fill alike.
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    // A triangle seen edge-on has no area to divide by and nothing to fill.
    if (std::abs(area) < 1e-6f) return;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        // Pixels are tested at their centre.
        const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        const float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
        const float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
        // The third weight is 1 - w0 - w1, hence the sum test. Pixels exactly on an edge count as
        // inside, so neighbouring triangles leave no seam.
        if (w0 >= 0 && w1 >= 0 && w0 + w1 <= 1) Set(x, y, col);
      }
  }
  // Upper-case text (lower case is drawn as upper case), `scale` pixels per font pixel; returns
  // the x after the text.
  int Text(int x, int y, const std::string& text, int scale, Rgb c) {
    for (char ch : text) {
      const uint16_t g = Glyph(ch);
      // Bit 14 is the top left font pixel and bit 0 the bottom right one; row 1, column 2 is bit
      // 9.
      for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
          if (g & (1u << (14 - (row * 3 + col)))) Fill(x + col * scale, y + row * scale, scale, scale, c);
      x += 4 * scale;
    }
    return x;
  }
  // Another picture copied in at (x, y).
  void Blit(const PreviewCanvas& o, int x, int y) {
    // Goes through Set, so a part that does not fit is cut off.
    for (int j = 0; j < o.h_; ++j)
      for (int i = 0; i < o.w_; ++i) {
        const size_t k = (static_cast<size_t>(j) * static_cast<size_t>(o.w_) + static_cast<size_t>(i)) * 3;
        Set(x + i, y + j, {o.px_[k], o.px_[k + 1], o.px_[k + 2]});
      }
  }
  bool Write(const std::string& path) const { return stbi_write_png(path.c_str(), w_, h_, 3, px_.data(), w_ * 3) != 0; }

 private:
  static uint16_t Glyph(char ch) {
    // Rows top to bottom, three bits each, left bit first.
    static const std::map<char, uint16_t> font{
        {'0', 0b111101101101111}, {'1', 0b010110010010111}, {'2', 0b111001111100111}, {'3', 0b111001111001111},
        {'4', 0b101101111001001}, {'5', 0b111100111001111}, {'6', 0b111100111101111}, {'7', 0b111001001001001},
        {'8', 0b111101111101111}, {'9', 0b111101111001111}, {'A', 0b010101111101101}, {'B', 0b110101110101110},
        {'C', 0b011100100100011}, {'D', 0b110101101101110}, {'E', 0b111100110100111}, {'F', 0b111100110100100},
        {'G', 0b011100101101011}, {'H', 0b101101111101101}, {'I', 0b111010010010111}, {'J', 0b001001001101010},
        {'K', 0b101101110101101}, {'L', 0b100100100100111}, {'M', 0b101111111101101}, {'N', 0b110101101101101},
        {'O', 0b010101101101010}, {'P', 0b110101110100100}, {'Q', 0b010101101110011}, {'R', 0b110101110101101},
        {'S', 0b011100010001110}, {'T', 0b111010010010010}, {'U', 0b101101101101111}, {'V', 0b101101101101010},
        {'W', 0b101101111111101}, {'X', 0b101101010101101}, {'Y', 0b101101010010010}, {'Z', 0b111001010100111},
        {'-', 0b000000111000000}, {'_', 0b000000000000111}, {'.', 0b000000000000010}, {':', 0b000010000010000},
        {'%', 0b101001010100101}, {'/', 0b001001010100100}, {'(', 0b010100100100010}, {')', 0b010001001001010}};
    const char up = (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
    auto it = font.find(up);
    // A space is not in the table either: it comes out as 0, draws nothing and still advances the
    // text.
    return it == font.end() ? 0 : it->second;
  }
  // Takes a pixel index, y * width + x, and checks no bounds; Set does that before calling.
  void Put(int i, Rgb c) {
    px_[static_cast<size_t>(i) * 3] = c.r;
    px_[static_cast<size_t>(i) * 3 + 1] = c.g;
    px_[static_cast<size_t>(i) * 3 + 2] = c.b;
  }
  int w_, h_;
  std::vector<uint8_t> px_;
};

namespace {

Rgb KindColour(const std::string& kind) {
  static const std::map<std::string, Rgb> colours{
      {"coin", {244, 196, 48}},   {"boost", {56, 209, 232}},    {"arrow", {255, 120, 0}},   {"fuel", {224, 40, 40}},
      {"obstacle", {90, 50, 20}}, {"platform", {120, 60, 200}}, {"target", {255, 80, 200}}, {"hazard", {200, 0, 0}}};
  auto it = colours.find(kind);
  // Magenta for a kind the table lacks, so that it stands out in the picture.
  return it == colours.end() ? Rgb{255, 0, 255} : it->second;
}

// A sample of the centre line, with the distance covered up to it measured in the horizontal
// plane.
struct ProfilePoint {
  float distance;
  eng::Vector3 p;
};

// Something to draw on both views; its kind selects shape and colour.
struct Mark {
  std::string kind;
  eng::Vector3 p;
  float radius = 0;  // obstacle zones
};

}  // namespace

// Measures the built level and, if img is given, draws it. It also fills sections, so the level is
// changed by the call. Without a root, sections or centre line the result stays null, which
// PreviewOne reports as a level that was not built.
eng::Json LevelPreview::Summarise(LevelBuilderMultipleSections& b, int64_t levelIdx, int32_t levelSeed,
                                  PreviewCanvas* img) {
  eng::Json out;
  eng::Physics::SyncTransforms();
  // Fill everything, section by section, as the rider's approach does (collectibles, then the
  // obstacles of the same section), skipping what the streaming filled already.
  for (auto& s : b.sectionInstances)
    if (Section* sec = s.get()) {
      if (!sec->collectibleIsGenerate()) sec->ActiveCollectible();
      if (sec->haveObstacle && !sec->obstacleIsGenerate()) sec->NewSpawnObstacleFromZones();
    }
  eng::Physics::SyncTransforms();
  eng::Transform* root = b.root();
  if (!root || b.sectionInstances.empty()) return out;

  // The racing line, section by section: samples of every ground's centre line.
  std::vector<ProfilePoint> line;
  std::vector<float> joints;
  std::vector<std::pair<float, float>> gaps;  // distance ranges without ground
  for (auto& s : b.sectionInstances) {
    Section* sec = s.get();
    // A section begins where the line ended so far, so the first joint lies at 0.
    joints.push_back(line.empty() ? 0.0f : line.back().distance);
    for (auto& g : sec->grounds) {
      Trajectory* t = g.get();
      if (!t) continue;
      for (int c = 0; c < t->GetCurvesCount(); ++c) {
        const auto curve = t->GetCurveIndex(c);
        // Thirteen samples with both ends included. Where two curves meet, the shared point
        // appears twice with a step of 0, which the grade calculation has to skip.
        for (int k = 0; k <= 12; ++k) {
          const eng::Vector3 p = Bezier::CalculateCubicBezierPoint(static_cast<float>(k) / 12.0f, curve);
          float d = 0.0f;
          if (!line.empty()) {
            const eng::Vector3 q = line.back().p;
            // Height is left out: 3 along X and 4 along Z count as 5 however far the ground falls.
            const float step = std::hypot(p.x - q.x, p.z - q.z);
            d = line.back().distance + step;
            // Tested just at the start of a ground, since samples within a curve may lie far apart
            // without a hole between them. The jump is still added to the distance, so lengths
            // include the gaps.
            if (k == 0 && c == 0 && step > 3.0f) gaps.emplace_back(line.back().distance, d);
          }
          line.push_back({d, p});
        }
      }
    }
  }
  if (line.empty()) return out;
  // Finds the nearest sample seen from above and returns its distance. Nothing is interpolated, so
  // the result is as fine as the sample spacing. The squares are enough for comparing.
  auto distanceOf = [&](const eng::Vector3& p) {
    float best = 1e30f, d = 0.0f;
    for (const auto& lp : line) {
      const float e = (lp.p.x - p.x) * (lp.p.x - p.x) + (lp.p.z - p.z) * (lp.p.z - p.z);
      if (e < best) best = e, d = lp.distance;
    }
    return d;
  };
  // The start of a gap is outside and its end inside. For a gap from 100 to 112, the sample at 100
  // is still ground, while the one at 112 closes the stretch across the hole and is the one to
  // skip.
  auto inGap = [&](float d) {
    return std::any_of(gaps.begin(), gaps.end(), [&](auto& g) { return d > g.first + 1e-3f && d <= g.second + 1e-3f; });
  };

  // Things on the track: the authored slots, the scoring targets, the deadly obstacles.
  std::vector<Mark> marks;
  std::map<std::string, int> counts;
  for (auto* slot : root->gameObject().GetComponentsInChildren<TrackObjectSlot>()) {
    // A slot whose obstacle ends the game is filed as a hazard in place of its own kind, so it is
    // not counted twice.
    const ObstacleScript* o = slot->GetComponent<ObstacleScript>();
    const std::string kind = (o && o->gameover) ? "hazard" : slot->kind;
    marks.push_back({kind, slot->transform().position()});
    ++counts[kind];
  }
  for (auto* t : root->gameObject().GetComponentsInChildren<SampleTarget>()) {
    marks.push_back({"target", t->transform().position()});
    ++counts["target"];
  }
  const auto zones = root->gameObject().GetComponentsInChildren<ZoneObstacle>();
  // Zones are marked as "zone" for drawing but counted as "obstacleZones", apart from the
  // obstacles themselves.
  for (auto* z : zones) marks.push_back({"zone", z->transform().position(), z->radius});
  counts["obstacleZones"] = static_cast<int>(zones.size());
  const Section* first = b.sectionInstances.front().get();
  const Section* last = b.sectionInstances.back().get();
  // Without a spawn position the origin stands in; without a finish line, the end position of the
  // builder does.
  const eng::Vector3 spawn = first->SpawnPos().empty() ? eng::Vector3(0) : first->SpawnPos()[0]->transform().position();
  const eng::Vector3 finish = last->FinishLinePosition ? last->FinishLinePosition->position() : b.GetEndPosition();
  counts["spawns"] = static_cast<int>(first->SpawnPos().size());
  // Stays 0 for a level without a water object, and the profile then draws its water line at that
  // height.
  float water = 0.0f;
  if (eng::Transform* w = root->Find("LevelContainer/Water")) water = w->position().y;

  // Names of the templates, as a designer filed them (the copies carry a suffix).
  eng::Json sections = eng::Json::array(), mirrors = eng::Json::array();
  for (size_t k = 0; k < b.sectionInstances.size(); ++k) {
    // The template is preferred for the name; the section's own object serves where the list is
    // shorter or holds a null.
    std::string name = k < b.currentLevelPrefabs.size() && b.currentLevelPrefabs[k]
                           ? b.currentLevelPrefabs[k]->name()
                           : b.sectionInstances[k]->gameObject().name();
    // "Jump (Clone)" becomes "Jump".
    if (auto cut = name.find(" ("); cut != std::string::npos) name.resize(cut);
    sections.push_back(name);
    // A mirrored section is flipped by a negative X scale.
    mirrors.push_back(b.sectionInstances[k]->transform().localScale().x < 0);
  }
  // Grade of the ground along the line (downhill positive, per cent), the gaps left out.
  std::vector<float> grades;
  float minY = 1e30f, maxY = -1e30f;
  for (size_t i = 0; i < line.size(); ++i) {
    // Taken before the gap test, so the edges of a gap count towards the drop.
    minY = std::min(minY, line[i].p.y), maxY = std::max(maxY, line[i].p.y);
    if (i == 0 || inGap(line[i].distance)) continue;
    const float run = line[i].distance - line[i - 1].distance;
    // Steps of 0.2 or less are left out: repeated points would divide by zero and tiny runs would
    // exaggerate the grade. A fall of 2 over a run of 10 gives 20.
    if (run > 0.2f) grades.push_back(100.0f * (line[i - 1].p.y - line[i].p.y) / run);
  }
  std::sort(grades.begin(), grades.end());
  // Picks an entry of the sorted list by its rank, rounded down: with 21 grades, 0.1 takes index 2
  // and 1.0 the last. An empty list gives 0.
  auto pct = [&](float q) {
    return grades.empty() ? 0.0f : grades[static_cast<size_t>(q * static_cast<float>(grades.size() - 1))];
  };
  // Runs from spawn to finish, whereas "length" below covers the whole centre line.
  const float raceLength = distanceOf(finish) - distanceOf(spawn);
  out["level"] = levelIdx + 1;  // numbered from 1, as the game shows them
  out["seed"] = levelSeed;
  out["sections"] = sections;
  out["mirrored"] = mirrors;
  out["retries"] = b.lastGenerationFailures;
  out["length"] = line.back().distance;
  out["raceLength"] = raceLength;
  out["drop"] = maxY - minY;
  // The grades most of the piste runs at (10th and 90th percentiles), and its steepest part.
  out["slope"] = {std::round(pct(0.1f)), std::round(pct(0.9f))};
  out["steepest"] = std::round(pct(1.0f));
  out["gaps"] = static_cast<int>(gaps.size());
  eng::Json c = eng::Json::object();
  // The usual kinds start at 0 so that their keys exist even in a level without them; Caption
  // reads four of them unchecked.
  for (const char* k : {"coin", "obstacle", "hazard", "target", "boost", "arrow", "fuel", "platform"}) c[k] = 0;
  for (auto& [k, n] : counts) c[k] = n;
  out["counts"] = c;
  // What each section holds, in track order: coins, scoring targets, obstacles (deadly ones included).
  eng::Json per = eng::Json::array();
  for (auto& sec : b.sectionInstances) {
    int coins = 0, obstacles = 0,
        targets = static_cast<int>(sec->gameObject().GetComponentsInChildren<SampleTarget>().size());
    // Uses the slot's own kind, unlike the level counts: two obstacles of which one is deadly give
    // 2 here, but 1 obstacle and 1 hazard there.
    for (auto* slot : sec->gameObject().GetComponentsInChildren<TrackObjectSlot>())
      coins += slot->kind == "coin", obstacles += slot->kind == "obstacle";
    per.push_back({coins, targets, obstacles});
  }
  out["perSection"] = per;
  // Without a fused mesh the count is 0 and the map shows the background under its marks.
  const eng::Mesh* fused = b.fusedFilter ? b.fusedFilter->sharedMesh.get() : nullptr;
  out["groundTriangles"] = fused ? fused->triangleCount() : 0;
  if (!img) return out;

  // The picture: top view above (X right, Z up), height profile along the racing line below.
  const int W = img->width(), H = img->height();
  // The single picture of 1420 pixels splits into 994 for the map and 426 for the profile.
  const int topH = H * 70 / 100, sideH = H - topH;
  img->Fill(0, 0, W, topH, {46, 127, 184});
  float minX = 1e30f, maxX = -1e30f, minZ = 1e30f, maxZ = -1e30f;
  for (const auto& lp : line)
    minX = std::min(minX, lp.p.x), maxX = std::max(maxX, lp.p.x), minZ = std::min(minZ, lp.p.z),
    maxZ = std::max(maxZ, lp.p.z);
  const float pad = 30.0f;
  // The smaller of the two scales fits both directions without distortion. There are 20 pixels and
  // 30 units of margin on each side, so a track 340 wide on 1600 pixels gets at most 1560 / 400 =
  // 3.9 pixels per unit. The padding also keeps the divisor above 0 for a straight track.
  const float scale = std::min((static_cast<float>(W) - 40) / (maxX - minX + 2 * pad),
                               (static_cast<float>(topH) - 40) / (maxZ - minZ + 2 * pad));
  const float ox = static_cast<float>(W) * 0.5f - (minX + maxX) * 0.5f * scale;
  // Z is added here and subtracted in top because picture rows count downwards while Z points up.
  const float oz = static_cast<float>(topH) * 0.5f + (minZ + maxZ) * 0.5f * scale;
  auto top = [&](const eng::Vector3& p) { return eng::Vector2(ox + p.x * scale, oz - p.z * scale); };
  // Marks are larger on the single picture than on the tiles of a sheet.
  const int big = W >= 1000 ? 3 : 2;
  if (fused) {
    for (int sm = 0; sm < fused->subMeshCount(); ++sm) {
      const auto& tri = fused->GetTriangles(sm);
      for (size_t i = 0; i + 2 < tri.size(); i += 3) {
        Rgb col{150, 150, 160};
        // Even submeshes take the colour of the triangle's first vertex, one flat colour for the
        // whole triangle; odd ones stay grey.
        if (sm % 2 == 0 && !fused->colors.empty()) {
          const eng::Color vc = fused->colors[tri[i]];
          col = {static_cast<uint8_t>(vc.r * 255), static_cast<uint8_t>(vc.g * 255), static_cast<uint8_t>(vc.b * 255)};
        }
        img->Triangle(top(fused->vertices[tri[i]]), top(fused->vertices[tri[i + 1]]), top(fused->vertices[tri[i + 2]]),
                      col);
      }
    }
  }
  for (auto& s : b.sectionInstances) {  // joints: a dark bar across the piste
    const eng::Vector3 o = s->transform().position();
    const eng::Vector3 r = s->transform().right() * 8.0f;
    const eng::Vector2 a = top(o - r), e = top(o + r);
    img->Line(a.x, a.y, e.x, e.y, {20, 20, 30});
  }
  // Shared by both views. Zones are left out of the profile, since their radius is a measure on
  // the map.
  auto drawMark = [&](const Mark& m, const eng::Vector2& p, bool side) {
    if (m.kind == "zone") {
      if (!side) img->Ring(p.x, p.y, std::max(2.0f, m.radius * scale), {90, 50, 20});
    } else if (m.kind == "hazard") {
      img->Cross(p.x, p.y, big + 2, KindColour(m.kind));
    } else if (m.kind == "target") {
      img->Diamond(p.x, p.y, big + 1, KindColour(m.kind));
    } else {
      img->Dot(p.x, p.y, m.kind == "coin" ? 1 : big, KindColour(m.kind));
    }
  };
  // Later marks cover earlier ones, and the spawn and finish come last so that nothing hides them.
  for (const auto& m : marks) drawMark(m, top(m.p), false);
  const eng::Vector2 sp = top(spawn), fp = top(finish);
  img->Dot(sp.x, sp.y, big + 4, {30, 200, 60});
  img->Dot(fp.x, fp.y, big + 4, {0, 0, 0});
  // A white core in the black dot tells the finish from the plain spawn dot.
  img->Dot(fp.x, fp.y, big, {255, 255, 255});

  // Side profile: height along the racing line, the water line, joints, gaps, objects.
  const int y0 = topH;
  img->Fill(0, y0, W, sideH, {235, 240, 245});
  // At least 1, because side divides by it.
  const float lenTotal = std::max(1.0f, line.back().distance);
  // Room below the lowest ground or water and above the highest ground. It also keeps hi - lo at
  // 20 or more, so the division in side works on a level track.
  const float lo = std::min(minY, water) - 5, hi = maxY + 15;
  // Maps distance and height to pixels, with margins of 10 at the sides and 8 above and below. On
  // the single picture half the length lands at x 800, lo at y 1412 and hi at y 1002.
  auto side = [&](float d, float h) {
    return eng::Vector2(10 + d / lenTotal * (static_cast<float>(W) - 20),
                        static_cast<float>(y0 + sideH) - 8 - (h - lo) / (hi - lo) * (static_cast<float>(sideH) - 16));
  };
  const eng::Vector2 wl = side(0, water), wr = side(lenTotal, water);
  img->Fill(0, static_cast<int>(wl.y), W, y0 + sideH - static_cast<int>(wl.y), {120, 170, 220});
  img->Line(wl.x, wl.y, wr.x, wr.y, {20, 90, 170});
  for (float j : joints) {
    const eng::Vector2 a = side(j, lo), e = side(j, hi);
    img->Line(a.x, a.y, e.x, e.y, {190, 190, 200});
  }
  for (size_t i = 1; i < line.size(); ++i) {
    // Leaves the line open where there is no ground.
    if (inGap(line[i].distance)) continue;
    const eng::Vector2 a = side(line[i - 1].distance, line[i - 1].p.y), e = side(line[i].distance, line[i].p.y);
    img->Line(a.x, a.y, e.x, e.y, {40, 40, 50});
    // The same stretch one pixel lower, for a thicker line.
    img->Line(a.x, a.y + 1, e.x, e.y + 1, {40, 40, 50});
  }
  for (const auto& m : marks) {
    const eng::Vector2 p = side(distanceOf(m.p), m.p.y);
    // Raised by three pixels so that marks sit on the ground line and do not cover it.
    drawMark(m, {p.x, p.y - 3}, true);
  }
  const eng::Vector2 ss = side(distanceOf(spawn), spawn.y), fs = side(distanceOf(finish), finish.y);
  img->Dot(ss.x, ss.y, big + 3, {30, 200, 60});
  img->Dot(fs.x, fs.y, big + 3, {0, 0, 0});
  return out;
}

namespace {

// A directory of our own for the game's save: a copy of the given save, or empty for a fresh one.
class ScratchDataDir {
 public:
  // Problems with the given save are kept in error_ and not thrown: the object is then complete,
  // so its destructor still removes the directory.
  explicit ScratchDataDir(const std::string& from) {
    namespace fs = std::filesystem;
    std::random_device rd;
    // Two random numbers in the name keep previews running at the same time apart.
    path_ = fs::temp_directory_path() / ("downslide-preview-" + std::to_string(rd()) + std::to_string(rd()));
    std::error_code ec;
    fs::create_directories(path_, ec);
    if (!from.empty()) {
      if (!fs::is_directory(from, ec)) {
        error_ = "the save directory " + from + " does not exist";
        return;
      }
      // The game works on this copy, so whatever it saves does not reach the directory given by
      // the user.
      fs::copy(from, path_, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
      if (ec) error_ = "could not copy the save from " + from + ": " + ec.message();
    }
  }
  ~ScratchDataDir() {
    // The error code keeps remove_all from throwing out of a destructor; a failed removal is
    // ignored.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string str() const { return path_.string(); }
  const std::string& error() const { return error_; }

 private:
  std::filesystem::path path_;
  std::string error_;
};

// One level as the game builds it: a world of its own on a copy of the save.
bool PreviewOne(const LevelPreview& p, int64_t level, PreviewCanvas* img, eng::Json& summary) {
  // Declared before the world and so destroyed after it: the directory is still there while the
  // world shuts down.
  ScratchDataDir data(p.dataDir);
  if (!data.error().empty()) {
    std::fprintf(stderr, "level_preview: %s\n", data.error().c_str());
    return false;
  }
  // Runs again for each level of a sheet, so it has to tolerate repeated calls in one process.
  RegisterGameTypes();
  // The signed seed wraps to unsigned: -1 becomes 4294967295.
  eng::World world(eng::WorldConfig{
      .dataDir = data.str(), .contentDir = p.contentDir, .headless = true, .seed = static_cast<uint32_t>(p.seed)});
  world.GetOrAddSystem<eng::InputSystem>();
  eng::Screen::SetResolution(1080, 1920);
  LoadGameContent(world);
  std::string why;
  GameScene scene = LoadGameScene("scenes/game", why);
  if (!scene.core || !scene.app || !scene.core->levelBuilder) {
    std::fprintf(stderr, "level_preview: cannot load the game scene: %s\n", why.c_str());
    return false;
  }
  StartOnLevel(world, scene, level);
  LevelBuilderMultipleSections& b = *scene.core->levelBuilder;
  // StartOnLevel takes the number counted from 1, while Summarise gets the index the scene reports
  // and adds 1 again.
  summary = LevelPreview::Summarise(b, scene.core->CurrentLevelIdx(), scene.core->currentSeed, img);
  if (summary.is_null()) {
    std::fprintf(stderr, "level_preview: level %lld was not built\n", static_cast<long long>(level));
    return false;
  }
  // The seed given by the user, next to "seed", which is the one the controller used for this
  // level.
  summary["gameSeed"] = p.seed;
  return true;
}

// The format must take exactly one double; a result above 31 characters is cut.
std::string Fmt(const char* f, double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, f, v);
  return buf;
}

// The caption of a sheet's tile: level, seed, measures, then the sections in order.
void Caption(PreviewCanvas& tile, const eng::Json& s, int scale) {
  const Rgb ink{25, 25, 35};
  // Gives a line such as "LEVEL 3  850M  DROP 120M  SLOPE 5-18%  C40 O6 H2 T3".
  std::string head = "LEVEL " + std::to_string(s["level"].get<int64_t>()) + "  " +
                     Fmt("%.0fM", s["raceLength"].get<double>()) + "  DROP " + Fmt("%.0fM", s["drop"].get<double>()) +
                     "  SLOPE " + Fmt("%.0f", s["slope"][0].get<double>()) + "-" +
                     Fmt("%.0f%%", s["slope"][1].get<double>());
  const auto& c = s["counts"];
  head += "  C" + std::to_string(c["coin"].get<int>()) + " O" + std::to_string(c["obstacle"].get<int>()) + " H" +
          std::to_string(c["hazard"].get<int>()) + " T" + std::to_string(c["target"].get<int>());
  tile.Text(6, 6, head, scale, ink);
  // A character takes four font pixels, so a tile of 520 at scale 2 holds 63 of them in a line.
  const int perLine = (tile.width() - 12) / (4 * scale);
  std::string row;
  // Lines are seven font pixels apart, five for the glyph and two free: at scale 2 the section
  // rows start at 20, 34, 48 and so on.
  int y = 6 + 7 * scale;
  // Written as i + 1 < size because size() - 1 would wrap around for an empty list.
  for (size_t i = 1; i + 1 < s["sections"].size(); ++i) {  // the middle sections
    std::string n = s["sections"][i].get<std::string>();
    if (s["mirrored"][i].get<bool>()) n += "(M)";
    // Breaks before the name that would not fit. A name longer than a whole line gets a row to
    // itself and is not split.
    if (!row.empty() && static_cast<int>(row.size() + 1 + n.size()) > perLine) {
      tile.Text(6, y, row, scale, {60, 60, 80});
      y += 7 * scale;
      row.clear();
    }
    row += (row.empty() ? "" : " ") + n;
  }
  // The loop writes a row when the next name overflows it, so the last one is still pending here.
  if (!row.empty()) tile.Text(6, y, row, scale, {60, 60, 80});
}

}  // namespace

// Sets ok to true only after each level was built and each requested file was written. On failure
// it returns what exists up to then, so the caller has to look at ok and not at the result.
eng::Json LevelPreview::Run(bool& ok) const {
  ok = false;
  if (lastLevel <= firstLevel) {
    eng::Json summary;
    PreviewCanvas img(1600, 1420, {46, 127, 184});
    // Without a picture path no canvas is passed, and Summarise stops after the measures.
    if (!PreviewOne(*this, firstLevel, pngPath.empty() ? nullptr : &img, summary)) return summary;
    if (!pngPath.empty() && !img.Write(pngPath)) {
      std::fprintf(stderr, "level_preview: could not write %s\n", pngPath.c_str());
      return summary;
    }
    if (!jsonPath.empty()) {
      std::ofstream f(jsonPath);
      f << summary.dump(2) << "\n";
      // A failed open leaves the stream in its failed state through the output, so one check
      // afterwards covers that too.
      if (!f) {
        std::fprintf(stderr, "level_preview: could not write %s\n", jsonPath.c_str());
        return summary;
      }
    }
    ok = true;
    return summary;
  }
  // A contact sheet: one tile per level, five to a row, the caption above each picture.
  const int count = static_cast<int>(lastLevel - firstLevel + 1);
  const int cols = std::min(count, 5), rows = (count + cols - 1) / cols;
  const int tileW = 520, captionH = 74, pictureH = 460, tileH = captionH + pictureH, gutter = 8;
  // A gutter surrounds the tiles on all sides: 5 columns and 2 rows make 2648 by 1092 pixels.
  PreviewCanvas sheet(cols * (tileW + gutter) + gutter, rows * (tileH + gutter) + gutter, {60, 64, 72});
  eng::Json all = eng::Json::object();
  all["gameSeed"] = seed;
  all["levels"] = eng::Json::array();
  for (int i = 0; i < count; ++i) {
    PreviewCanvas picture(tileW, pictureH, {46, 127, 184});
    eng::Json summary;
    // Each level gets a fresh world, so none depends on the tiles before it. One that fails ends
    // the run before any file is written.
    if (!PreviewOne(*this, firstLevel + i, &picture, summary)) return all;
    PreviewCanvas tile(tileW, tileH, {250, 250, 252});
    Caption(tile, summary, 2);
    // Drawn after the caption on purpose: caption rows that run past its 74 pixels are covered by
    // the picture.
    tile.Blit(picture, 0, captionH);
    // Tile 6 is in column 1 of row 1, at x 536 and y 550.
    sheet.Blit(tile, gutter + (i % cols) * (tileW + gutter), gutter + (i / cols) * (tileH + gutter));
    all["levels"].push_back(summary);
  }
  if (!pngPath.empty() && !sheet.Write(pngPath)) {
    std::fprintf(stderr, "level_preview: could not write %s\n", pngPath.c_str());
    return all;
  }
  if (!jsonPath.empty()) {
    std::ofstream f(jsonPath);
    f << all.dump(2) << "\n";
    if (!f) {
      std::fprintf(stderr, "level_preview: could not write %s\n", jsonPath.c_str());
      return all;
    }
  }
  ok = true;
  return all;
}

namespace {

constexpr const char* kUsage =
    "usage: level_preview (--level N | --levels A-B) --seed S --out PREFIX [--data-dir DIR] [--content DIR]\n"
    "  --level N     the level from 1 (1 to 1000000), as the game counts them\n"
    "  --levels A-B  a contact sheet of levels A to B (at most 60 of them)\n"
    "  --seed S      the game's --seed (signed 32-bit): the level is the one `downslide --seed S\n"
    "                --level N` races\n"
    "  --data-dir D  start from the save in D (it is only read); default: a fresh save\n";
constexpr int64_t kMaxLevel = 1000000;
constexpr int64_t kMaxSheet = 60;

// Accepts the text only if all of it is one number that fits T: "12x", an empty text, a leading
// space or plus sign and an overflow all fail.
template <class T>
bool ParseWhole(const std::string& s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// Returns the exit code 2 so that callers can refuse and leave in one statement; a failed preview
// exits with 1.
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
  std::string outPrefix = "level_preview";
  // Options come in pairs of name and value, and a repeated option overrides the earlier one.
  for (int i = 1; i < argc; i += 2) {
    const std::string k = argv[i];
    // Checked before the value, so a misspelt option at the end is reported as unknown and not as
    // lacking a value.
    if (k != "--level" && k != "--levels" && k != "--seed" && k != "--out" && k != "--content" && k != "--data-dir")
      return RefuseFlag("unknown option", k);
    if (i + 1 >= argc) return RefuseFlag("a value is needed after", k);
    const std::string v = argv[i + 1];
    if (k == "--level") {
      int64_t n = 0;
      if (!ParseWhole(v, n) || n < 1 || n > kMaxLevel)
        return RefuseValue("--level expects a level number from 1 to 1000000", v);
      // Equal ends make Run take the path for a single level.
      preview.firstLevel = preview.lastLevel = n;
    } else if (k == "--levels") {
      const auto dash = v.find('-');
      int64_t a = 0, b = 0;
      // The order counts: the dash must exist before the text is split, and both numbers must be
      // valid before the range is measured. "1-60" passes, "1-61" is too long, and "-3-9" fails on
      // the empty part before its first dash.
      if (dash == std::string::npos || !ParseWhole(v.substr(0, dash), a) || !ParseWhole(v.substr(dash + 1), b) ||
          a < 1 || b < a || b > kMaxLevel || b - a + 1 > kMaxSheet)
        return RefuseValue("--levels expects a range A-B of levels from 1, B at least A, at most 60 levels", v);
      preview.firstLevel = a;
      preview.lastLevel = b;
    } else if (k == "--seed") {
      if (!ParseWhole(v, preview.seed)) return RefuseValue("--seed expects a signed 32-bit integer", v);
    } else if (k == "--out") {
      if (v.empty()) return Refuse("--out needs a file name prefix");
      outPrefix = v;
    } else if (k == "--data-dir") {
      if (v.empty()) return Refuse("--data-dir needs a directory");
      preview.dataDir = v;
    } else {
      // This can only be --content, given the check of names above. An option added there needs
      // its own branch, or its value ends up here.
      preview.contentDir = v;
    }
  }
  preview.pngPath = outPrefix + ".png";
  preview.jsonPath = outPrefix + ".json";
  bool ok = false;
  const eng::Json summary = preview.Run(ok);
  // Printed even after a failure, with whatever was gathered; error messages go to stderr, and the
  // exit code tells the two cases apart.
  std::printf("%s\n", summary.dump(2).c_str());
  return ok ? 0 : 1;
}
