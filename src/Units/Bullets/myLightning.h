#pragma once

#include <cstdint>
#include <random>

#include "platform/Sprite.h"

// A lightning strip standing in for the display-list add-on: a jagged line of thin coloured
// quads from (0, 0) to its end point, with side branches, drawn with additive blending. A glow
// filter is stored on it; the renderer does not draw filters yet.
class myLightning : public platform::Sprite {
 public:
  struct Settings {
    uint32_t color;
    double thickness;
    int segments;
    double childrenProbability;
    int maxChildren;
    double childrenDecay;
    double childrenLifeMin, childrenLifeMax;
    bool childrenDetached;
    // Alpha falls from the tip to the end.
    bool fadeToEnd;
  };

  explicit myLightning(const Settings& settings);

  void setEnd(double x, double y);
  // A new random shape along the current line.
  void update(std::mt19937& random);

  double endX() const { return endX_; }
  double endY() const { return endY_; }
  int branches() const { return branches_; }
  const Settings& settings() const { return settings_; }
  const char* typeName() const override { return "myLightning"; }

 private:
  void drawBolt(double x0, double y0, double x1, double y1, int segments, double thickness,
                double alpha, std::mt19937& random);
  void addSegment(double x0, double y0, double x1, double y1, double thickness, double alpha);

  Settings settings_;
  double endX_ = 0;
  double endY_ = 0;
  int branches_ = 0;
};
