// Makes every sound file of the game from its list; see kUsage.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "EffectBook.h"
#include "Mp3Encoder.h"
#include "MusicComposer.h"
#include "Random.h"
#include "SoundList.h"
#include "Speaker.h"
#include "VoiceStyle.h"
#include "assetgen/Parallel.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "Usage: soundgen --list FILE --out DIR [--stamp FILE]\n"
    "  --list FILE   the files to make, one a line: \"path.mp3 | how [| words]\"\n"
    "  --out DIR     the application folder the paths are under\n"
    "  --stamp FILE  touch FILE when every file is written\n";

// Kilobits per second, as Mp3Encoder::Encode() takes them; speech uses the effect rate as well.
constexpr int kEffectBitRate = 32;
constexpr int kMusicBitRate = 40;

std::map<std::string, std::string> parseOptions(int argc, char** argv) {
  std::map<std::string, std::string> options;
  // Arguments are read in pairs, and "--list" is stored as "list". An option given twice keeps its
  // later value.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    if (!key.starts_with("--")) throw std::invalid_argument("unexpected argument " + key);
    options[key.substr(2)] = argv[i + 1];
  }
  if (!options.count("list") || !options.count("out")) throw std::invalid_argument(kUsage);
  return options;
}

// The words alone decide the kind: an entry with none is looked up as an effect or music, even if
// its name is that of a voice.
bool spoken(const SoundEntry& entry) {
  return !entry.words.empty();
}

void check(const SoundEntry& entry) {
  const bool known = spoken(entry)
                         ? VoiceStyle::Knows(entry.how)
                         : EffectBook::Knows(entry.how) || MusicComposer::Knows(entry.how);
  if (!known)
    throw std::runtime_error("line " + std::to_string(entry.line) + ": no " +
                             (spoken(entry) ? "voice" : "effect or music") + " named " + entry.how);
}

// espeak-ng keeps one global state, so the lines are spoken one after another up front.
std::vector<Samples> speakAll(const std::vector<SoundEntry>& entries) {
  // One slot per entry, at the same index; entries that are not spoken keep an empty one.
  std::vector<Samples> speech(entries.size());
  Speaker speaker;
  for (size_t i = 0; i < entries.size(); ++i)
    if (spoken(entries[i]))
      speech[i] = speaker.Say(entries[i].words, VoiceStyle::Named(entries[i].how).voice);
  return speech;
}

std::string encoded(const SoundEntry& entry, Samples speech) {
  if (spoken(entry))
    return Mp3Encoder::Encode(VoiceStyle::Named(entry.how).Apply(std::move(speech)),
                              kEffectBitRate);
  // Music is tried first, so a name known to both would give the track.
  if (MusicComposer::Knows(entry.how))
    return Mp3Encoder::Encode(MusicComposer::Compose(entry.how), kMusicBitRate);
  // Seeding from the path gives two files made by the same effect different noise, and makes the
  // result independent of which file is made first.
  Random random(Random::SeedOf(entry.path));
  return Mp3Encoder::Encode(EffectBook::Make(entry.how, random), kEffectBitRate);
}

// A file that already holds the bytes is left alone, so its time stays as it was.
void writeIfChanged(const fs::path& file, const std::string& bytes) {
  std::ifstream old(file, std::ios::binary);
  if (old && std::string(std::istreambuf_iterator<char>(old), {}) == bytes) return;
  fs::create_directories(file.parent_path());
  // The bytes go to a neighbour file first and the rename then puts it in place, so a run broken
  // off while writing leaves the old file whole. The stream is a temporary object and is closed
  // before the rename.
  const fs::path temporary = file.string() + ".part";
  std::ofstream(temporary, std::ios::binary) << bytes;
  fs::rename(temporary, file);
}

// The folders the list writes to belong to the generator: a file the list no longer names (or one
// left half written) goes, so that a renamed sound does not linger beside its new name.
void removeOthers(const fs::path& out, const std::vector<SoundEntry>& entries) {
  std::set<fs::path> named, folders;
  for (const SoundEntry& entry : entries) {
    named.insert(out / entry.path);
    // Only the first part of the path counts: "a/b/c.mp3" claims all of "a" under the output
    // folder. A path without a folder names a file here, which the directory test below skips.
    folders.insert(out / *fs::path(entry.path).begin());
  }
  // Files are gathered first and removed afterwards, because deleting during the walk could
  // disturb the iterator.
  std::vector<fs::path> others;
  for (const fs::path& folder : folders)
    if (fs::is_directory(folder))
      for (const fs::directory_entry& file : fs::recursive_directory_iterator(folder))
        if (file.is_regular_file() && !named.count(file.path())) others.push_back(file.path());
  for (const fs::path& file : others) fs::remove(file);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::map<std::string, std::string> options = parseOptions(argc, argv);
    const std::vector<SoundEntry> entries = SoundList::Read(options.at("list"));
    // All names are checked before any speech is made, so a wrong one stops the run before a file
    // is written or removed.
    for (const SoundEntry& entry : entries) check(entry);
    std::vector<Samples> speech = speakAll(entries);
    const fs::path out = options.at("out");
    // Each index uses only its own entry, speech slot and output path, and each effect has its own
    // generator, so the order of the calls does not change the bytes.
    parallelFor(entries.size(), [&](size_t i) {
      writeIfChanged(out / entries[i].path, encoded(entries[i], std::move(speech[i])));
    });
    removeOthers(out, entries);
    // Stands last, so an exception on the way here leaves the stamp untouched and the exit code is
    // 1.
    if (options.count("stamp")) std::ofstream(options.at("stamp")) << entries.size() << " files\n";
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "soundgen: " << error.what() << "\n";
    return 1;
  }
}
