#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/myPoint.h"
#include "pathfinding/Node.h"

namespace pugi {
class xml_node;
}
class WARWorld;
class myUnit;

// The extra fields of a saved object that let a restored game go on exactly as the saved one:
// written as optional attributes after the ones every save has, so older saves, which lack
// them, still load. A value that does not read is logged and leaves the field as it was.
namespace SaveFields {

// " name='value'".
std::string Field(std::string_view name, std::string_view value);
std::string Field(std::string_view name, int64_t value);
// Reals in their shortest exact text, so a position reads back to the same bits.
std::string Real(double value);
std::string Point(const myPoint& point);
// Points as "x y" pairs separated by ";".
std::string Points(const std::vector<myPoint>& points);
// A path's waypoints, as Points.
std::string Path(const std::vector<Node>& path);
// Three whole numbers separated by blanks, as ReadTriple reads them.
std::string Triple(const std::array<int32_t, 3>& numbers);

bool Read(const pugi::xml_node& element, const char* name, int32_t& out);
bool Read(const pugi::xml_node& element, const char* name, double& out);
bool Read(const pugi::xml_node& element, const char* name, bool& out);
// Three whole numbers separated by blanks, e.g. a unit's animation steps.
std::optional<std::array<int32_t, 3>> ReadTriple(const pugi::xml_node& element, const char* name);
std::optional<myPoint> ReadPoint(const pugi::xml_node& element, const char* name);
std::optional<std::vector<myPoint>> ReadPoints(const pugi::xml_node& element, const char* name);
std::optional<std::vector<Node>> ReadPath(const pugi::xml_node& element, const char* name);
// The living object of `world` with the saved index, when the attribute is there; null without
// a world.
std::optional<myUnit*> ReadUnit(const WARWorld* world, const pugi::xml_node& element,
                                const char* name);

}  // namespace SaveFields
