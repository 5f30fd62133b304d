/*
 * Two per-frame hooks drive the effects: one loads a few files each frame until the table is done,
 * the other takes finished plays out of the channel list. playSound works with that list and with
 * a repeat counter, which finished plays lower and Update clears. Music runs apart from this: a
 * name or a finished download becomes a path, playMusicFile turns away the file already asked for,
 * and startMusic gives the rest to the output. init has to run before an effect can sound, since
 * it sizes the table and adds the hooks.
 */
#include "framework/Sound/RuntimeSoundManager.h"

#include <algorithm>

#include "Menu/myOptions.h"
#include "framework/Files/FileManager.h"
#include "framework/Files/FileManagerEvent.h"
#include "framework/Sound/SoundTable.h"

RuntimeSoundManager::RuntimeSoundManager(platform::Audio& audio) : audio_(audio) {}

RuntimeSoundManager::~RuntimeSoundManager() {
  // The output may be gone already (a test's); only the frame's hooks are ours to undo.
  platform::FramePolls::remove(loadPoll_);
  platform::FramePolls::remove(finishPoll_);
}

void RuntimeSoundManager::init() {
  mSoundChannels.clear();
  // Effect ids start at 1, so the extra slot lets an id index the vector directly.
  loaded_.assign(SoundTable::EffectCount + 1, false);
  loadPoll_ = platform::FramePolls::add([this] { loadSome(); });
  finishPoll_ = platform::FramePolls::add([this] { takeFinished(); });
}

void RuntimeSoundManager::loadSome() {
  // nextToLoad_ carries the position from frame to frame: 183 effects at 8 a frame take 23 frames,
  // the last one loading 7.
  for (int32_t n = 0; n < kLoadsPerFrame && nextToLoad_ <= SoundTable::EffectCount; ++n) {
    const int32_t id = nextToLoad_++;
    const auto file = FileManager::GetSoundDir() / std::string(SoundTable::File(id));
    loaded_[id] = audio_.loadEffect(std::to_string(id), file);
    if (!loaded_[id]) missing_.push_back(id);
  }
  // Loaded means every file was handled, whether it could be read or not.
  if (nextToLoad_ <= SoundTable::EffectCount) return;
  loadedSounds = true;
  platform::FramePolls::remove(loadPoll_);
  if (!missing_.empty())
    log(std::to_string(missing_.size()) + " of " + std::to_string(SoundTable::EffectCount) +
        " sound files could not be loaded and stay silent, the first \"" +
        std::string(SoundTable::File(missing_.front())) + "\"");
}

void RuntimeSoundManager::takeFinished() {
  for (platform::Audio::Tag tag : audio_.takeFinished()) {
    const auto found = std::find(mSoundChannels.begin(), mSoundChannels.end(), tag);
    // An end that crossed our own stop on its way is not counted.
    if (tag == 0 || found == mSoundChannels.end()) continue;
    mSoundChannels.erase(found);
    // A finished play gives one repeat back. The count may already be 0 here, because Update
    // clears it while effects are still sounding.
    if (oldSoundIdCount > 0) --oldSoundIdCount;
  }
}

void RuntimeSoundManager::Update() {
  oldCode = -1;
  oldSoundIdCount = 0;
}

void RuntimeSoundManager::playSound(int32_t code) {
  // Negative codes leave before the bookkeeping, as -1 in oldCode means that no effect came
  // before.
  if (code < 0) return;
  if (code == oldCode) {
    // From a count of 0, the first play and eight repeats pass and the ninth repeat is dropped.
    // Dropped requests raise the count too, and a change of id does not clear it.
    if (++oldSoundIdCount > MAX_SOUND_CHANNELS) return;
  } else {
    oldCode = code;
  }
  if (!loadedSounds) return;
  if (mSoundChannels.size() >= static_cast<std::size_t>(MAX_SOUND_CHANNELS)) {
    // The oldest play gives up its channel. Its tag leaves the list here, so takeFinished will
    // find no match when the end is reported.
    audio_.stopEffect(mSoundChannels.front());
    mSoundChannels.pop_front();
  }
  if (code < 1 || code > SoundTable::EffectCount || !loaded_[code]) return;
  // A tag of 0 takes a place as well; takeFinished passes over it, so it leaves only once it is
  // the oldest entry.
  mSoundChannels.push_back(audio_.playEffect(std::to_string(code), mSoundVolume));
}

