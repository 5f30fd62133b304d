/*
 * Turns a node tree into positioned boxes in a single walk. Elements change the style stack,
 * indent and gaps, while text passes through `text`, `token` and `word` to `addText`, which fills
 * the open line. `openLine` fixes a line's top and spends the pending gap; `endLine` sets the
 * boxes' y once the height is known and moves them to the page. All steps share the cursor and
 * line state in the members, and `run` resets only the page and styles, so an object serves for
 * one run.
 */
#include "platform/HtmlLayout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "platform/FontMetrics.h"
#include "platform/Utf8.h"

namespace platform {
namespace {

constexpr double kParagraphGap = HtmlLayout::BodySize * 0.6;
constexpr double kItemGap = 4;
// Between the right edge of a bullet or number and the item's text.
constexpr double kBulletGap = 10;
constexpr const char* kBullet = "\u2022";

bool isSpace(char c) {
  // A no-break space is not in this set, so it neither collapses nor lets a line break.
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Chinese, Japanese and Korean text may break between any two letters.
bool breaksAnywhere(std::uint32_t cp) {
  return cp >= 0x2E80;
}

bool isOneOf(std::string_view tag, std::initializer_list<std::string_view> tags) {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

std::string trimmed(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// "#RRGGBB" or "#RGB".
std::optional<std::uint32_t> parseColor(std::string_view value) {
  const std::string text = trimmed(value);
  if ((text.size() != 7 && text.size() != 4) || text[0] != '#') return std::nullopt;
  const bool hex = std::all_of(text.begin() + 1, text.end(),
                               [](unsigned char c) { return std::isxdigit(c) != 0; });
  if (!hex) return std::nullopt;
  // Cannot throw: the checks above leave three or six hex digits.
  const std::uint32_t rgb = static_cast<std::uint32_t>(std::stoul(text.substr(1), nullptr, 16));
  if (text.size() == 7) return rgb;
  // Each short digit is doubled, as 17 * 0xF is 0xFF: "#F80" becomes 0xFF8800.
  const std::uint32_t r = (rgb >> 8) & 15, g = (rgb >> 4) & 15, b = rgb & 15;
  return (r * 17) << 16 | (g * 17) << 8 | b * 17;
}

// A size in pixels as a tag writes it ("120" or "120px"); none for anything else.
std::optional<double> parseSize(const std::optional<std::string>& value) {
  if (!value) return std::nullopt;
  const std::string text = trimmed(*value);
  char* end = nullptr;
  const double size = std::strtod(text.c_str(), &end);
  // Something must be read and only "px" may follow, so "50%" gives none.
  if (end == text.c_str() || (std::string_view(end) != "" && std::string_view(end) != "px"))
    return std::nullopt;
  // `strtod` also accepts "inf" and "nan", which would spoil every later position.
  return std::isfinite(size) && size >= 0 ? std::optional<double>(size) : std::nullopt;
}

}  // namespace

HtmlLayout::Measure HtmlLayout::Measure::fonts() {
  return {FontMetrics::textWidth, FontMetrics::lineHeight};
}

HtmlLayout::HtmlLayout(double width, Measure measure, std::map<std::string, Point> imageSizes)
    : width_(width), measure_(std::move(measure)), imageSizes_(std::move(imageSizes)) {}

HtmlLayout::Page HtmlLayout::run(const HtmlDocument& document) {
  page_ = Page{.textColor = DefaultTextColor};
  // Must come before the base style is made, which takes its text colour from here.
  readBodyStyle(document.body());
  styles_ = {Style{BodySize, false, page_.textColor, ""}};
  walk(document.body());
  // The last line is still open; without this its boxes would not reach the page.
  endLine();
  page_.height = y_ + Margin;
  return std::move(page_);
}

void HtmlLayout::readBodyStyle(const HtmlNode& body) {
  const std::string style = body.attribute("style").value_or("");
  std::string_view rest = style;
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find(';'), rest.size());
    const std::string_view declaration = rest.substr(0, end);
    // The last declaration may lack its semicolon, and removing more than is left is undefined.
    rest.remove_prefix(std::min(end + 1, rest.size()));
    const std::size_t colon = declaration.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string property = trimmed(declaration.substr(0, colon));
    const std::optional<std::uint32_t> color = parseColor(declaration.substr(colon + 1));
    // A value that is not a hex colour leaves the earlier one standing; among valid ones the last
    // wins.
    if (!color) continue;
    if (property == "background" || property == "background-color") page_.background = color;
    if (property == "color") page_.textColor = *color;
  }
}

void HtmlLayout::walk(const HtmlNode& node) {
  if (node.isText()) {
    text(node.text());
    return;
  }
  walkElement(node);
}

void HtmlLayout::walkElement(const HtmlNode& element) {
  const std::string& tag = element.tag();
  if (isOneOf(tag, {"head", "title", "script", "style"})) return;
  if (tag == "br") return lineBreak();
  if (tag == "hr") return rule();
  if (tag == "img") return image(element);
  if (tag == "ul" || tag == "ol") return list(element, tag == "ol");
  if (tag == "li") return item(element);
  if (isOneOf(tag, {"p", "h4", "h5", "h6"})) return block(element, kParagraphGap);
  if (isOneOf(tag,
              {"div", "table", "tr", "blockquote", "center", "section", "pre", "dl", "dt", "dd"}))
    return block(element, 0);
  // Only h1 to h3 get here, giving indexes 0 to 2; smaller headings were laid out as paragraphs
  // above.
  if (tag.size() == 2 && tag[0] == 'h' && tag[1] >= '1' && tag[1] <= '3')
    return heading(element, HeadingSizes[tag[1] - '1']);
  inlineElement(element);
}

void HtmlLayout::inlineElement(const HtmlNode& element) {
  // Starts from a copy of the current style, so nested tags add up: a link inside bold text stays
  // bold.
  Style changed = style();
  const std::optional<std::string> href = element.attribute("href");
  if (element.tag() == "b" || element.tag() == "strong") {
    changed.bold = true;
  } else if (element.tag() == "a" && href) {
    changed.href = *href;
    changed.color = LinkColor;
  } else {
    // Italics draw plain; unknown tags show their content as it stands.
    return walkChildren(element);
  }
  styled(element, std::move(changed));
}

void HtmlLayout::walkChildren(const HtmlNode& node) {
  for (const auto& child : node.children()) walk(*child);
}

void HtmlLayout::block(const HtmlNode& element, double size) {
  // Even a size of 0 ends the open line, so the block starts on a line of its own.
  gap(size);
  walkChildren(element);
  gap(size);
}

void HtmlLayout::heading(const HtmlNode& element, int size) {
  Style changed = style();
  changed.size = size;
  changed.bold = true;
  gap(size * 0.5);
  styled(element, std::move(changed));
  gap(size * 0.5);
}

void HtmlLayout::styled(const HtmlNode& element, Style style) {
  // Text is measured and drawn in the top style, so the push and pop must enclose exactly the
  // children. The base style from `run` stays below them.
  styles_.push_back(std::move(style));
  walkChildren(element);
  styles_.pop_back();
}

void HtmlLayout::list(const HtmlNode& element, bool ordered) {
  // Tested before the push here and after the pop below, so an outermost list gets the paragraph
  // gap on both sides and a nested one the smaller gap.
  gap(lists_.empty() ? kParagraphGap : kItemGap);
  indent_ += ListIndent;
  lists_.push_back({ordered});
  walkChildren(element);
  lists_.pop_back();
  indent_ -= ListIndent;
  gap(lists_.empty() ? kParagraphGap : kItemGap);
}

void HtmlLayout::item(const HtmlNode& element) {
  // An item outside a list stands as a list of its own.
  const bool loose = lists_.empty();
  if (loose) {
    indent_ += ListIndent;
    lists_.push_back({false});
  }
  gap(kItemGap);
  bullet();
  walkChildren(element);
  gap(kItemGap);
  if (loose) {
    lists_.pop_back();
    indent_ -= ListIndent;
  }
}

void HtmlLayout::bullet() {
  List& list = lists_.back();
  ++list.count;
  const std::string mark = list.ordered ? std::to_string(list.count) + "." : kBullet;
  openLine();
  const double width = widthOf(mark);
  // The mark ends `kBulletGap` before the text: with the text at 52 and a mark 12 wide, it starts
  // at 30. `lineHasContent_` stays false, so the first word starts at the indent, without a space
  // and in a box of its own.
  line_.push_back({.kind = Box::Kind::Text,
                   .rect = {std::max(0.0, left() - kBulletGap - width), 0, width,
                            measure_.lineHeight(style().size, style().bold)},
                   .text = mark,
                   .fontSize = style().size,
                   .bold = style().bold,
                   .color = page_.textColor});
}

void HtmlLayout::text(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    if (isSpace(text[i])) {
      // Only noted, so a run of white space counts once, and a space before a tag still parts the
      // words on either side of it.
      pendingSpace_ = true;
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && !isSpace(text[end])) ++end;
    token(text.substr(i, end - i));
    i = end;
  }
}

void HtmlLayout::token(std::string_view token) {
  std::string part;
  for (std::uint32_t cp : Utf8::decode(token)) {
    if (!breaksAnywhere(cp)) {
      Utf8::append(part, cp);
      continue;
    }
    // Letters that break anywhere go out as words of their own: "ab" followed by two Chinese
    // letters makes three words, and no space comes between them.
    if (!part.empty()) word(part);
    part.clear();
    std::string letter;
    Utf8::append(letter, cp);
    word(letter);
  }
  if (!part.empty()) word(part);
}

void HtmlLayout::word(const std::string& word) {
  const bool spaced = pendingSpace_ && lineHasContent_;
  pendingSpace_ = false;
  const Box* last = joinable();
  // In the same style the space becomes part of the box's text; after a style change it only moves
  // the start, so a link's box does not include it.
  const std::string piece = spaced && last ? " " + word : word;
  const double start = spaced && !last ? x_ + widthOf(" ") : x_;
  // The joined text is measured whole, since kerning can make its width differ from the sum of its
  // parts.
  const double end = last ? last->rect.x + widthOf(last->text + piece) : start + widthOf(piece);
  // Ending the line empties `line_`, so `last` must not be used after this. The word then goes to
  // the new line without its space.
  if (lineHasContent_ && end > right()) endLine();
  if (!lineHasContent_) return wordOnNewLine(word);
  x_ = start;
  addText(piece);
}

void HtmlLayout::wordOnNewLine(const std::string& word) {
  openLine();
  if (x_ + widthOf(word) <= right()) return addText(word);
  // Too long for any line: as many letters per line as fit, at least one.
  std::string chunk;
  for (std::uint32_t cp : Utf8::decode(word)) {
    std::string longer = chunk;
    Utf8::append(longer, cp);
    // Breaks before the letter that would pass the edge. A chunk holds at least one letter, so the
    // loop moves on even when a single letter is wider than the line.
    if (!chunk.empty() && x_ + widthOf(longer) > right()) {
      addText(chunk);
      endLine();
      openLine();
      longer.clear();
      Utf8::append(longer, cp);
    }
    chunk = std::move(longer);
  }
  // The rest stays on the open line, where the next words can follow it.
  addText(chunk);
}

void HtmlLayout::addText(const std::string& piece) {
  if (Box* last = joinable()) {
    last->text += piece;
    last->rect.width = widthOf(last->text);
  } else {
    line_.push_back(
        {.kind = Box::Kind::Text,
         .rect = {x_, 0, widthOf(piece), measure_.lineHeight(style().size, style().bold)},
         .text = piece,
         .fontSize = style().size,
         .bold = style().bold,
         .color = style().color,
         .href = style().href});
  }
  // Taken from the box itself, so the exact comparison in `joinable` holds.
  x_ = line_.back().rect.right();
  lineHasContent_ = true;
}

HtmlLayout::Box* HtmlLayout::joinable() {
  if (!lineHasContent_ || line_.empty()) return nullptr;
  Box& last = line_.back();
  // Everything that affects drawing must match, the link address included, so each box belongs to
  // one link at most.
  const bool same = last.kind == Box::Kind::Text && last.fontSize == style().size &&
                    last.bold == style().bold && last.color == style().color &&
                    last.href == style().href && last.rect.right() == x_;
  return same ? &last : nullptr;
}

void HtmlLayout::image(const HtmlNode& element) {
  const std::string src = element.attribute("src").value_or("");
  if (src.empty()) return;
  Point size = imageSize(element);
  // At least 1, so the scale below stays positive in a very narrow view.
  const double room = std::max(1.0, right() - left());
  if (size.x > room) {
    // The height goes first, as it needs the old width: 400 by 200 in a room of 300 becomes 300 by
    // 150.
    size.y *= room / size.x;
    size.x = room;
  }
  const bool spaced = pendingSpace_ && lineHasContent_;
  pendingSpace_ = false;
  double start = spaced ? x_ + widthOf(" ") : x_;
  if (lineHasContent_ && start + size.x > right()) endLine();
  openLine();
  // On a fresh line the start worked out above is out of date.
  if (!lineHasContent_) start = x_;
  line_.push_back({.kind = Box::Kind::Image,
                   .rect = {start, 0, size.x, size.y},
                   .href = style().href,
                   .src = src});
  x_ = start + size.x;
  lineHasContent_ = true;
}

Point HtmlLayout::imageSize(const HtmlNode& element) const {
  std::optional<double> width = parseSize(element.attribute("width"));
  std::optional<double> height = parseSize(element.attribute("height"));
  const auto own = imageSizes_.find(element.attribute("src").value_or(""));
  // Without a usable own size there is no ratio to work from, so a side the tag leaves out is 0.
  if (own == imageSizes_.end() || own->second.x <= 0 || own->second.y <= 0)
    return {width.value_or(0), height.value_or(0)};
  const Point natural = own->second;
  if (!width && !height) return natural;
  // One given side sets the other by the picture's ratio: a height of 50 for a 200 by 100 picture
  // gives a width of 100.
  if (!width) width = *height * natural.x / natural.y;
  if (!height) height = *width * natural.y / natural.x;
  return {*width, *height};
}

void HtmlLayout::rule() {
  gap(kParagraphGap / 2);
  openLine();
  line_.push_back({.kind = Box::Kind::Rule,
                   .rect = {left(), 0, std::max(0.0, right() - left()), RuleHeight},
                   .color = page_.textColor});
  endLine();
  gap(kParagraphGap / 2);
}

void HtmlLayout::lineBreak() {
  const bool empty = !lineOpen_;
  openLine();
  // A break with no line open makes a blank line. The empty box only lends it height, and
  // `endLine` keeps it off the page.
  if (empty) line_.push_back({.rect = {x_, 0, 0, measure_.lineHeight(style().size, style().bold)}});
  endLine();
}

void HtmlLayout::gap(double size) {
  endLine();
  // Neighbouring gaps do not add up; the larger wins. After a heading of size 44 its 22 outweighs
  // a paragraph's 15.6.
  pendingGap_ = std::max(pendingGap_, size);
}

void HtmlLayout::openLine() {
  if (lineOpen_) return;
  // A gap before the first line is dropped, so the page starts at the margin.
  if (placedAny_) y_ += pendingGap_;
  pendingGap_ = 0;
  placedAny_ = true;
  lineTop_ = y_;
  x_ = left();
  lineOpen_ = true;
}

void HtmlLayout::endLine() {
  if (!lineOpen_) return;
  double height = 0;
  for (const Box& box : line_) height = std::max(height, box.rect.height);
  for (Box& box : line_) {
    box.rect.y = lineTop_ + height - box.rect.height;
    if (box.kind != Box::Kind::Text || !box.text.empty()) page_.boxes.push_back(std::move(box));
  }
  y_ = lineTop_ + height;
  line_.clear();
  lineOpen_ = false;
  lineHasContent_ = false;
  // A space at the end of a line must not lead the next one.
  pendingSpace_ = false;
  x_ = left();
}

double HtmlLayout::widthOf(std::string_view text) const {
  // Uses the current style, which suits an existing box only once `joinable` has matched it.
  return measure_.textWidth(text, style().size, style().bold);
}

double HtmlLayout::left() const {
  // Deep lists stop indenting at half the width: at 400, a fifth level would start at 228 but
  // stays at 200.
  return std::min(indent_, width_ / 2);
}

}  // namespace platform
