#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/Audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform {

// The real output over SDL_mixer, opened on first use. When the device cannot be opened it says
// so once and stays silent. An effect keeps its file's bytes and is decoded when played: decoded
// sound is many times larger. The decoded effects least recently played, and not playing, are
// freed while they take more than kDecodedBudget bytes.
class AudioMixer final : public Audio {
 public:
  static constexpr std::size_t kDecodedBudget = std::size_t(8) << 20;

  static AudioMixer& shared();

  bool loadEffect(const std::string& name, const std::filesystem::path& file) override;
  Tag playEffect(const std::string& name, double volume) override;
  void stopEffect(Tag tag) override;
  void setEffectVolume(Tag tag, double volume) override;
  std::vector<Tag> takeFinished() override;
  bool playMusic(const std::filesystem::path& file, int repeats, double volume) override;
  void stopMusic() override;
  void setMusicVolume(double volume) override;

  std::size_t decodedBytes() const { return decodedBytes_; }

 private:
  // Ends that the audio thread reports, handed to the main thread without a lock: one writer
  // (the audio thread), one reader (the frame).
  class FinishedQueue {
   public:
    void push(Tag tag);
    bool pop(Tag& tag);

   private:
    static constexpr std::size_t kSize = 64;
    std::array<std::atomic<Tag>, kSize> slots_{};
    std::atomic<std::size_t> head_{0};
    std::atomic<std::size_t> tail_{0};
  };

  struct Effect {
    std::string file;
    Mix_Chunk* chunk = nullptr;
    std::uint64_t lastPlay = 0;
  };

  AudioMixer() = default;
  bool open();
  // The effect's sound, decoded now when it is not yet; null when it cannot be.
  Mix_Chunk* decoded(Effect& effect);
  void forget(Effect& effect);
  // Frees decoded effects, least recently played first, down to the budget; never `keep` nor one
  // that is playing.
  void trim(const Effect& keep);
  bool playing(const Mix_Chunk* chunk) const;
  int channelOf(Tag tag) const;
  static void channelDone(int channel);

  bool tried_ = false;
  bool open_ = false;
  std::map<std::string, Effect> effects_;
  std::size_t decodedBytes_ = 0;
  std::uint64_t plays_ = 0;
  // The tag of the play on each channel, 0 when the channel is free or was stopped by us.
  std::array<std::atomic<Tag>, Channels> playing_{};
  FinishedQueue finished_;
  Tag nextTag_ = 1;
  Mix_Music* music_ = nullptr;
};

}  // namespace platform
