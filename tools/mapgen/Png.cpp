/*
 * Builds a whole PNG in memory and then puts it on disk in one go. The pixel rows are packed by
 * zlib and wrapped in the header, data and end chunks, in the order the format demands. Both
 * public writers share this path and differ in the channel count alone.
 */
#include "Png.h"

#include <zlib.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace {

// PNG numbers have the highest byte first: 258 becomes 0, 0, 1, 2.
void put32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  put32(out, static_cast<uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, so the start is taken after the
  // length is written.
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  put32(out, static_cast<uint32_t>(crc32(0, out.data() + start, out.size() - start)));
}

}  // namespace

void Png::WriteRgb(const std::filesystem::path& file, int width, int height,
                   const std::vector<uint8_t>& rgb) {
  Write(file, width, height, 3, rgb);
}

void Png::WriteRgba(const std::filesystem::path& file, int width, int height,
                    const std::vector<uint8_t>& rgba) {
  Write(file, width, height, 4, rgba);
}

void Png::Write(const std::filesystem::path& file, int width, int height, int channels,
                const std::vector<uint8_t>& pixels) {
  // The pixels must hold at least height times stride bytes, since the row copies below don't
  // check.
  const ptrdiff_t stride = static_cast<ptrdiff_t>(width) * channels;
  std::vector<uint8_t> raw;
  for (int y = 0; y < height; ++y) {
    // Each row starts with its filter byte; 0 means the bytes are stored as they are.
    raw.push_back(0);
    raw.insert(raw.end(), pixels.begin() + y * stride, pixels.begin() + (y + 1) * stride);
  }
  // The bound is the worst case; compress2 then sets packedSize to the bytes really used, and the
  // buffer is cut to that.
  uLongf packedSize = compressBound(raw.size());
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), raw.size(), 9) != Z_OK)
    throw std::runtime_error("cannot compress " + file.string());
  packed.resize(packedSize);

  std::vector<uint8_t> header;
  put32(header, static_cast<uint32_t>(width));
  put32(header, static_cast<uint32_t>(height));
  const uint8_t colourType = channels == 4 ? 6 : 2;
  header.insert(header.end(), {8, colourType, 0, 0, 0});
  std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  chunk(out, "IHDR", header);
  chunk(out, "IDAT", packed);
  chunk(out, "IEND", {});

  const std::filesystem::path temporary = file.string() + ".tmp";
  {
    // The inner block closes the stream, which flushes it, before the file is renamed.
    std::ofstream stream(temporary, std::ios::binary);
    stream.write(reinterpret_cast<const char*>(out.data()),
                 static_cast<std::streamsize>(out.size()));
    if (!stream) throw std::runtime_error("cannot write " + temporary.string());
  }
  std::filesystem::rename(temporary, file);
}
