// The real mixer on SDL's dummy audio device: effects keep their file's bytes, are decoded when
// played, and the decoded ones stay within the budget without cutting one that plays.
#include "platform/AudioMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileStore.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = 8000;

void little(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xFF);
}

// A mono 8-bit WAV of a soft square wave; the mixer decodes it to its own, far larger format.
std::string wav(double seconds) {
  const auto samples = std::uint32_t(seconds * kRate);
  std::string out = "RIFF";
  little(out, 36 + samples, 4);
  out += "WAVEfmt ";
  little(out, 16, 4);
  little(out, 1, 2);  // PCM
  little(out, 1, 2);  // mono
  little(out, kRate, 4);
  little(out, kRate, 4);
  little(out, 1, 2);
  little(out, 8, 2);
  out += "data";
  little(out, samples, 4);
  for (std::uint32_t i = 0; i < samples; ++i) out += char(i / 20 % 2 ? 0x90 : 0x70);
  return out;
}

class AudioMixerTest : public testing::Test {
 protected:
  void SetUp() override { fs::create_directories(folder_); }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path file(const std::string& name, const std::string& bytes) const {
    const fs::path path = folder_ / name;
    EXPECT_TRUE(FileStore::write(path, bytes));
    return path;
  }

  AudioMixer& mixer = AudioMixer::shared();

 private:
  fs::path folder_ = fs::path(std::getenv("BREVORN_TEST_ROOT")) / "mixer";
};

TEST_F(AudioMixerTest, AnEffectIsDecodedWhenPlayedAndABrokenOneDoesNotLoad) {
  const std::size_t before = mixer.decodedBytes();
  ASSERT_TRUE(mixer.loadEffect("short", file("short.wav", wav(0.5))));
  EXPECT_EQ(mixer.decodedBytes(), before);
  const Audio::Tag tag = mixer.playEffect("short", 1);
  EXPECT_NE(tag, 0u);
  EXPECT_GT(mixer.decodedBytes(), before);
  mixer.stopEffect(tag);

  EXPECT_FALSE(mixer.loadEffect("broken", file("broken.wav", "RIFF and nothing else")));
  EXPECT_FALSE(mixer.loadEffect("missing", fs::path("no-such-sound.wav")));
  EXPECT_EQ(mixer.playEffect("broken", 1), 0u);
  EXPECT_EQ(mixer.playEffect("never-loaded", 1), 0u);
}

TEST_F(AudioMixerTest, DecodedEffectsStayWithinTheBudgetAndOneStillPlayingIsKept) {
  // Each decodes to about 1.7 MB, so eight are well past the budget.
  const std::string longSound = wav(10);
  std::vector<std::string> names;
  for (int i = 0; i < 8; ++i) {
    names.push_back("long" + std::to_string(i));
    ASSERT_TRUE(mixer.loadEffect(names.back(), file(names.back() + ".wav", longSound)));
  }
  const Audio::Tag kept = mixer.playEffect(names[0], 1);
  ASSERT_NE(kept, 0u);
  for (std::size_t i = 1; i < names.size(); ++i) {
    const Audio::Tag tag = mixer.playEffect(names[i], 1);
    EXPECT_NE(tag, 0u) << names[i];
    mixer.stopEffect(tag);
  }
  EXPECT_LE(mixer.decodedBytes(), AudioMixer::kDecodedBudget);
  // Freeing its sound would have cut it off, and its end would be reported.
  const std::vector<Audio::Tag> finished = mixer.takeFinished();
  EXPECT_EQ(std::count(finished.begin(), finished.end(), kept), 0);
  mixer.stopEffect(kept);
  // One freed is decoded again when played again.
  const Audio::Tag again = mixer.playEffect(names[1], 1);
  EXPECT_NE(again, 0u);
  mixer.stopEffect(again);
}

}  // namespace
}  // namespace platform
