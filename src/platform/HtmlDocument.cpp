/*
 * Wraps the parser's node tree and looks up the body and title in it on each call.
 */
#include "platform/HtmlDocument.h"

#include "platform/HtmlParser.h"

namespace platform {

HtmlDocument HtmlDocument::parse(std::string_view markup) {
  return HtmlDocument(HtmlParser::parse(markup));
}

const HtmlNode& HtmlDocument::body() const {
  const HtmlNode* body = root_->find("body");
  return body ? *body : *root_;
}

std::string HtmlDocument::title() const {
  const HtmlNode* title = root_->find("title");
  if (!title) return {};
  std::string out;
  // White space is only noted, then written before the next letter, so " a  b " gives "a b".
  bool space = false;
  for (char c : title->textContent()) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
      space = !out.empty();
      continue;
    }
    if (space) out += ' ';
    space = false;
    out += c;
  }
  return out;
}

}  // namespace platform
