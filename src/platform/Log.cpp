/*
 * Sends each message through one path: the token is masked first, then the line goes to standard
 * error, the capture and the sink, so none of the three receives the raw text. Settings and
 * captured text live in one shared state with no locking.
 */
#include "platform/Log.h"

#include <cstdio>
#include <string>
#include <utility>

namespace platform {

namespace {

struct LogState {
  Log::Sink sink;
  bool verbose = false;
  bool capturing = false;
  std::string captured;
};

LogState& state() {
  // Built on first use, so logging works even during static initialisation elsewhere.
  static LogState s;
  return s;
}

// The online service's web token travels in page addresses as the query key T; a logged
// address shows it hidden.
std::string withoutToken(const std::string& message) {
  std::string out = message;
  for (std::size_t at = out.find("T="); at != std::string::npos; at = out.find("T=", at + 2)) {
    // Only a whole key counts, so "PORT=" is left alone, while "?T=abc&x=1" becomes "?T=***&x=1".
    if (at == 0 || (out[at - 1] != '?' && out[at - 1] != '&')) continue;
    const std::size_t end = out.find_first_of("&# \t\r\n'\"", at + 2);
    out.replace(at + 2, (end == std::string::npos ? out.size() : end) - at - 2, "***");
  }
  return out;
}

const char* prefix(Log::Level level) {
  switch (level) {
    case Log::Level::Info:
      return "info";
    case Log::Level::Warning:
      return "warning";
    case Log::Level::Error:
      return "error";
  }
  return "";
}

}  // namespace

void Log::write(Level level, const std::string& text) {
  const std::string message = withoutToken(text);
  LogState& s = state();
  if (level != Level::Info || s.verbose)
    std::fprintf(stderr, "brevorn %s: %s\n", prefix(level), message.c_str());
  if (s.capturing) {
    s.captured += message;
    s.captured += '\n';
    constexpr std::size_t kMaxCapture = 1 << 20;
    // Trims from the front by bytes, to 1048576, so the kept text can begin in the middle of a
    // line.
    if (s.captured.size() > kMaxCapture) s.captured.erase(0, s.captured.size() - kMaxCapture);
  }
  if (s.sink) s.sink(level, message);
}

void Log::setSink(Sink sink) {
  state().sink = std::move(sink);
}

void Log::setVerbose(bool verbose) {
  state().verbose = verbose;
}

void Log::startCapture() {
  state().capturing = true;
  state().captured.clear();
}

std::string Log::stopCapture() {
  LogState& s = state();
  s.capturing = false;
  return std::exchange(s.captured, {});
}

}  // namespace platform
