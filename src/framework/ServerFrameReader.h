#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Turns the server's byte stream into commands and texts. Bytes are kept until their frame is
// whole, so a frame split across arrivals is neither lost nor misread.
class ServerFrameReader {
 public:
  // The eight values the world's dispatch takes.
  struct Command {
    int32_t index = 0, side = 0, code = 0, x = 0, y = 0, target = 0, typeCode = 0, targetType = 0;
    bool operator==(const Command&) const = default;
  };
  struct Text {
    int32_t id = 0;
    std::string text;
    bool operator==(const Text&) const = default;
  };
  using Item = std::variant<Command, Text>;

  // Texts are padded to at least this many bytes on the wire.
  static constexpr int32_t kTextPadding = 28;
  static constexpr int32_t kMaxText = 64 * 1024;
  static constexpr std::size_t kMaxHeldText = 1024 * 1024;

  // Appends the bytes and decodes every whole frame into `out`. False on a protocol error; the
  // stream cannot be trusted after it and error() says why.
  bool feed(std::string_view bytes, std::vector<Item>& out);
  const std::string& error() const { return error_; }
  // Forgets what a closed connection left: partial frames and held continuation text.
  void reset();
  std::size_t pending() const { return buffer_.size() - read_; }

 private:
  enum class Step { Done, NeedMore, Broken };
  Step next(std::vector<Item>& out);
  Step readText(uint8_t kind, std::vector<Item>& out);
  Step fail(std::string why);
  int32_t field(std::size_t at) const;

  std::string buffer_;
  std::size_t read_ = 0;
  std::string held_;
  std::string error_;
};
