/*
 * Plays effects and music through SDL_mixer, opening the device at the first load. Effects are
 * kept as file bytes and decoded when played, with the decoded sound held under a budget. Each
 * channel has an atomic tag in `playing_`: `playEffect` sets it, and either `stopEffect` or the
 * callback `channelDone` clears it. The callback passes ended tags through a lock-free queue to
 * `takeFinished`.
 */
#include "platform/AudioMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/FileStore.h"
#include "platform/Log.h"

namespace platform {

namespace {

constexpr int kRate = 44100;
constexpr int kStereo = 2;
constexpr int kBufferFrames = 1024;

// Null when the bytes are no sound SDL_mixer knows.
Mix_Chunk* decode(const std::string& bytes) {
  // The last argument makes SDL_mixer free the stream wrapper; the bytes stay the caller's. The
  // sound is converted to the opened device's format, so the device must be open first.
  return Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
}

}  // namespace

AudioMixer& AudioMixer::shared() {
  // Left to the end of the process: SDL may be gone before static destructors run.
  static AudioMixer* mixer = new AudioMixer();
  return *mixer;
}

void AudioMixer::FinishedQueue::push(Tag tag) {
  const std::size_t tail = tail_.load(std::memory_order_relaxed);
  // One slot stays empty, so that equal indices can only mean an empty queue; it holds at most
  // kSize - 1 tags.
  const std::size_t next = (tail + 1) % kSize;
  // Full only when the frame has not polled for a long time; that end is lost.
  if (next == head_.load(std::memory_order_acquire)) return;
  slots_[tail].store(tag, std::memory_order_relaxed);
  // The release makes the slot's tag visible to `pop`, which reads this index with acquire;
  // storing the index first could hand out an old tag.
  tail_.store(next, std::memory_order_release);
}

bool AudioMixer::FinishedQueue::pop(Tag& tag) {
  const std::size_t head = head_.load(std::memory_order_relaxed);
  if (head == tail_.load(std::memory_order_acquire)) return false;
  tag = slots_[head].load(std::memory_order_relaxed);
  head_.store((head + 1) % kSize, std::memory_order_release);
  return true;
}

bool AudioMixer::open() {
  // The device is tried once only. After a failure every later load returns false without another
  // warning.
  if (tried_) return open_;
  tried_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
      Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, kStereo, kBufferFrames) != 0) {
    Log::warning(std::string("Sound is off: ") + Mix_GetError());
    return false;
  }
  Mix_Init(MIX_INIT_MP3);
  Mix_AllocateChannels(Channels);
  Mix_ChannelFinished(&AudioMixer::channelDone);
  open_ = true;
  return true;
}

// SDL_mixer calls this with nothing but the channel number, hence the way through `shared`. The
// exchange reads the tag and frees the channel in one step.
void AudioMixer::channelDone(int channel) {
  if (channel < 0 || channel >= Channels) return;
  AudioMixer& mixer = shared();
  // A channel we stopped ourselves carries 0 by now and reports nothing.
  if (const Tag tag = mixer.playing_[channel].exchange(0)) mixer.finished_.push(tag);
}

bool AudioMixer::loadEffect(const std::string& name, const std::filesystem::path& file) {
  if (!open()) return false;
  std::optional<std::string> bytes = FileStore::read(file);
  // Decoded once to know it plays; again when it is played.
  Mix_Chunk* check = bytes ? decode(*bytes) : nullptr;
  if (!check) return false;
  Mix_FreeChunk(check);
  Effect& effect = effects_[name];
  // A sound decoded from earlier bytes under this name would otherwise go on being played after
  // the reload.
  forget(effect);
  effect.file = std::move(*bytes);
  return true;
}

Mix_Chunk* AudioMixer::decoded(Effect& effect) {
  effect.lastPlay = ++plays_;
  if (effect.chunk) return effect.chunk;
  effect.chunk = decode(effect.file);
  if (!effect.chunk) return nullptr;
  decodedBytes_ += effect.chunk->alen;
  // The new sound is not on a channel yet, so `trim` is told to keep it or could free it before
  // its first play.
  trim(effect);
  return effect.chunk;
}

