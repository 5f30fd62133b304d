/*
 * Builds the flat list of drawing jobs for the asset generator. Key rows are matched to painters
 * first, then the terrain tiles, object tiles and stand-alone files are appended, so the key jobs
 * lead the list in table order. One unmatched key stops the run before a list is returned.
 */
#include "ArtCatalog.h"

#include <cctype>
#include <fstream>
#include <stdexcept>

#include "BuildingPainter.h"
#include "EffectPainter.h"
#include "FigurePainter.h"
#include "GlyphPainter.h"
#include "InterfacePainter.h"
#include "MachinePainter.h"
#include "NameList.h"
#include "NaturePainter.h"
#include "Units/MapObjectNames.h"

std::vector<ArtJob> ArtCatalog::jobs() const {
  using Finder = std::optional<ArtJob> (*)(const KeyRow&);
  // The first finder that returns a job wins, so a key that two painters accept goes to the one
  // listed earlier.
  static constexpr Finder finders[] = {&FigurePainter::jobFor,   &MachinePainter::jobFor,
                                       &BuildingPainter::jobFor, &NaturePainter::jobFor,
                                       &EffectPainter::jobFor,   &GlyphPainter::jobFor,
                                       &InterfacePainter::jobFor};
  std::vector<ArtJob> jobs;
  std::string missing;
  for (const KeyRow& row : keys_.rows()) {
    std::optional<ArtJob> job;
    for (Finder finder : finders) {
      if ((job = finder(row))) break;
    }
    if (job) {
      jobs.push_back(std::move(*job));
    } else {
      // Names are gathered instead of thrown at once, so a single exception lists all keys without
      // art.
      missing += " " + row.name;
    }
  }
  if (!missing.empty()) throw std::runtime_error("no art for:" + missing);
  for (const std::string& tile : tiles_) jobs.push_back(NaturePainter::terrainJob(tile));
  for (const std::string& tile : objectTileNames())
    jobs.push_back(NaturePainter::objectTileJob(tile));
  for (ArtJob& job : InterfacePainter::fileJobs()) jobs.push_back(std::move(job));
  return jobs;
}

std::vector<std::string> ArtCatalog::loadTileNames(const std::string& file) {
  return NameList::read(file);
}

std::vector<std::string> ArtCatalog::objectTileNames() {
  std::vector<std::string> names;
  for (std::string_view folder : MapObjectNames::folders)
    for (const MapObjectNames::Row& row : MapObjectNames::table)
      names.push_back(std::string(folder) + "/" + std::string(row.name));
  return names;
}
