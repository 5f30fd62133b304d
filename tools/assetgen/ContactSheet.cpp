/*
 * Packs each non-empty sequence into a labelled grid of cells, sets those grids on shelves from
 * left to right, and saves the result as one PNG. It works in two passes, because the picture can
 * only be created once the placement has fixed its height. Jobs and frames are matched by index,
 * so both vectors must be in the same order, and blocks and spots run in parallel the same way.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Pen.h"

namespace {

constexpr int kSheetWidth = 3200;
// Short sequences (buildings, effects) get bigger cells than the long unit sequences.
constexpr int kMaxCell = 64;
constexpr int kMaxBigCell = 128;
constexpr int kLabel = 14;
constexpr int kGap = 10;
constexpr int kWrap = 24;

struct Block {
  std::size_t job;
  int cell;
  int cols;
  int rows;
  // The minimum of 90 gives the label of a narrow block some room before its neighbour starts.
  int width() const { return std::max(cols * cell, 90); }
  int height() const { return kLabel + rows * cell; }
};

Block layout(std::size_t index, const ArtJob& job, const std::vector<Canvas>& frames) {
  int largest = 1;
  for (const Canvas& c : frames) largest = std::max({largest, c.width(), c.height()});
  const int count = static_cast<int>(frames.size());
  // The cell never exceeds the largest frame side: 8 frames of 100 x 80 get cells of 100, while 30
  // such frames get 64.
  const int cell = std::min(count <= 12 && job.blockSize == 1 ? kMaxBigCell : kMaxCell, largest);
  int cols = job.blockSize > 1 ? job.blockSize : std::min(count, kWrap);
  if (job.blockSize == 1 && count == 8) cols = 8;
  cols = std::max(1, cols);
  // Rounds up so that a partly filled last row counts: 30 frames in 24 columns give (30 + 23) / 24
  // = 2 rows.
  const int rows = (count + cols - 1) / cols;
  return {index, cell, cols, rows};
}

}  // namespace

void ContactSheet::write(const std::filesystem::path& file, const std::vector<ArtJob>& jobs,
                         const std::vector<std::vector<Canvas>>& frames) {
  std::vector<Block> blocks;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    if (jobs[i].sequence && !frames[i].empty()) blocks.push_back(layout(i, jobs[i], frames[i]));
  }
  struct Spot {
    int x, y;
  };
  std::vector<Spot> spots;
  int x = kGap, y = kGap, shelf = 0;
  for (const Block& b : blocks) {
    // A block that would cross the right edge opens a new shelf below the tallest block of the
    // current one.
    if (x + b.width() > kSheetWidth) {
      x = kGap;
      y += shelf + kGap;
      shelf = 0;
    }
    spots.push_back({x, y});
    x += b.width() + kGap;
    shelf = std::max(shelf, b.height());
  }
  Canvas sheet(kSheetWidth, y + shelf + kGap);
  Pen pen(sheet.cr());
  pen.rect(0, 0, sheet.width(), sheet.height());
  pen.fill(Rgb::hex(0x6f8a5c));
  cairo_t* cr = sheet.cr();
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 11);
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    const Block& block = blocks[b];
    const ArtJob& job = jobs[block.job];
    const std::vector<Canvas>& seq = frames[block.job];
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, spots[b].x, spots[b].y + 11);
    const std::string label = job.key + " (" + std::to_string(seq.size()) + ")";
    cairo_show_text(cr, label.c_str());
    for (std::size_t i = 0; i < seq.size(); ++i) {
      const int col = static_cast<int>(i) % block.cols, row = static_cast<int>(i) / block.cols;
      // Frames are only ever shrunk: 100 x 50 in a cell of 64 gets zoom 0.64 and is drawn 64 x 32.
      const double zoom = std::min(
          1.0, static_cast<double>(block.cell) / std::max(seq[i].width(), seq[i].height()));
      cairo_save(cr);
      cairo_translate(cr, spots[b].x + col * block.cell, spots[b].y + kLabel + row * block.cell);
      cairo_rectangle(cr, 0, 0, block.cell, block.cell);
      cairo_set_source_rgba(cr, 0, 0, 0, (row + col) % 2 ? 0.08 : 0.16);
      cairo_fill(cr);
      cairo_scale(cr, zoom, zoom);
      cairo_set_source_surface(cr, seq[i].surface(), 0, 0);
      cairo_paint(cr);
      cairo_restore(cr);
    }
  }
  sheet.flush();
  if (cairo_surface_write_to_png(sheet.surface(), file.string().c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + file.string());
  }
}
