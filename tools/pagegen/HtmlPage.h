#pragma once

#include <set>
#include <string>

#include "LanguageFile.h"

// Turns a page's markup into the small HTML the game's page view shows.
//   # Heading        the page's first line: <h1> and the page title; ## and ### for <h2>, <h3>
//   ! pic.png W H alt   a picture of the shared picture archive, W x H pixels
//   - item           an item of a bulleted list
//   ---              a rule
//   other lines      one paragraph each; empty lines only end a list
// Inside text, **bold**, and ~ for a space that never breaks.
class HtmlPage {
 public:
  struct Result {
    std::string html;
    std::set<std::string> pictures;
  };
  // Throws std::runtime_error naming the line when the markup is wrong.
  static Result Write(const PageSource& page, const std::string& fileName);
};