void AudioMixer::forget(Effect& effect) {
  if (!effect.chunk) return;
  decodedBytes_ -= effect.chunk->alen;
  Mix_FreeChunk(effect.chunk);
  effect.chunk = nullptr;
}

// Frees the least recently played sounds until the budget is met. Those on a channel are passed
// over, so the total may stay above the budget while they play. A freed effect keeps its file
// bytes and is decoded again at its next play.
void AudioMixer::trim(const Effect& keep) {
  while (decodedBytes_ > kDecodedBudget) {
    Effect* oldest = nullptr;
    for (auto& [name, effect] : effects_)
      if (effect.chunk && &effect != &keep && !playing(effect.chunk) &&
          (!oldest || effect.lastPlay < oldest->lastPlay))
        oldest = &effect;
    if (!oldest) return;
    forget(*oldest);
  }
}

bool AudioMixer::playing(const Mix_Chunk* chunk) const {
  for (int channel = 0; channel < Channels; ++channel)
    if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunk) return true;
  return false;
}

Audio::Tag AudioMixer::playEffect(const std::string& name, double volume) {
  auto effect = effects_.find(name);
  if (effect == effects_.end()) return 0;
  for (int channel = 0; channel < Channels; ++channel) {
    // A channel is free only when both agree: a tag may remain until the callback takes it, and a
    // stopped play loses its tag before it is halted.
    if (playing_[channel].load() != 0 || Mix_Playing(channel)) continue;
    Mix_Chunk* chunk = decoded(effect->second);
    if (!chunk) return 0;
    // The tag is in place before the channel can end and report it.
    const Tag tag = nextTag_++;
    playing_[channel].store(tag);
    Mix_Volume(channel, level(volume, MIX_MAX_VOLUME));
    if (Mix_PlayChannel(channel, chunk, 0) == channel) return tag;
    // Nothing started, so no callback will clear the tag; left in place, it would block the
    // channel for good.
    playing_[channel].store(0);
    return 0;
  }
  return 0;
}

int AudioMixer::channelOf(Tag tag) const {
  for (int channel = 0; channel < Channels; ++channel)
    if (tag != 0 && playing_[channel].load() == tag) return channel;
  return -1;
}

void AudioMixer::stopEffect(Tag tag) {
  const int channel = channelOf(tag);
  // The play has already ended or never existed.
  if (channel < 0) return;
  Tag expected = tag;
  // Whoever clears the tag first owns the end: the audio thread reports it, or we halt silently.
  if (playing_[channel].compare_exchange_strong(expected, 0)) Mix_HaltChannel(channel);
}

void AudioMixer::setEffectVolume(Tag tag, double volume) {
  if (const int channel = channelOf(tag); channel >= 0)
    Mix_Volume(channel, level(volume, MIX_MAX_VOLUME));
}

std::vector<Audio::Tag> AudioMixer::takeFinished() {
  std::vector<Tag> tags;
  for (Tag tag = 0; finished_.pop(tag);) tags.push_back(tag);
  return tags;
}

bool AudioMixer::playMusic(const std::filesystem::path& file, int repeats, double volume) {
  if (!open()) return false;
  // Loaded before the old music is stopped, so a bad file leaves that playing.
  Mix_Music* music = Mix_LoadMUS(file.string().c_str());
  if (!music) return false;
  stopMusic();
  music_ = music;
  Mix_VolumeMusic(level(volume, MIX_MAX_VOLUME));
  // SDL_mixer counts runs, not repeats.
  Mix_PlayMusic(music_, repeats + 1);
  return true;
}

void AudioMixer::stopMusic() {
  if (!music_) return;
  Mix_HaltMusic();
  Mix_FreeMusic(music_);
  music_ = nullptr;
}

void AudioMixer::setMusicVolume(double volume) {
  // Tests `open_` rather than calling `open`, so a volume change does not start the device;
  // `playMusic` sets its own volume anyway.
  if (open_) Mix_VolumeMusic(level(volume, MIX_MAX_VOLUME));
}

}  // namespace platform
