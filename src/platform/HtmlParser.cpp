/*
 * Walks the markup from left to right with pos_ and builds the tree through open_, the stack of
 * elements still open. run turns what lies before a '<' into text and hands the rest to
 * readMarkup, which picks a reader for the tag, comment or declaration there. A start tag goes
 * through open, which closes what the tag implies and then appends to the innermost open element;
 * an end tag goes through close, which cuts the stack. root_ owns the nodes and open_ merely
 * points at them, so cutting the stack frees nothing.
 */
#include "platform/HtmlParser.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/Utf8.h"

namespace platform {
namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;
// Eight digits fit 32 bits in both bases: at most 0xFFFFFFFF in hex and 99999999 in decimal.
constexpr std::size_t kMaxNumberDigits = 8;
constexpr std::size_t kMaxEntityName = 8;

struct NamedEntity {
  std::string_view name;
  std::uint32_t codePoint;
};

constexpr std::array<NamedEntity, 11> kNamedEntities{{{"amp", '&'},
                                                      {"lt", '<'},
                                                      {"gt", '>'},
                                                      {"quot", '"'},
                                                      {"apos", '\''},
                                                      {"nbsp", 0xA0},
                                                      {"copy", 0xA9},
                                                      {"laquo", 0xAB},
                                                      {"raquo", 0xBB},
                                                      {"ndash", 0x2013},
                                                      {"mdash", 0x2014}}};

bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Changes ASCII letters only, so the bytes of a multi-byte UTF-8 character pass through untouched.
char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isNameChar(char c) {
  return isLetter(c) || isDigit(c) || c == '-' || c == '_' || c == ':';
}

int digitValue(char c, bool hex) {
  if (isDigit(c)) return c - '0';
  if (hex && lower(c) >= 'a' && lower(c) <= 'f') return lower(c) - 'a' + 10;
  return -1;
}

bool isOneOf(std::string_view tag, std::initializer_list<std::string_view> tags) {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

bool isVoid(std::string_view tag) {
  return isOneOf(tag, {"br", "hr", "img", "meta", "link", "input", "area", "base", "col", "embed",
                       "source", "wbr", "param"});
}

bool isHeading(std::string_view tag) {
  return isOneOf(tag, {"h1", "h2", "h3", "h4", "h5", "h6"});
}

bool endsParagraph(std::string_view tag) {
  return isHeading(tag) || isOneOf(tag, {"p", "ul", "ol", "li", "hr", "div", "table", "blockquote",
                                         "pre", "dl", "section"});
}

// A numeric reference after "&#": the code point and the characters it takes, ';' included.
std::optional<std::pair<std::uint32_t, std::size_t>> numericReference(std::string_view rest) {
  // For "x41;" hex is true, the digits give 65, and 4 characters are taken.
  const bool hex = !rest.empty() && lower(rest[0]) == 'x';
  std::size_t i = hex ? 1 : 0;
  std::uint32_t value = 0;
  const std::size_t first = i;
  // Digits past the limit are still stepped over, so an overlong number is replaced as a whole and
  // leaves no digits behind as text.
  for (; i < rest.size() && digitValue(rest[i], hex) >= 0; ++i)
    if (i - first < kMaxNumberDigits) value = value * (hex ? 16 : 10) + digitValue(rest[i], hex);
  if (i == first) return std::nullopt;
  // Zero, numbers above the last code point and the surrogate range cannot be encoded as a
  // character.
  if (i - first > kMaxNumberDigits || value == 0 || value > 0x10FFFF ||
      (value >= 0xD800 && value <= 0xDFFF))
    value = kReplacement;
  if (i < rest.size() && rest[i] == ';') ++i;
  return std::make_pair(value, i);
}

// A named reference after "&": the code point and the characters it takes, ';' included.
std::optional<std::pair<std::uint32_t, std::size_t>> namedReference(std::string_view rest) {
  const std::size_t end = rest.find(';');
  // Unlike a number, a name needs its ';', and it must match in case: "&amp" and "&AMP;" both stay
  // as written.
  if (end == std::string_view::npos || end == 0 || end > kMaxEntityName) return std::nullopt;
  const std::string_view name = rest.substr(0, end);
  for (const NamedEntity& entity : kNamedEntities)
    if (entity.name == name) return std::make_pair(entity.codePoint, end + 1);
  return std::nullopt;
}

}  // namespace

HtmlParser::HtmlParser(std::string_view markup)
    : in_(markup), root_(HtmlNode::element("#document")) {
  // The root sits at index 0 and is never popped, so current() has an element to return even after
  // stray end tags.
  open_.push_back(root_.get());
}

std::unique_ptr<HtmlNode> HtmlParser::parse(std::string_view markup) {
  HtmlParser parser(markup);
  parser.run();
  // root_ is a member, not a local variable, so it has to be moved out explicitly.
  return std::move(parser.root_);
}

std::string HtmlParser::decodeEntities(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] != '&') {
      out += text[i++];
      continue;
    }
    const std::string_view rest = text.substr(i + 1);
    auto reference =
        !rest.empty() && rest[0] == '#' ? numericReference(rest.substr(1)) : namedReference(rest);
    if (!reference) {
      out += text[i++];
      continue;
    }
    Utf8::append(out, reference->first);
    // The '&' and a '#' were cut off before the lookup and are added back here: "&#65;" takes 1 +
    // 3 + 1 = 5 characters.
    i += 1 + reference->second + (rest[0] == '#' ? 1 : 0);
  }
  return out;
}

