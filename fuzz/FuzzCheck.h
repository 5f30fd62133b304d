#pragma once

#include <cstdio>
#include <cstdlib>

// The sanitizers' report line, where a sanitizer runtime is linked: libFuzzer may have closed
// standard error to quiet the game's log, and it keeps this line.
extern "C" __attribute__((weak)) void __sanitizer_report_error_summary(const char* summary);

// A property every input must keep; a broken one stops the run as a finding, like a crash.
inline void FuzzCheck(bool holds, const char* what) {
  if (holds) return;
  char line[512];
  std::snprintf(line, sizeof line, "SUMMARY: fuzz check failed: %s", what);
  std::fprintf(stderr, "%s\n", line);
  if (__sanitizer_report_error_summary) __sanitizer_report_error_summary(line);
  std::abort();
}
