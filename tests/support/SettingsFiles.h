#pragma once

#include <filesystem>
#include <system_error>

#include "Menu/myOptions.h"
#include "framework/Files/FileManager.h"

// The settings as the game stores them, in its folder and in the documents. Every display root
// reads them back into the statics, so a file one test's game wrote reaches the next test.
struct SettingsFiles {
  static std::filesystem::path inGameFolder() {
    return FileManager::GetKalmora2Dir() / "options.xml";
  }
  static void forget() {
    std::error_code ignored;
    std::filesystem::remove(inGameFolder(), ignored);
    std::filesystem::remove(myOptions::DocumentsOptionsPath(), ignored);
  }
};