void RuntimeSoundManager::SetSoundVolume(double volume) {
  mSoundVolume = volume;
  for (platform::Audio::Tag tag : mSoundChannels)
    if (tag != 0) audio_.setEffectVolume(tag, volume);
}

void RuntimeSoundManager::SetMusicVolume(double volume) {
  mMusicVolume = volume;
  // While no music plays the volume is just remembered, and startMusic passes it on with the next
  // track.
  if (musicPlaying_) audio_.setMusicVolume(volume);
}

void RuntimeSoundManager::playMusic(const std::string& name) {
  playMusicFile((FileManager::GetSoundMusic() / (name + ".mp3")).string());
}

void RuntimeSoundManager::NextMusic(bool rnd) {
  const auto& tracks = myOptions::muzlo;
  const auto count = static_cast<int32_t>(tracks.size());
  if (count == 0) return;
  if (rnd)
    currentMusic =
        static_cast<int32_t>(std::uniform_real_distribution<double>(0, 1)(random_) * count);
  // The step wraps at the end: with 3 tracks, 0 leads to 1, 1 to 2 and 2 to 0. After a random draw
  // it only shifts the result by one place, so the tracks stay equally likely.
  currentMusic = currentMusic > count - 2 ? 0 : currentMusic + 1;
  const std::string& track = tracks[static_cast<std::size_t>(currentMusic)].name;
  downloadName = track + ".mp3";
  auto manager = std::make_unique<FileManager>();
  // Whichever request arrives, the file asked for last is the one played.
  manager->addEventListener(FileManagerEvent::FILELOADCOMPLETE, [this](platform::Event&) {
    playMusicFile((FileManager::GetKalmora2Dir() / downloadName).string());
  });
  manager->AddDownloadUrl(MusicUrl(track), downloadName);
  // The manager must outlive this call for its listener to be reached, so it is kept as long as
  // this object lives.
  downloads_.push_back(std::move(manager));
}

std::string RuntimeSoundManager::MusicUrl(const std::string& track) {
  std::string base = myOptions::KalmoraURL;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + myOptions::ZNTFolder + "/music/" + track + ".mp3";
}

std::string RuntimeSoundManager::playMusicFile(const std::string& name) {
  if (name == mp3) return "Already played";
  // Set before the start, because startMusic puts the earlier address back when the load fails.
  mp3 = name;
  startMusic(name);
  return "playMusicFile " + name;
}

bool RuntimeSoundManager::startMusic(const std::string& address) {
  if (audio_.playMusic(address, kMusicRepeats, mMusicVolume)) {
    musicPlaying_ = true;
    playingAddress_ = address;
    failedMusic_.erase(address);
    return true;
  }
  // insert reports true only for a new address, so repeated failures of one file are logged once
  // until it loads successfully.
  if (failedMusic_.insert(address).second)
    log("The music file \"" + address + "\" could not be loaded");
  // Forgotten, so that the same file can be asked for again once it has arrived.
  mp3 = playingAddress_;
  return false;
}

void RuntimeSoundManager::StopMusic() {
  // mp3 is left as it is, which gives ResumeMusic a file to start.
  if (!musicPlaying_) return;
  audio_.stopMusic();
  musicPlaying_ = false;
}

void RuntimeSoundManager::ResumeMusic() {
  // Goes straight to startMusic, since playMusicFile would turn away a name equal to mp3.
  if (!mp3.empty()) startMusic(mp3);
}
