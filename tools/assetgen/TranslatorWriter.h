#pragma once

#include <filesystem>

#include "KeyTable.h"

// Writes the game's key table (the class myTranslator and the row list beside it) from the list,
// so that the code and the atlases always agree name for name.
class TranslatorWriter {
 public:
  explicit TranslatorWriter(const KeyTable& table) : table_(table) {}

  // Writes myTranslator.h, myTranslator.cpp and myTranslatorRows.h into `folder`; a file whose
  // text is unchanged is left alone so that nothing recompiles without need.
  void write(const std::filesystem::path& folder) const;

 private:
  std::string header() const;
  std::string source() const;
  std::string rowsHeader() const;

  const KeyTable& table_;
};
