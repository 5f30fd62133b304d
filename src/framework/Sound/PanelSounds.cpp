#include "framework/Sound/PanelSounds.h"

#include <array>
#include <utility>

#include "framework/Sound/SoundManager.h"

namespace {

// The kinds are the top bar's ledger codes; the lines are the Human advisor's for either side.
constexpr std::array<std::pair<int32_t, int32_t>, 6> kLines = {{
    {4, SoundManager::S_hum_Build_HUMAN_Build_more_farms},
    {2, SoundManager::S_hum_More_HUMAN_More_gold_is_required},
    {3, SoundManager::S_hum_More_HUMAN_More_lumber_is_required},
    {5, SoundManager::S_hum_More_HUMAN_More_oil_is_required},
    {10, SoundManager::S_hum_Our_attack},
    {11, SoundManager::S_hum_Our_HUMAN_Our_town_is_under_siege},
}};

}  // namespace

void PanelSounds::ResourceNeeded(int32_t, int32_t TypeResource) {
  for (const auto& [kind, line] : kLines)
    if (kind == TypeResource) Speak(line);
}

void PanelSounds::Speak(int32_t soundId) {
  // A line never heard plays at once.
  const auto last = play_sounds.try_emplace(soundId, EventTime - DIF_SOUND - 1).first;
  if (static_cast<int64_t>(EventTime) - last->second <= DIF_SOUND) return;
  // Counted as heard even when the player drops it.
  last->second = EventTime;
  SoundManager::PlaySound(soundId);
}

void PanelSounds::Update() {
  ++EventTime;
}

void PanelSounds::ResetStatics() {
  EventTime = 0;
  play_sounds.clear();
}
