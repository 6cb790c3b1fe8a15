// campaign_plot: reads the JSON lines of `downslide --headless --autoplay --races N` and draws,
// per level, the races it took, the share won, the race times and the coins a race paid.
//
//   ./build/downslide --headless --autoplay --races 300 --seed 1 > campaign.jsonl
//   ./build/tools/campaign_plot/campaign_plot campaign.jsonl campaign.png
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <stb_image_write.h>

namespace {

// Totals of one level. Times and coins keep one entry per race because a median needs the single
// values, not a running sum.
struct Level {
  int races = 0, won = 0, perfect = 0, bad = 0;
  std::vector<double> times, coins;
};

// Takes its argument by value, so sorting leaves the caller's order alone. An even count gives the
// mean of the two middle values: 1, 2, 4, 10 gives 3. An empty list gives 0.
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]);
}

using Rgb = std::array<uint8_t, 3>;

// A 3x5 pixel font: each glyph is five rows of three bits, top row first.
const std::map<char, std::array<uint8_t, 5>>& Font() {
  // Built on the first call and shared afterwards, so looking up a character does not rebuild the
  // table.
  static const std::map<char, std::array<uint8_t, 5>> f = {
      {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 3, 1, 7}},
      {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 2, 2}},
      {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}},
      {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}}, {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}},
      {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}}, {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}},
      {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}}, {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}},
      {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}}, {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}},
      {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}}, {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}},
      {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}}, {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}},
      {'%', {5, 1, 2, 4, 5}}, {'.', {0, 0, 0, 0, 2}}, {'-', {0, 0, 7, 0, 0}}, {':', {0, 2, 0, 2, 0}},
      {'(', {1, 2, 2, 2, 1}}, {')', {4, 2, 2, 2, 4}}, {'/', {1, 1, 2, 4, 4}}, {' ', {0, 0, 0, 0, 0}}};
  return f;
}

class Image {
 public:
  // Three bytes per pixel, all 255, so the picture starts white.
  Image(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w * h * 3), 255) {}
  void Set(int x, int y, Rgb c) {
    // Points outside the picture are dropped here, which lets the text and bars run over an edge
    // without checks of their own.
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    const size_t i = static_cast<size_t>((y * w_ + x) * 3);
    px_[i] = c[0], px_[i + 1] = c[1], px_[i + 2] = c[2];
  }
  // The corners may come in either order, and the larger coordinate is exclusive. Panel relies on
  // this when it passes the bottom of a bar before its top. Equal coordinates draw nothing.
  void Fill(int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = std::min(y0, y1); y < std::max(y0, y1); ++y)
      for (int x = std::min(x0, x1); x < std::max(x0, x1); ++x) Set(x, y, c);
  }
  // Text at scale s, its top-left corner at (x, y); lower case is drawn as upper case.
  void Text(int x, int y, const std::string& t, int s, Rgb c) {
    for (char ch : t) {
      const char u = (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
      auto it = Font().find(u);
      // A character without a glyph draws nothing but still takes its space. In a row the mask 4
      // >> b tests the left bit first, so a row value of 6 (110) fills the left and middle
      // columns.
      if (it != Font().end())
        for (int r = 0; r < 5; ++r)
          for (int b = 0; b < 3; ++b)
            if (it->second[static_cast<size_t>(r)] & (4 >> b))
              Fill(x + b * s, y + r * s, x + (b + 1) * s, y + (r + 1) * s, c);
      // Three columns and an empty one: at scale 3 each character takes 12 pixels.
      x += 4 * s;
    }
  }
  bool Write(const std::string& path) const { return stbi_write_png(path.c_str(), w_, h_, 3, px_.data(), w_ * 3) != 0; }

 private:
  int w_, h_;
  std::vector<uint8_t> px_;
};

// Values from 10 up lose their decimals and smaller ones keep one: 12.4 becomes "12", 3.14 becomes
// "3.1".
std::string Num(double v) {
  char b[32];
  if (v >= 1000)
    std::snprintf(b, sizeof b, "%.0f", v);
  else if (v >= 10)
    std::snprintf(b, sizeof b, "%.0f", v);
  else
    std::snprintf(b, sizeof b, "%.1f", v);
  return b;
}

