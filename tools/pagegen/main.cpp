// Builds the offline archives: the shared pictures into "img_offline.zip" and, for every language
// file "<code>.txt" of the pages folder, that language's pages into "<code>_offline.zip".
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "CampaignTiles.h"
#include "HtmlPage.h"
#include "LanguageFile.h"
#include "PageIcons.h"
#include "ZipWriter.h"

namespace fs = std::filesystem;

namespace {

using Files = std::map<std::string, std::string>;

// Reads the arguments in pairs: "--pages p --out o" becomes {pages: p, out: o}. If a key is
// repeated, the later value wins. Both needed keys are checked at the end, so callers can use at()
// on them.
std::map<std::string, std::string> parseOptions(int argc, char** argv) {
  std::map<std::string, std::string> options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    if (!key.starts_with("--")) throw std::invalid_argument("unexpected argument " + key);
    options[key.substr(2)] = argv[i + 1];
  }
  for (const char* needed : {"pages", "out"})
    if (!options.count(needed)) throw std::invalid_argument("usage: pagegen --pages DIR --out DIR");
  return options;
}

// Lists the .txt files directly in the folder, without subfolders. English must be among them,
// because its pages are the measure for the other languages.
std::vector<fs::path> languageFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  // A directory is listed in no fixed order. Sorting makes the order of work, and so the first
  // error reported, the same on each run.
  std::sort(files.begin(), files.end());
  if (std::none_of(files.begin(), files.end(), [](const fs::path& f) { return f.stem() == "en"; }))
    throw std::runtime_error("no en.txt in " + folder.string());
  return files;
}

// Drops order and text, so two languages can be compared by the names of their pages alone.
std::set<std::string> pageNames(const std::vector<PageSource>& pages) {
  std::set<std::string> names;
  for (const PageSource& page : pages) names.insert(page.name);
  return names;
}

// Every language offers the pages English offers, no more and no fewer.
void checkSamePages(const fs::path& file, const std::set<std::string>& names,
                    const std::set<std::string>& english) {
  // Collects the differences in both directions, so that one run reports them all.
  std::string problems;
  for (const std::string& name : english)
    if (!names.count(name)) problems += " missing " + name + ";";
  for (const std::string& name : names)
    if (!english.count(name)) problems += " not in en.txt: " + name + ";";
  if (!problems.empty()) throw std::runtime_error(file.filename().string() + ":" + problems);
}

// Turns one language file into archive entries. The set of pages is checked before any HTML is
// written, and each picture a page uses must be a key of pictures, since the pictures travel in a
// separate archive.
Files languagePages(const fs::path& file, const std::set<std::string>& english,
                    const Files& pictures) {
  const std::string code = file.stem().string();
  const std::vector<PageSource> pages = LanguageFile::Read(file);
  checkSamePages(file, pageNames(pages), english);
  Files entries;
  for (const PageSource& page : pages) {
    HtmlPage::Result result = HtmlPage::Write(page, file.filename().string());
    for (const std::string& picture : result.pictures)
      if (!pictures.count(picture))
        throw std::runtime_error(file.filename().string() + " (" + page.name + "): no picture " +
                                 picture);
    // The language code keeps names apart between languages: page "about" of en.txt becomes
    // "en_about.html".
    entries[code + "_" + page.name + ".html"] = std::move(result.html);
  }
  return entries;
}

}  // namespace

// Draws the pictures first, because the pages are checked against them, then takes the English
// page names and writes one archive per language. An exception ends the run with its message and
// exit code 1; archives finished before that stay in place.
int main(int argc, char** argv) {
  try {
    const auto options = parseOptions(argc, argv);
    const fs::path out = options.at("out");
    fs::create_directories(out);
    Files pictures;
    CampaignTiles::Draw(pictures);
    PageIcons::Draw(pictures);
    const std::vector<fs::path> files = languageFiles(options.at("pages"));
    const std::set<std::string> english =
        pageNames(LanguageFile::Read(fs::path(options.at("pages")) / "en.txt"));
    // English is in this list too, so it gets its archive the same way. The pages are complete
    // before ZipWriter starts, so an error in a page leaves that language's old archive untouched.
    for (const fs::path& file : files)
      ZipWriter::Write(out / (file.stem().string() + "_offline.zip"),
                       languagePages(file, english, pictures));
    // The same map that the pages were checked against is packed, so a picture they refer to is in
    // this archive.
    ZipWriter::Write(out / "img_offline.zip", pictures);
    std::cout << "pagegen: wrote " << files.size() << " languages of " << english.size()
              << " pages and " << pictures.size() << " pictures to " << out.string() << "\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "pagegen: " << e.what() << "\n";
    return 1;
  }
}
