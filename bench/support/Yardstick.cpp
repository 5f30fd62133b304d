#include "support/Yardstick.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace yardstick {

namespace {

constexpr std::size_t kBytes = 64u << 20;
// One node per cache line, so every step is a miss of its own.
struct alignas(64) Node {
  Node* next;
};
constexpr std::size_t kNodes = kBytes / sizeof(Node);
constexpr std::size_t kSteps = 1u << 20;

// A pointer chase around one random cycle through every node: no prefetcher can guess the next.
double measure() {
  std::vector<Node> nodes(kNodes);
  std::vector<std::size_t> order(kNodes);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::shuffle(order.begin() + 1, order.end(), std::mt19937_64(64));
  for (std::size_t i = 0; i < kNodes; ++i) nodes[order[i]].next = &nodes[order[(i + 1) % kNodes]];
  const Node* at = &nodes[0];
  // Once round part of the cycle first, so the pages are in and the cold start is not counted.
  for (std::size_t i = 0; i < kSteps / 4; ++i) at = at->next;
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < kSteps; ++i) at = at->next;
  const auto end = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(at);
  return std::chrono::duration<double, std::nano>(end - start).count() / double(kSteps);
}

}  // namespace

double nanoseconds() {
  static const double measured = measure();
  return measured;
}

double loads(double milliseconds) {
  return milliseconds * 1e6 / nanoseconds();
}

namespace {

// Printed before the first benchmark runs, and kept in the context of every report.
const bool printed = [] {
  const double ns = nanoseconds();
  std::printf("yardstick: a dependent load at 64 MB takes %.1f ns\n", ns);
  std::fflush(stdout);
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", ns);
  benchmark::AddCustomContext("yardstick_ns_per_dependent_load_64MB", text);
  return true;
}();

}  // namespace

}  // namespace yardstick
