// contact_sheet: puts PNG screenshots side by side at one height, COLUMNS to a row, on a dark
// sheet (a missing or unreadable file leaves a red cell and is named on stderr).
//
//   ./build/tools/contact_sheet/contact_sheet sheet.png 360 4 a.png b.png c.png ...
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <stb_image.h>
#include <stb_image_write.h>

namespace {

// Rows follow each other without padding, so px holds w * h * 3 bytes.
struct Image {
  int w = 0, h = 0;
  std::vector<unsigned char> px;  // RGB
};

// Box-filtered resize to height `h` (aspect kept).
Image Scaled(const unsigned char* src, int sw, int sh, int h) {
  Image out;
  out.h = h;
  // Rounded down, but at least one pixel: 1080x1920 at height 360 becomes 202 wide.
  out.w = std::max(1, sw * h / sh);
  out.px.resize(static_cast<size_t>(out.w) * out.h * 3);
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) {
      // The source pixels averaged into this one, ends exclusive. From 1080 to 202 columns, x = 1
      // covers 5 to 9. When enlarging, the range could be empty; the max keeps one pixel in it, so
      // n is not 0 below.
      const int x0 = x * sw / out.w, x1 = std::max(x0 + 1, (x + 1) * sw / out.w);
      const int y0 = y * sh / out.h, y1 = std::max(y0 + 1, (y + 1) * sh / out.h);
      unsigned sum[3] = {0, 0, 0}, n = 0;
      for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx, ++n)
          for (int c = 0; c < 3; ++c) sum[c] += src[(static_cast<size_t>(yy) * sw + xx) * 3 + c];
      for (int c = 0; c < 3; ++c)
        out.px[(static_cast<size_t>(y) * out.w + x) * 3 + c] = static_cast<unsigned char>(sum[c] / n);
    }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: contact_sheet OUT.png CELL_HEIGHT COLUMNS IN.png...\n");
    return 2;
  }
  // atoi gives 0 for text that is no number, which the range check then refuses.
  const int cellH = std::atoi(argv[2]), cols = std::atoi(argv[3]);
  if (cellH < 16 || cellH > 4096 || cols < 1) {
    std::fprintf(stderr, "contact_sheet: CELL_HEIGHT must be 16 to 4096 and COLUMNS at least 1\n");
    return 2;
  }
  constexpr int kGap = 8;
  std::vector<Image> cells;
  // Becomes 1 when an input could not be read; the sheet is still written.
  int rc = 0;
  for (int i = 4; i < argc; ++i) {
    int w = 0, h = 0, n = 0;
    // The last argument asks for three channels whatever the file holds, which Scaled relies on.
    unsigned char* data = stbi_load(argv[i], &w, &h, &n, 3);
    if (!data) {
      std::fprintf(stderr, "contact_sheet: cannot read %s\n", argv[i]);
      Image red;
      // A failed picture gets a portrait cell of 9 to 16, 202 pixels wide at height 360.
      red.w = cellH * 9 / 16;
      red.h = cellH;
      red.px.assign(static_cast<size_t>(red.w) * red.h * 3, 0);
      for (size_t p = 0; p < red.px.size(); p += 3) red.px[p] = 200;
      cells.push_back(std::move(red));
      rc = 1;
      continue;
    }
    cells.push_back(Scaled(data, w, h, cellH));
    stbi_image_free(data);
  }
  // Division rounded up: 7 cells in 4 columns need 2 rows.
  const int rows = (static_cast<int>(cells.size()) + cols - 1) / cols;
  // Cells differ in width, so the widest row decides the width of the sheet.
  int width = 0;
  for (int r = 0; r < rows; ++r) {
    int rowW = kGap;
    for (int c = 0; c < cols && r * cols + c < static_cast<int>(cells.size()); ++c)
      rowW += cells[r * cols + c].w + kGap;
    width = std::max(width, rowW);
  }
  const int height = kGap + rows * (cellH + kGap);
  std::vector<unsigned char> sheet(static_cast<size_t>(width) * height * 3, 40);
  for (size_t i = 0; i < cells.size(); ++i) {
    const int r = static_cast<int>(i) / cols, c = static_cast<int>(i) % cols;
    int x0 = kGap;
    // There is no fixed column grid: a cell starts after the actual widths of those to its left.
    for (int k = 0; k < c; ++k) x0 += cells[r * cols + k].w + kGap;
    const int y0 = kGap + r * (cellH + kGap);
    const Image& im = cells[i];
    // Copied without clipping, since the sheet was sized from the same widths and gaps.
    for (int y = 0; y < im.h; ++y)
      std::copy_n(&im.px[static_cast<size_t>(y) * im.w * 3], im.w * 3,
                  &sheet[(static_cast<size_t>(y0 + y) * width + x0) * 3]);
  }
  if (!stbi_write_png(argv[1], width, height, 3, sheet.data(), width * 3)) {
    std::fprintf(stderr, "contact_sheet: cannot write %s\n", argv[1]);
    return 1;
  }
  return rc;
}
