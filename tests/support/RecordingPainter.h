#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Painter.h"

// A painter that keeps every request with the state it was made in.
class RecordingPainter : public platform::Painter {
 public:
  struct Draw {
    platform::QuadVertex corners[4];
    const platform::Bitmap* bitmap;
    platform::RenderState state;
    // The corners after the state's matrix.
    platform::Point target(int corner) const {
      return state.matrix.transform(corners[corner].x, corners[corner].y);
    }
  };
  struct Clear {
    std::uint32_t rgb;
    double alpha;
  };

  void drawQuad(const platform::QuadVertex (&corners)[4], const platform::Bitmap* bitmap) override;
  void clear(std::uint32_t rgb, double alpha) override;

  std::vector<Draw> draws;
  std::vector<Clear> clears;
  // The picture drawn on, in target pixels; none draws on a boundless one.
  std::optional<platform::Rectangle> target;

 protected:
  platform::Rectangle targetArea() const override {
    return target ? *target : platform::Painter::targetArea();
  }
};
