/*
 * Parses the arguments, opens the runtime, builds the game's Main on it and runs a given number of
 * frames or without a frame limit. The exit code is 2 for bad arguments, 1 when a requested
 * screenshot could not be written and 0 otherwise.
 */
#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Main.h"
#include "platform/Bitmap.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace {

constexpr const char* kUsage =
    "Usage: brevorn [options]\n"
    "  --frames N         run N frames, then exit\n"
    "  --screenshot FILE  write the last rendered frame to FILE as PNG before exiting\n"
    "  --window           run in a 1280 x 720 window\n"
    "  --fullscreen       run full screen\n"
    "  --help             show this text\n"
    "Without --window or --fullscreen the game runs in a window when the file window.txt\n"
    "exists in its storage folder, else full screen.\n";

struct CommandLine {
  std::optional<int> frames;
  std::string screenshot;
  // Empty when neither option was given, which leaves the choice to Main::WindowedAtStart.
  std::optional<bool> windowed;
  bool help = false;
};

std::optional<int> positiveNumber(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be the number: "12" passes, while "12x", "+5", "0", an empty text and a
  // value too large for int are refused.
  if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
  return value;
}

// Null with a message on standard error when the arguments make no sense.
std::optional<CommandLine> parse(int argc, char** argv) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // An option that lacks its value matches no branch that needs one and ends in the error branch
    // below.
    const bool hasValue = i + 1 < argc;
    if (arg == "--help") {
      line.help = true;
    } else if (arg == "--window" || arg == "--fullscreen") {
      // The later option wins, so "--window --fullscreen" runs full screen.
      line.windowed = arg == "--window";
    } else if (arg == "--frames" && hasValue) {
      // The index moves onto the value, so the loop does not read it as an option and the message
      // can quote it.
      line.frames = positiveNumber(argv[++i]);
      if (!line.frames) {
        std::fprintf(stderr, "brevorn: --frames needs a positive whole number, not \"%s\"\n",
                     argv[i]);
        return std::nullopt;
      }
    } else if (arg == "--screenshot" && hasValue) {
      line.screenshot = argv[++i];
    } else {
      std::fprintf(stderr, "brevorn: unknown option or missing value: %s\n", argv[i]);
      return std::nullopt;
    }
  }
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<CommandLine> line = parse(argc, argv);
  if (!line) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  // Help is honoured only when the whole line parsed; "--help" next to an unknown option still
  // exits with 2.
  if (line->help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  platform::Runtime::Options options;
  const bool windowed = Main::WindowedAtStart(line->windowed);
  options.mode =
      windowed ? platform::Runtime::WindowMode::Window : platform::Runtime::WindowMode::FullScreen;
  platform::Runtime runtime(options);
  // Set before the run, because the last frame is fetched only after the run has ended.
  runtime.setKeepFrames(!line->screenshot.empty());
  // Declared after the runtime, so it is destroyed first, while the runtime it was given still
  // exists.
  Main entry(runtime, windowed);
  if (line->frames)
    runtime.runFrames(*line->frames);
  else
    runtime.run();
  if (line->screenshot.empty()) return 0;
  const auto& frame = runtime.lastFrame();
  if (!frame) {
    platform::Log::error("no frame was rendered, so there is no screenshot to write");
    return 1;
  }
  return frame->savePng(line->screenshot) ? 0 : 1;
}
