#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/WarFog/FogCells.h"
#include "Engine/WarFog/TiledFog.h"
#include "Engine/WorldTestKinds.h"
#include "Units/UnitMask.h"
#include "img/atlas/code/myAtlases.h"
#include "platform/Texture.h"

// The fog as rows of text: 'x' a fogged cell, '.' a revealed one.
inline std::vector<std::string> fogRows(const FogCells& cells) {
  std::vector<std::string> rows;
  for (int32_t row = 0; row < cells.rows(); ++row) {
    std::string line;
    for (int32_t column = 0; column < cells.columns(); ++column)
      line += cells.fogged(column, row) ? 'x' : '.';
    rows.push_back(line);
  }
  return rows;
}

// The drawing as rows of text: the edge picture of each cell in hexadecimal ('0' the full fog),
// '.' where nothing is drawn.
inline std::vector<std::string> pictureRows(const FogCells& cells) {
  std::vector<std::string> rows;
  for (int32_t row = 0; row < cells.rows(); ++row) {
    std::string line;
    for (int32_t column = 0; column < cells.columns(); ++column) {
      const auto picture = cells.pictureOf(column, row);
      line += picture ? "0123456789abcdef"[*picture] : '.';
    }
    rows.push_back(line);
  }
  return rows;
}

// The atlas keys of the 16 edge pictures, in picture order.
inline const char* edgeKey(int picture) {
  static const char* const keys[] = {
      "455a000", "456a001", "463a002", "464a003", "465a004", "466a005", "467a006", "468a007",
      "469a008", "470a009", "457a010", "458a011", "459a012", "460a013", "461a014", "462a015"};
  return keys[picture];
}

// Every edge picture a 32 x 32 picture of its own, as the atlases hold them.
inline void addEdgePictures() {
  for (int i = 0; i < TiledFog::EdgePictures; ++i)
    myAtlases::AddTexture(edgeKey(i), platform::Texture::fromSize(32, 32));
}

// A 10 x 10 unit whose centre stands at (x, y).
inline std::shared_ptr<TestUnit> unitAt(double x, double y, int32_t side = 1,
                                        int32_t code = MemoryManager::cPeasant) {
  return std::make_shared<TestUnit>(code, 1, x - 5, y - 5, side);
}

inline std::shared_ptr<TestUnit> buildingAt(double x, double y, int32_t side = 1) {
  return unitAt(x, y, side, MemoryManager::cCastl);
}

// The centre of a fog cell in map pixels.
inline double middleOf(int32_t cell) {
  return cell * FogCells::CellSize + FogCells::CellSize / 2.0;
}
