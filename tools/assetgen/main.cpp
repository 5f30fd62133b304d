// Draws all of the game's art and writes the key table; see Usage below.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>

#include "AnimationClassWriter.h"
#include "ArtCatalog.h"
#include "AtlasWriter.h"
#include "ContactSheet.h"
#include "KeyTable.h"
#include "Parallel.h"
#include "TranslatorWriter.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "Usage: assetgen --keys FILE --tiles FILE [--animations FILE --code DIR] [--out DIR]"
    " [--stamp FILE] [--sheet FILE]\n"
    "  --code DIR    write myTranslator.h/.cpp, myTranslatorRows.h and the animation classes\n"
    "                named in the --animations list\n"
    "  --out DIR     draw every picture into the application folder DIR (atlases and files)\n"
    "  --stamp FILE  touch FILE when --out has finished\n"
    "  --sheet FILE  write a contact sheet of every frame sequence\n";

// Option values by name, without the leading dashes. A missing option reads as an empty string, so
// the callers test for empty.
struct Options {
  std::map<std::string, std::string> values;
  std::string get(const std::string& name) const {
    auto it = values.find(name);
    return it == values.end() ? std::string() : it->second;
  }
};

// Every option takes exactly one value. A word without dashes or an option at the end without a
// value throws, and a repeated option keeps its last value.
Options parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--", 0) != 0 || i + 1 >= argc) throw std::invalid_argument(arg);
    // Steps over the value here, so the loop goes on with the next option.
    options.values[arg.substr(2)] = argv[++i];
  }
  if (options.get("keys").empty() || options.get("tiles").empty()) {
    throw std::invalid_argument("--keys and --tiles are needed");
  }
  return options;
}

std::vector<std::vector<Canvas>> drawAll(const std::vector<ArtJob>& jobs) {
  // All slots exist before the threads start, and each thread writes only its own, so no lock is
  // needed and the order matches jobs.
  std::vector<std::vector<Canvas>> frames(jobs.size());
  parallelFor(jobs.size(), [&](std::size_t i) {
    frames[i] = jobs[i].draw();
    // writeFolder takes the first frame of "file" jobs without checking, so empty results stop
    // here.
    if (frames[i].empty()) throw std::runtime_error("no frames drawn for " + jobs[i].key);
  });
  return frames;
}

// Builds everything in a folder beside the target and swaps it in at the end, so an error while
// drawing or writing leaves the old output in place.
void writeFolder(const fs::path& out, const std::vector<ArtJob>& jobs,
                 const std::vector<std::vector<Canvas>>& frames) {
  const fs::path temporary = out.string() + ".tmp";
  // Clears what an earlier broken run may have left behind.
  fs::remove_all(temporary);
  fs::create_directories(temporary);
  std::map<std::string, std::vector<NamedPicture>> groups;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    if (jobs[i].group == "file") {
      const std::string png = (temporary / (jobs[i].key + ".png")).string();
      if (cairo_surface_write_to_png(frames[i][0].surface(), png.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + png);
      }
      continue;
    }
    for (std::size_t f = 0; f < frames[i].size(); ++f) {
      char number[32];
      // Pads to three digits so that names sort in frame order: frame 7 of key "oil_" becomes
      // "oil_007".
      std::snprintf(number, sizeof number, "%03zu", f);
      std::string name = jobs[i].sequence ? jobs[i].key + number : jobs[i].key;
      // Stores pointers to the canvases, so frames must stay unchanged until the atlases are
      // written.
      groups[jobs[i].group].push_back({std::move(name), &frames[i][f]});
    }
  }
  std::vector<std::string> names;
  for (const auto& entry : groups) names.push_back(entry.first);
  const AtlasWriter writer(temporary);
  // Every name comes from groups itself, so the lookup finds an entry and does not insert one,
  // which would be a data race between threads.
  parallelFor(names.size(), [&](std::size_t i) { writer.write(names[i], groups[names[i]]); });
  // The old folder goes first, because a rename cannot replace a folder that has content.
  fs::remove_all(out);
  fs::rename(temporary, out);
}

void writeCode(const KeyTable& keys, const Options& options) {
  if (options.get("animations").empty()) throw std::invalid_argument("--code needs --animations");
  TranslatorWriter(keys).write(options.get("code"));
  const AnimationClassWriter classes(
      keys, AnimationClassWriter::loadClassNames(options.get("animations")));
  classes.write(options.get("code"));
}

// Code is written before any drawing, so a run with just --code ends early and skips the costly
// part.
void run(const Options& options) {
  const KeyTable keys = KeyTable::load(options.get("keys"));
  if (!options.get("code").empty()) writeCode(keys, options);
  if (options.get("out").empty() && options.get("sheet").empty()) return;
  const auto start = std::chrono::steady_clock::now();
  const ArtCatalog catalog(keys, ArtCatalog::loadTileNames(options.get("tiles")));
  const std::vector<ArtJob> jobs = catalog.jobs();
  const std::vector<std::vector<Canvas>> frames = drawAll(jobs);
  if (!options.get("out").empty()) writeFolder(options.get("out"), jobs, frames);
  if (!options.get("sheet").empty()) ContactSheet::write(options.get("sheet"), jobs, frames);
  // Comes after the folder and the sheet, so a run that throws leaves the stamp untouched and a
  // build tool can tell that it did not finish.
  if (!options.get("stamp").empty()) {
    std::ofstream(options.get("stamp"), std::ios::trunc) << "done\n";
  }
  const auto seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << "assetgen: " << jobs.size() << " pictures and sequences in " << seconds << " s\n";
}

}  // namespace

// Exit codes: 0 for success, 2 for bad arguments together with the usage text, 1 for other errors.
// invalid_argument is itself a std::exception, so its handler has to stand first.
int main(int argc, char** argv) {
  try {
    run(parse(argc, argv));
    return 0;
  } catch (const std::invalid_argument& e) {
    std::cerr << "assetgen: bad arguments (" << e.what() << ")\n" << kUsage;
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "assetgen: " << e.what() << "\n";
    return 1;
  }
}
