#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/HtmlNode.h"

namespace platform {

// A parsed page: its node tree, its title and its body. Any markup parses; see HtmlParser.
class HtmlDocument {
 public:
  static HtmlDocument parse(std::string_view markup);

  // A "#document" element holding the top nodes.
  const HtmlNode& root() const { return *root_; }
  // The body element; the whole document when the page has none.
  const HtmlNode& body() const;
  // The text of the title with its white space collapsed; empty without one.
  std::string title() const;

 private:
  explicit HtmlDocument(std::unique_ptr<HtmlNode> root) : root_(std::move(root)) {}

  std::unique_ptr<HtmlNode> root_;
};

}  // namespace platform
