#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}
class Soldier;
class WARWorld;

// The soldiers a tower or an airship holds, in the holder's saved element: a "soldiers" child
// with one saved unit each, in boarding order.
class BoardedSoldiers {
 public:
  // What the holder's element carries after its own attributes; empty when it holds no one.
  // The unit's element closes the start tag this text leaves open.
  static std::string SaveText(const std::vector<std::shared_ptr<Soldier>>& soldiers);
  // Makes each saved soldier in `world` and hands it to `take`, at most `places` of them; an entry
  // that is no soldier, or whose numbers do not read, is logged under `holder` and skipped, and so
  // are the entries beyond the places, which are never made.
  static void Restore(WARWorld* world, const pugi::xml_node& element, const std::string& holder,
                      int32_t places, const std::function<void(Soldier&)>& take);
};
