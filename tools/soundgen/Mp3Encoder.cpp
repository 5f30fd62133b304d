/*
 * Encodes a whole sound in memory: encoderFor() sets LAME up, then Encode() feeds it all samples
 * in one call, flushes what it still holds and writes the info frame over the space at the front.
 * The steps must keep this order, because that frame describes the finished stream.
 */
#include "Mp3Encoder.h"

#include <lame/lame.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

struct Closer {
  void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

std::unique_ptr<lame_global_flags, Closer> encoderFor(int kilobitsPerSecond) {
  std::unique_ptr<lame_global_flags, Closer> flags(lame_init());
  if (!flags) throw std::runtime_error("lame_init failed");
  lame_set_num_channels(flags.get(), 1);
  lame_set_mode(flags.get(), MONO);
  lame_set_in_samplerate(flags.get(), kSampleRate);
  // Equal rates in and out keep LAME from picking a lower output rate to suit the low bit rate.
  lame_set_out_samplerate(flags.get(), kSampleRate);
  // An average rate rather than a constant one: at these low rates a constant-rate frame is too
  // small to hold the info frame.
  lame_set_VBR(flags.get(), vbr_abr);
  lame_set_VBR_mean_bitrate_kbps(flags.get(), kilobitsPerSecond);
  lame_set_quality(flags.get(), 3);
  lame_set_bWriteVbrTag(flags.get(), 1);
  // With no automatic ID3 tag the stream starts with the reserved frame, which is where Encode()
  // copies the info frame.
  lame_set_write_id3tag_automatic(flags.get(), 0);
  if (lame_init_params(flags.get()) < 0) throw std::runtime_error("lame_init_params failed");
  return flags;
}

}  // namespace

std::string Mp3Encoder::Encode(const Samples& sound, int kilobitsPerSecond) {
  auto flags = encoderFor(kilobitsPerSecond);
  // LAME's worst case is 1.25 bytes per sample plus 7200: one second, 22050 samples, gets 27562 +
  // 7200 = 34762 bytes.
  std::vector<unsigned char> out(sound.size() * 5 / 4 + 7200);
  const int written = lame_encode_buffer_ieee_float(flags.get(), sound.data(), sound.data(),
                                                    static_cast<int>(sound.size()), out.data(),
                                                    static_cast<int>(out.size()));
  if (written < 0) throw std::runtime_error("lame could not encode");
  // The flush lands right behind the bytes already written, with only the rest of the buffer to
  // use.
  const int flushed =
      lame_encode_flush(flags.get(), out.data() + written, static_cast<int>(out.size()) - written);
  if (flushed < 0) throw std::runtime_error("lame could not finish");
  // The first frame was kept free for the info frame, which is only known now.
  unsigned char tag[2880];
  const size_t tagSize = lame_get_lametag_frame(flags.get(), tag, sizeof(tag));
  if (tagSize > static_cast<size_t>(written + flushed))
    throw std::runtime_error("lame info frame does not fit");
  std::copy(tag, tag + tagSize, out.begin());
  return std::string(out.begin(), out.begin() + written + flushed);
}
