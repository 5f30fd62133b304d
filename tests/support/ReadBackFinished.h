#pragma once

#include <gtest/gtest.h>

#include <string>

#include <pugixml.hpp>

#include "Engine/myUnit.h"

// Reads a unit in the world back as a save holds a finished building, at its own place: the save
// reader's last step, which skips the building's completion.
inline void readBackFinished(myUnit& unit) {
  const std::string text = "<i px='" + std::to_string(static_cast<int>(unit.x())) + "' py='" +
                           std::to_string(static_cast<int>(unit.y())) + "' ready='true'/>";
  pugi::xml_document saved;
  ASSERT_TRUE(saved.load_string(text.c_str()));
  unit.RestoreAdditionalData(saved.child("i"));
}