// One panel: a bar per level, scaled to the largest value, with its title and scale.
void Panel(Image& img, int top, int height, int width, const std::string& title, const std::vector<int>& levels,
           const std::vector<double>& values, double scaleMax, Rgb colour, const std::string& unit) {
  // The margins hold the scale on the left, the title above and the level numbers below. For top
  // 60 and height 260 the plot runs from y 94 to 290, which is 196 pixels.
  const int left = 70, right = width - 20, bottom = top + height - 30;
  const int plotTop = top + 34;
  img.Text(left, top + 8, title, 3, {40, 40, 40});
  img.Fill(left, bottom, right, bottom + 2, {120, 120, 120});
  img.Fill(left - 2, plotTop, left, bottom, {120, 120, 120});
  // A positive scaleMax fixes the scale, and 0 takes it from the data. The floor of 1 prevents a
  // division by zero when all values are 0. The list must not be empty, which main ensures by
  // stopping when there are no levels.
  const double maxV = scaleMax > 0 ? scaleMax : std::max(1.0, *std::max_element(values.begin(), values.end()));
  img.Text(6, plotTop, Num(maxV) + unit, 2, {90, 90, 90});
  img.Text(6, bottom - 10, "0", 2, {90, 90, 90});
  // Dotted guides at a quarter, half and three quarters of the height; with the bottom at 290 they
  // lie at 241, 192 and 143.
  for (int g = 1; g < 4; ++g) {
    const int y = bottom - (bottom - plotTop) * g / 4;
    for (int x = left; x < right; x += 6) img.Set(x, y, {200, 200, 200});
  }
  const int n = static_cast<int>(levels.size());
  // Kept as a fraction so that rounding does not add up across the bars and the last one still
  // ends at the right margin.
  const double slot = static_cast<double>(right - left) / std::max(1, n);
  for (int i = 0; i < n; ++i) {
    // One pixel is left free on each side. With 30 levels a slot is 37 pixels wide and the first
    // bar covers x 71 to 105.
    const int x0 = left + static_cast<int>(i * slot) + 1;
    const int x1 = left + static_cast<int>((i + 1) * slot) - 1;
    const double v = std::clamp(values[static_cast<size_t>(i)] / maxV, 0.0, 1.0);
    // The bar stays at least one pixel wide even when the slots are narrower than the gaps between
    // bars.
    img.Fill(x0, bottom, std::max(x0 + 1, x1), bottom - static_cast<int>(v * (bottom - plotTop)), colour);
    // Labels are thinned by level number, not by position: above 40 levels the multiples of 5 are
    // named, from 21 to 40 the even ones, and up to 20 all of them.
    const int every = n > 40 ? 5 : n > 20 ? 2 : 1;
    if (levels[static_cast<size_t>(i)] % every == 0 || n <= 20)
      img.Text(x0, bottom + 6, std::to_string(levels[static_cast<size_t>(i)]), 2, {60, 60, 60});
  }
}

}  // namespace

// Groups the races by level, reduces each level to four numbers and draws one panel for each.
// Returns 2 for wrong usage and 1 when the input cannot be read, holds no race or the picture
// cannot be written.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: campaign_plot RACES.jsonl OUT.png\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "campaign_plot: cannot read %s\n", argv[1]);
    return 1;
  }
  // The map is sorted by level number, so the bars run in level order and the first and last ids
  // give the range in the heading.
  std::map<int, Level> levels;
  std::string line;
  int lineNo = 0, races = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.empty() || line[0] != '{') continue;  // the game's own log lines
    // With exceptions turned off a broken line yields a discarded value, which the next check
    // catches, so one bad line does not end the run.
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("level") || !j["level"].is_number_integer()) {
      std::fprintf(stderr, "campaign_plot: %s:%d: not a race line, skipped\n", argv[1], lineNo);
      continue;
    }
    Level& l = levels[j["level"].get<int>()];
    ++l.races;
    ++races;
    // Keys that are absent fall back to the given default: a race without a duration enters the
    // median as 0.
    if (j.value("result", "") == "won") ++l.won;
    l.times.push_back(j.value("duration", 0.0));
    l.coins.push_back(j.value("coins", 0.0));
    l.perfect += j.value("perfect", 0);
    l.bad += j.value("bad", 0);
  }
  if (levels.empty()) {
    std::fprintf(stderr, "campaign_plot: %s holds no race line\n", argv[1]);
    return 1;
  }
  // Parallel lists: index i means the same level in all of them, and Panel depends on that.
  std::vector<int> ids;
  std::vector<double> count, winRate, time, coins;
  int perfect = 0, bad = 0;
  for (const auto& [id, l] : levels) {
    ids.push_back(id);
    count.push_back(l.races);
    // An entry exists only once a race was counted, so the divisor is at least 1. The 100.0 forces
    // a real division: 3 of 4 gives 75.
    winRate.push_back(100.0 * l.won / l.races);
    time.push_back(Median(l.times));
    coins.push_back(Median(l.coins));
    perfect += l.perfect;
    bad += l.bad;
  }
  const int width = 1200, panel = 260;
  // Four panels of 260 pixels under a heading of 60 make a height of 1100.
  Image img(width, panel * 4 + 60);
  char head[160];
  std::snprintf(head, sizeof head, "%d RACES  LEVELS %d-%d  PERFECT %d  BAD %d", races, ids.front(), ids.back(),
                perfect, bad);
  img.Text(70, 16, head, 4, {20, 20, 20});
  Panel(img, 60, panel, width, "races per level", ids, count, 0, {70, 130, 200}, "");
  // Fixed at 100, so bar heights can be compared between two pictures; the other panels scale to
  // their own largest value.
  Panel(img, 60 + panel, panel, width, "won (% of races)", ids, winRate, 100, {80, 170, 90}, "%");
  Panel(img, 60 + 2 * panel, panel, width, "median race time (s)", ids, time, 0, {220, 150, 50}, "s");
  Panel(img, 60 + 3 * panel, panel, width, "median coins per race", ids, coins, 0, {200, 180, 40}, "");
  if (!img.Write(argv[2])) {
    std::fprintf(stderr, "campaign_plot: cannot write %s\n", argv[2]);
    return 1;
  }
  std::printf("campaign_plot: %d races over %zu levels -> %s\n", races, ids.size(), argv[2]);
  return 0;
}