void HtmlParser::run() {
  while (pos_ < in_.size()) {
    const std::size_t next = std::min(in_.find('<', pos_), in_.size());
    current()->appendText(decodeEntities(in_.substr(pos_, next - pos_)));
    pos_ = next;
    if (pos_ < in_.size()) readMarkup();
  }
}

void HtmlParser::readMarkup() {
  const std::string_view rest = in_.substr(pos_);
  // Tested before the plain "<!", because a comment may hold a '>' that must not end it.
  if (rest.starts_with("<!--")) {
    pos_ += 4;
    skipPast("-->");
  } else if (rest.starts_with("<!") || rest.starts_with("<?")) {
    skipPast(">");
  } else if (rest.starts_with("</")) {
    readEndTag();
  } else if (rest.size() > 1 && isLetter(rest[1])) {
    readStartTag();
  } else {
    // Steps over the '<' as well; otherwise run would find the same one again and never finish.
    current()->appendText("<");
    ++pos_;
  }
}

void HtmlParser::readStartTag() {
  ++pos_;
  const std::string tag = readName();
  HtmlNode::Attributes attributes;
  bool selfClosing = false;
  // The page ended inside the tag, so no element is made of it.
  if (!readAttributes(attributes, selfClosing)) return;
  // The content of these four is not markup: a '<' in it must not start a tag. The element is
  // opened as if self-closing, which keeps it off the stack, since readRawText also takes its end
  // tag. Text read for script and style is thrown away.
  if (tag == "script" || tag == "style" || tag == "title" || tag == "textarea") {
    HtmlNode* element = open(tag, std::move(attributes), true);
    const std::string text = readRawText(tag);
    if (tag == "title" || tag == "textarea") element->appendText(decodeEntities(text));
    return;
  }
  open(tag, std::move(attributes), selfClosing);
}

void HtmlParser::readEndTag() {
  pos_ += 2;
  // An end tag without a name, such as "</>", is skipped up to its '>' and closes nothing.
  const bool named = pos_ < in_.size() && isLetter(in_[pos_]);
  const std::string tag = named ? readName() : std::string();
  skipPast(">");
  if (named) close(tag);
}

bool HtmlParser::readAttributes(HtmlNode::Attributes& attributes, bool& selfClosing) {
  while (true) {
    skipSpaces();
    if (pos_ >= in_.size()) return false;
    if (in_[pos_] == '>') {
      ++pos_;
      return true;
    }
    if (in_.substr(pos_).starts_with("/>")) {
      pos_ += 2;
      selfClosing = true;
      return true;
    }
    // A slash that does not end the tag merely separates attributes.
    if (in_[pos_] == '/') {
      ++pos_;
      continue;
    }
    readAttribute(attributes);
  }
}

void HtmlParser::readAttribute(HtmlNode::Attributes& attributes) {
  // The first character is taken whatever it is, even '=', so that the loop in readAttributes
  // moves on with each call.
  std::string name(1, lower(in_[pos_++]));
  while (pos_ < in_.size() && !isSpace(in_[pos_]) && in_[pos_] != '=' && in_[pos_] != '>' &&
         in_[pos_] != '/')
    name += lower(in_[pos_++]);
  skipSpaces();
  std::string value;
  if (pos_ < in_.size() && in_[pos_] == '=') {
    ++pos_;
    skipSpaces();
    value = readValue();
  }
  // The first of several equal names wins: "a=1 A=2" keeps a=1, as names are lowered before they
  // are compared.
  const bool known = std::any_of(attributes.begin(), attributes.end(),
                                 [&](const auto& attribute) { return attribute.first == name; });
  if (!known) attributes.emplace_back(std::move(name), std::move(value));
}

