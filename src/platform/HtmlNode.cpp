/*
 * Keeps a page as a tree in which a node owns its children, so dropping the root frees everything
 * below it. The factories make a node either an element or a text, and appendChild hands back a
 * plain pointer that stays good while the tree lives. Searching, collecting text and dumping walk
 * the tree by recursion, so their stack use grows with its depth.
 */
#include "platform/HtmlNode.h"

namespace platform {

// The two conditions are opposite, so tagOrText is moved from just once and the other string stays
// empty.
HtmlNode::HtmlNode(bool isText, std::string tagOrText, Attributes attributes)
    : isText_(isText),
      tag_(isText ? std::string() : std::move(tagOrText)),
      text_(isText ? std::move(tagOrText) : std::string()),
      attributes_(std::move(attributes)) {}

std::unique_ptr<HtmlNode> HtmlNode::element(std::string tag, Attributes attributes) {
  return std::unique_ptr<HtmlNode>(new HtmlNode(false, std::move(tag), std::move(attributes)));
}

std::unique_ptr<HtmlNode> HtmlNode::text(std::string text) {
  return std::unique_ptr<HtmlNode>(new HtmlNode(true, std::move(text), {}));
}

std::optional<std::string> HtmlNode::attribute(std::string_view name) const {
  for (const auto& [key, value] : attributes_)
    if (key == name) return value;
  return std::nullopt;
}

HtmlNode* HtmlNode::appendChild(std::unique_ptr<HtmlNode> child) {
  children_.push_back(std::move(child));
  return children_.back().get();
}

void HtmlNode::appendText(std::string_view text) {
  if (text.empty()) return;
  // Text "a ", then "<", then " b" ends up as one node "a < b", not three.
  if (!children_.empty() && children_.back()->isText_) {
    children_.back()->text_ += text;
    return;
  }
  appendChild(HtmlNode::text(std::string(text)));
}

std::string HtmlNode::textContent() const {
  if (isText_) return text_;
  std::string out;
  for (const auto& child : children_) out += child->textContent();
  return out;
}

const HtmlNode* HtmlNode::find(std::string_view tag) const {
  if (!isText_ && tag_ == tag) return this;
  for (const auto& child : children_)
    if (const HtmlNode* found = child->find(tag)) return found;
  return nullptr;
}

std::string HtmlNode::dump() const {
  // Appended piece by piece: g++ warns of overlapping copies (-Wrestrict) in "(" + tag_.
  std::string out;
  if (isText_) return out.append("\"").append(text_).append("\"");
  out.append("(").append(tag_);
  for (const auto& [key, value] : attributes_)
    out.append(" ").append(key).append("=").append(value);
  for (const auto& child : children_) out.append(" ").append(child->dump());
  return out.append(")");
}

}  // namespace platform
