#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/HtmlDocument.h"
#include "platform/HtmlNode.h"
#include "platform/HtmlParser.h"

namespace {

std::size_t depthOf(const platform::HtmlNode& node) {
  std::size_t deepest = 0;
  for (const auto& child : node.children()) deepest = std::max(deepest, depthOf(*child));
  return deepest + 1;
}

}  // namespace

// Any bytes as a page. The tree stays within the parser's depth cap (the document, the cap,
// then text), and every walk of it ends.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view markup(reinterpret_cast<const char*>(data), size);
  const platform::HtmlDocument page = platform::HtmlDocument::parse(markup);
  FuzzCheck(depthOf(page.root()) <= platform::HtmlParser::MaxDepth + 2,
            "the tree keeps to the depth cap");
  page.title();
  page.body().textContent();
  page.root().dump();
  page.root().find("a");
  platform::HtmlParser::decodeEntities(markup);
  return 0;
}
