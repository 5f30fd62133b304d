#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// One node of a parsed page: an element with its attributes and children, or a piece of text
// with its entities already decoded.
class HtmlNode {
 public:
  using Attributes = std::vector<std::pair<std::string, std::string>>;

  // `tag` and attribute names in lower case.
  static std::unique_ptr<HtmlNode> element(std::string tag, Attributes attributes = {});
  static std::unique_ptr<HtmlNode> text(std::string text);

  bool isText() const { return isText_; }
  // Empty for text.
  const std::string& tag() const { return tag_; }
  // Empty for elements.
  const std::string& text() const { return text_; }
  // The first attribute of that name; none when it is absent.
  std::optional<std::string> attribute(std::string_view name) const;
  const std::vector<std::unique_ptr<HtmlNode>>& children() const { return children_; }

  HtmlNode* appendChild(std::unique_ptr<HtmlNode> child);
  // Joins a text node that ends the children, so neighbouring text stays one node.
  void appendText(std::string_view text);

  // The text of the node and everything below it, as written.
  std::string textContent() const;
  // The first element of that tag at or below this node, in document order; null when none.
  const HtmlNode* find(std::string_view tag) const;
  // The tree in a compact form for tests and logs: (tag name=value child...) and "text".
  std::string dump() const;

 private:
  HtmlNode(bool isText, std::string tagOrText, Attributes attributes);

  bool isText_;
  std::string tag_;
  std::string text_;
  Attributes attributes_;
  std::vector<std::unique_ptr<HtmlNode>> children_;
};

}  // namespace platform
