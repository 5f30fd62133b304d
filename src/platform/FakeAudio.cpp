/*
 * Stands in for audio output by writing each request into public lists that a test can read.
 * Playing an effect needs an earlier loadEffect under the same name, and yields a tag by which
 * later calls find the recorded play. finish marks a play as ended and queues its tag, which
 * takeFinished then hands over once.
 */
#include "platform/FakeAudio.h"

#include <algorithm>
#include <utility>

namespace platform {

FakeAudio::FakeAudio() : previous_(install(this)) {}

FakeAudio::~FakeAudio() {
  install(previous_);
}

bool FakeAudio::loadEffect(const std::string& name, const std::filesystem::path& file) {
  // The stem drops folder and extension, so "sounds/click.wav" is looked up as "click".
  if (missing.count(file.stem().string())) return false;
  loaded.push_back(name);
  return true;
}

Audio::Tag FakeAudio::playEffect(const std::string& name, double volume) {
  // Tags start at 1, so 0 can't be mistaken for a recorded play.
  if (std::find(loaded.begin(), loaded.end(), name) == loaded.end()) return 0;
  plays.push_back({nextTag_, name, volume});
  return nextTag_++;
}

void FakeAudio::stopEffect(Tag tag) {
  // A play that has already finished keeps that state, and a stopped one is not queued for
  // takeFinished.
  if (Play* play = findPlay(tag); play && !play->finished) play->stopped = true;
}

void FakeAudio::setEffectVolume(Tag tag, double volume) {
  if (Play* play = findPlay(tag)) play->volume = volume;
}

std::vector<Audio::Tag> FakeAudio::takeFinished() {
  return std::exchange(finished_, {});
}

bool FakeAudio::playMusic(const std::filesystem::path& file, int repeats, double volume) {
  if (missingMusic.count(file)) return false;
  music.push_back({file, repeats, volume});
  musicPlaying = true;
  musicVolume = volume;
  return true;
}

void FakeAudio::stopMusic() {
  musicPlaying = false;
}

void FakeAudio::setMusicVolume(double volume) {
  // The entry in music keeps the volume it was started with.
  musicVolume = volume;
}

void FakeAudio::finish(Tag tag) {
  Play* play = findPlay(tag);
  if (!play || play->stopped || play->finished) return;
  play->finished = true;
  finished_.push_back(tag);
}

std::vector<std::string> FakeAudio::sounding() const {
  std::vector<std::string> names;
  for (const Play& play : plays)
    if (!play.stopped && !play.finished) names.push_back(play.name);
  return names;
}

const FakeAudio::Play* FakeAudio::find(Tag tag) const {
  // The pointer leads into the plays vector, so a later playEffect may invalidate it.
  for (const Play& play : plays)
    if (play.tag == tag) return &play;
  return nullptr;
}

FakeAudio::Play* FakeAudio::findPlay(Tag tag) {
  return const_cast<Play*>(std::as_const(*this).find(tag));
}

}  // namespace platform
