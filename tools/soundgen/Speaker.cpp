/*
 * Drives espeak-ng through its global state: the constructor starts it and registers a callback,
 * Say() sets the voice and collects the samples, and the destructor shuts it down. Say() returns
 * sound at kSampleRate, stretching it when the library's own rate differs.
 */
#include "Speaker.h"

#include <espeak-ng/speak_lib.h>

#include <cstdlib>
#include <stdexcept>

#include "Random.h"
#include "Synth.h"

namespace {

// espeak-ng calls this with one block after another, and with a null wav at the end. The target is
// the pointer given to espeak_Synth(), and returning 0 asks for more.
int collect(short* wav, int count, espeak_EVENT* events) {
  auto* out = static_cast<Samples*>(events->user_data);
  for (int i = 0; wav && i < count; ++i) out->push_back(wav[i] / 32768.0f);
  return 0;
}

}  // namespace

Speaker::Speaker() {
  // On success this returns the sample rate. The option makes a failure come back as an error
  // instead of ending the program.
  rate_ = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
  if (rate_ <= 0) throw std::runtime_error("espeak-ng could not start (is espeak-ng-data there?)");
  espeak_SetSynthCallback(collect);
}

Speaker::~Speaker() {
  espeak_Terminate();
}

Samples Speaker::Say(const std::string& words, const Voice& voice) {
  if (espeak_SetVoiceByName(voice.name) != EE_OK)
    throw std::runtime_error(std::string("espeak-ng has no voice ") + voice.name);
  espeak_SetParameter(espeakPITCH, voice.pitch, 0);
  espeak_SetParameter(espeakRANGE, voice.range, 0);
  espeak_SetParameter(espeakRATE, voice.rate, 0);
  // Breathy and whispering voices draw their noise from the C library's generator.
  std::srand(Random::SeedOf(words));
  Samples speech;
  // The size counts the closing zero byte. Synchronizing before the return matters because the
  // callback writes into the local speech.
  if (espeak_Synth(words.c_str(), words.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                   &speech) != EE_OK ||
      espeak_Synchronize() != EE_OK)
    throw std::runtime_error("espeak-ng could not say \"" + words + "\"");
  if (speech.empty()) throw std::runtime_error("espeak-ng said nothing for \"" + words + "\"");
  // espeak-ng speaks at its own rate; the files are all made at one.
  return rate_ == kSampleRate ? speech : Synth::Stretch(speech, double(kSampleRate) / rate_);
}
