#pragma once

#include <functional>
#include <string>

namespace platform {

// The program's diagnostics: every line goes to standard error and to the sink the game installs
// (the debug log when it is switched on).
class Log {
 public:
  enum class Level { Info, Warning, Error };
  using Sink = std::function<void(Level, const std::string&)>;

  static void info(const std::string& message) { write(Level::Info, message); }
  static void warning(const std::string& message) { write(Level::Warning, message); }
  static void error(const std::string& message) { write(Level::Error, message); }
  static void write(Level level, const std::string& message);

  static void setSink(Sink sink);
  // Info lines reach standard error only when verbose; warnings and errors always do.
  static void setVerbose(bool verbose);
  // Tests read what was logged; the capture keeps the last lines only.
  static void startCapture();
  static std::string stopCapture();
};

}  // namespace platform
