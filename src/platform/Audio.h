#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// Sound output: effects loaded once under a name and played on a few channels, and one music
// stream. The real implementation is AudioMixer; tests install FakeAudio.
class Audio {
 public:
  // Names one play of an effect, never reused in a run; 0 is none.
  using Tag = std::uint64_t;
  static constexpr int Channels = 8;

  virtual ~Audio() = default;

  // Loads the file as an effect under `name`; false when it cannot be read.
  virtual bool loadEffect(const std::string& name, const std::filesystem::path& file) = 0;
  // Plays a loaded effect once; 0 when it is not loaded or no channel is free.
  virtual Tag playEffect(const std::string& name, double volume) = 0;
  // Stops a play; it never shows up in `takeFinished`. Ended or unknown tags are ignored.
  virtual void stopEffect(Tag tag) = 0;
  virtual void setEffectVolume(Tag tag, double volume) = 0;
  // The plays that ended by themselves since the last call, oldest first.
  virtual std::vector<Tag> takeFinished() = 0;

  // Loads the music file and starts it over `repeats` more times after its first run, in place
  // of the music playing; false (the music playing goes on) when the file cannot be loaded.
  virtual bool playMusic(const std::filesystem::path& file, int repeats, double volume) = 0;
  virtual void stopMusic() = 0;
  virtual void setMusicVolume(double volume) = 0;

  // A volume as a level of 0 to `max`; volumes past 0 to 1 go no further than the ends.
  static int level(double volume, int max);

  // The output the game uses: the installed one, else the real mixer.
  static Audio& instance();
  // Replaces the output (tests) and returns the one installed before; nullptr goes back to the
  // mixer.
  static Audio* install(Audio* audio);
};

}  // namespace platform
