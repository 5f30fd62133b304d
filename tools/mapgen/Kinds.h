#pragma once

#include <string>
#include <string_view>

// What the map tool must know of each object kind it places: the cells its picture covers and
// where it may stand. The sizes follow the pictures, rounded up to whole cells.
struct Kind {
  enum class Surface { Land, Water, Coast };

  std::string_view name;
  int width;
  int height;
  Surface surface;
  bool building;
};

class Kinds {
 public:
  // The kind of a map object name; throws for a name the game does not know.
  static const Kind& Of(std::string_view name);
  // The name a faction ("human" or "necro") uses for a role such as "castle" or "worker".
  static std::string NameFor(std::string_view faction, std::string_view role);
};
