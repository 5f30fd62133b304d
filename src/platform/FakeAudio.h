#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/Audio.h"

namespace platform {

// An output that only records: what was loaded and played, at which volume, and what was
// stopped. A test ends plays by hand. It is installed while it lives.
class FakeAudio : public Audio {
 public:
  struct Play {
    Tag tag;
    std::string name;
    double volume;
    bool stopped = false;
    bool finished = false;
  };
  struct Music {
    std::filesystem::path file;
    int repeats;
    double volume;
  };

  FakeAudio();
  ~FakeAudio() override;

  bool loadEffect(const std::string& name, const std::filesystem::path& file) override;
  Tag playEffect(const std::string& name, double volume) override;
  void stopEffect(Tag tag) override;
  void setEffectVolume(Tag tag, double volume) override;
  std::vector<Tag> takeFinished() override;
  bool playMusic(const std::filesystem::path& file, int repeats, double volume) override;
  void stopMusic() override;
  void setMusicVolume(double volume) override;

  // Ends a play by itself, as when its sound has run out.
  void finish(Tag tag);
  // The names of the plays still sounding, oldest first.
  std::vector<std::string> sounding() const;
  const Play* find(Tag tag) const;

  // Files whose stem is listed here fail to load.
  std::set<std::string> missing;
  // Files that fail to load as music.
  std::set<std::filesystem::path> missingMusic;
  std::vector<std::string> loaded;
  std::vector<Play> plays;
  std::vector<Music> music;
  bool musicPlaying = false;
  double musicVolume = 0;

 private:
  Play* findPlay(Tag tag);

  Audio* previous_;
  std::vector<Tag> finished_;
  Tag nextTag_ = 1;
};

}  // namespace platform
