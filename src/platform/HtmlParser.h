#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/HtmlNode.h"

namespace platform {

// Builds the node tree of a page from its markup, as forgiving as a browser: a stray end tag is
// dropped, an element left open ends with its parent or the page, a new paragraph, list item or
// block ends an open paragraph, and a '<' that starts no tag reads as text. Comments,
// declarations and the content of scripts and styles are dropped. Elements nested deeper than
// MaxDepth add their content at the deepest level, so no page can exhaust the stack.
class HtmlParser {
 public:
  static constexpr std::size_t MaxDepth = 128;

  // A "#document" element holding the top nodes.
  static std::unique_ptr<HtmlNode> parse(std::string_view markup);
  // &amp; &lt; &gt; &quot; &apos; &nbsp; and a few more by name, &#NNN; and &#xHH; by number
  // (U+FFFD for a number that is no character); a reference it does not know stays as written.
  static std::string decodeEntities(std::string_view text);

 private:
  explicit HtmlParser(std::string_view markup);

  void run();
  void readMarkup();
  void readStartTag();
  void readEndTag();
  // Attributes up to the end of the tag; false when the page ends inside it.
  bool readAttributes(HtmlNode::Attributes& attributes, bool& selfClosing);
  void readAttribute(HtmlNode::Attributes& attributes);
  std::string readValue();
  std::string readName();
  // The text up to the end tag of `tag`, which is skipped too.
  std::string readRawText(const std::string& tag);
  void skipPast(std::string_view end);
  void skipSpaces();

  // The new element, which stays open unless it is void or closed by its own tag.
  HtmlNode* open(const std::string& tag, HtmlNode::Attributes attributes, bool selfClosing);
  void close(std::string_view tag);
  void closeImplied(std::string_view tag);
  // The index in the open elements of the innermost `tag`, looking no further out than a
  // boundary; -1 when there is none.
  int openIndex(std::string_view tag, std::initializer_list<std::string_view> boundaries) const;
  HtmlNode* current() const { return open_.back(); }

  std::string_view in_;
  std::size_t pos_ = 0;
  std::unique_ptr<HtmlNode> root_;
  std::vector<HtmlNode*> open_;
};

}  // namespace platform