std::string HtmlParser::readValue() {
  if (pos_ >= in_.size()) return {};
  const char quote = in_[pos_];
  std::size_t end;
  if (quote == '"' || quote == '\'') {
    // pos_ moves past the opening quote before the search, so it marks the start of the value.
    // Without a closing quote the value runs to the end of the page.
    end = std::min(in_.find(quote, ++pos_), in_.size());
  } else {
    // A slash does not end an unquoted value, so href=a/b is read whole.
    end = pos_;
    while (end < in_.size() && !isSpace(in_[end]) && in_[end] != '>') ++end;
  }
  std::string value = decodeEntities(in_.substr(pos_, end - pos_));
  pos_ = std::min(end + (quote == '"' || quote == '\'' ? 1 : 0), in_.size());
  return value;
}

std::string HtmlParser::readName() {
  std::string name;
  while (pos_ < in_.size() && isNameChar(in_[pos_])) name += lower(in_[pos_++]);
  return name;
}

std::string HtmlParser::readRawText(const std::string& tag) {
  const std::string endTag = "</" + tag;
  std::size_t end = pos_;
  for (; end < in_.size(); ++end) {
    // What is left is too short to hold the end tag, so all of it is text. This also keeps the
    // comparison below at full length.
    if (in_.size() - end < endTag.size()) {
      end = in_.size();
      break;
    }
    const std::string_view candidate = in_.substr(end, endTag.size());
    // Only the page's side is lowered; the tag came from readName and is in lower case already.
    if (std::equal(candidate.begin(), candidate.end(), endTag.begin(),
                   [](char a, char b) { return lower(a) == b; }))
      break;
  }
  std::string text(in_.substr(pos_, end - pos_));
  pos_ = end;
  skipPast(">");
  return text;
}

void HtmlParser::skipPast(std::string_view end) {
  const std::size_t found = in_.find(end, pos_);
  // Without the end mark the rest of the page is skipped, which also ends the loop in run.
  pos_ = found == std::string_view::npos ? in_.size() : found + end.size();
}

void HtmlParser::skipSpaces() {
  while (pos_ < in_.size() && isSpace(in_[pos_])) ++pos_;
}

HtmlNode* HtmlParser::open(const std::string& tag, HtmlNode::Attributes attributes,
                           bool selfClosing) {
  // Must come before current() is read, since it may change which element is the parent.
  closeImplied(tag);
  HtmlNode* node = current()->appendChild(HtmlNode::element(tag, std::move(attributes)));
  // The root counts towards MaxDepth. An element met at the limit is still added, but not entered,
  // so what follows lands beside it.
  if (!isVoid(tag) && !selfClosing && open_.size() < MaxDepth) open_.push_back(node);
  return node;
}

void HtmlParser::close(std::string_view tag) {
  const int index = openIndex(tag, {});
  // Also closes what was left open inside: with #document, div, b open, "</div>" has index 1 and
  // leaves just the root.
  if (index > 0) open_.resize(index);
}

void HtmlParser::closeImplied(std::string_view tag) {
  if (endsParagraph(tag)) {
    // The boundaries keep a paragraph open when the new block is nested in, say, a list item or
    // table cell within it.
    const int paragraph =
        openIndex("p", {"li", "ul", "ol", "div", "table", "td", "th", "blockquote", "body"});
    if (paragraph > 0) open_.resize(paragraph);
  }
  if (tag == "li") {
    // Stopping at the nearest list keeps an outer item open: in ul, li, ul a new li finds the
    // inner ul first and nests.
    const int item = openIndex("li", {"ul", "ol"});
    if (item > 0) open_.resize(item);
  }
  // Only a heading that is itself the innermost open element gives way.
  if (isHeading(tag) && isHeading(current()->tag())) open_.pop_back();
}

int HtmlParser::openIndex(std::string_view tag,
                          std::initializer_list<std::string_view> boundaries) const {
  // Stops before the root, so a match is at least 1 and callers can test for an index above 0.
  for (int i = static_cast<int>(open_.size()) - 1; i > 0; --i) {
    if (open_[i]->tag() == tag) return i;
    if (isOneOf(open_[i]->tag(), boundaries)) return -1;
  }
  return -1;
}

}  // namespace platform
