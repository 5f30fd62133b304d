#pragma once

#include <algorithm>
#include <cstdint>

// A colour with channels from 0 to 1.
struct Rgb {
  double r = 0;
  double g = 0;
  double b = 0;

  static constexpr Rgb hex(std::uint32_t v) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
  }
  // Darker below 1, lighter above 1 (towards white).
  Rgb shade(double k) const {
    if (k <= 1) return {r * k, g * k, b * k};
    const double t = std::min(1.0, k - 1);
    return {r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t};
  }
  Rgb mix(const Rgb& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t};
  }
};

enum class Faction { Human, Necromant };

// The look of one faction: Humans in blue, steel and wood with round shapes; Necromants in purple,
// bone and green with spiky shapes.
struct FactionStyle {
  Rgb cloth;
  Rgb clothDark;
  Rgb metal;
  Rgb wood;
  Rgb skin;
  Rgb trim;
  Rgb glow;
  Rgb wall;
  Rgb roof;
  bool spiky;

  static const FactionStyle& of(Faction faction) {
    static const FactionStyle human{Rgb::hex(0x2f62c8), Rgb::hex(0x1d3a78),
                                    Rgb::hex(0xb8c2cc), Rgb::hex(0x8a5a2b),
                                    Rgb::hex(0xe8b48a), Rgb::hex(0xe8c547),
                                    Rgb::hex(0xfff2a0), Rgb::hex(0xc9b48f),
                                    Rgb::hex(0x3b6fd6), false};
    static const FactionStyle necro{Rgb::hex(0x6a2c8c), Rgb::hex(0x3a1650),
                                    Rgb::hex(0x6f7466), Rgb::hex(0x4a3b33),
                                    Rgb::hex(0xe6e0c8), Rgb::hex(0x6cff5a),
                                    Rgb::hex(0x7dff6a), Rgb::hex(0x4b4554),
                                    Rgb::hex(0x5c2378), true};
    return faction == Faction::Human ? human : necro;
  }
};

// Side colours of the overlays, in the order their pictures are numbered: blue, green, red,
// yellow.
inline Rgb sideColour(int index) {
  static const Rgb colours[] = {Rgb::hex(0x2a6cff), Rgb::hex(0x2fbf3a), Rgb::hex(0xe0262b),
                                Rgb::hex(0xf2d021)};
  return colours[index & 3];
}

inline constexpr Rgb kOutline = Rgb::hex(0x14110f);
