#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Geometry.h"
#include "platform/HtmlDocument.h"

namespace platform {

// Lays a page out to a width as the page view shows it: headings larger and bold, paragraphs
// wrapped at spaces (and between Chinese letters), list items behind a bullet or their number,
// pictures at their width and height, scaled down to fit, and rules across. White space
// collapses as in a browser; a word longer than a line breaks between letters. The result is a
// list of boxes, top to bottom, in the units of the width.
class HtmlLayout {
 public:
  struct Measure {
    std::function<double(std::string_view text, int size, bool bold)> textWidth;
    std::function<double(int size, bool bold)> lineHeight;
    // As the text fields draw it.
    static Measure fonts();
  };
  struct Box {
    enum class Kind { Text, Image, Rule };
    Kind kind = Kind::Text;
    Rectangle rect{};
    // Text: the words; a list item's bullet or number is a box of its own.
    std::string text{};
    int fontSize = 0;
    bool bold = false;
    std::uint32_t color = 0;
    // The address of the link the box belongs to, as written; empty outside links.
    std::string href{};
    // Image: the picture's address, as written.
    std::string src{};
  };
  struct Page {
    std::vector<Box> boxes{};
    // The content's height, margins included.
    double height = 0;
    // From the body's style; none leaves the view transparent.
    std::optional<std::uint32_t> background{};
    std::uint32_t textColor = 0;
  };

  static constexpr std::uint32_t DefaultTextColor = 0xF0E6D2;
  static constexpr std::uint32_t LinkColor = 0x9CCBFF;
  static constexpr int BodySize = 26;
  static constexpr std::array<int, 3> HeadingSizes{44, 36, 30};
  static constexpr double Margin = 8;
  static constexpr double ListIndent = 44;
  static constexpr double RuleHeight = 2;

  // `imageSizes`: the own sizes of pictures by their address, for tags that give no size.
  HtmlLayout(double width, Measure measure, std::map<std::string, Point> imageSizes = {});

  Page run(const HtmlDocument& document);

 private:
  struct Style {
    int size;
    bool bold;
    std::uint32_t color;
    std::string href{};
  };
  struct List {
    bool ordered;
    int count = 0;
  };

  void walk(const HtmlNode& node);
  void walkElement(const HtmlNode& element);
  void inlineElement(const HtmlNode& element);
  void walkChildren(const HtmlNode& node);
  void block(const HtmlNode& element, double gap);
  void heading(const HtmlNode& element, int size);
  void styled(const HtmlNode& element, Style style);
  void list(const HtmlNode& element, bool ordered);
  void item(const HtmlNode& element);
  void bullet();
  void text(std::string_view text);
  void token(std::string_view token);
  void word(const std::string& word);
  void wordOnNewLine(const std::string& word);
  void addText(const std::string& piece);
  void image(const HtmlNode& element);
  Point imageSize(const HtmlNode& element) const;
  void rule();
  void lineBreak();
  void gap(double size);
  void openLine();
  void endLine();
  void readBodyStyle(const HtmlNode& body);

  // The text box the next words of the current style join, or null.
  Box* joinable();
  double widthOf(std::string_view text) const;
  double left() const;
  double right() const { return width_ - Margin; }
  const Style& style() const { return styles_.back(); }

  double width_;
  Measure measure_;
  std::map<std::string, Point> imageSizes_;
  Page page_;
  std::vector<Style> styles_;
  std::vector<List> lists_;
  std::vector<Box> line_;
  double indent_ = Margin;
  double x_ = Margin;
  double y_ = Margin;
  double lineTop_ = Margin;
  double pendingGap_ = 0;
  bool pendingSpace_ = false;
  bool lineOpen_ = false;
  bool lineHasContent_ = false;
  bool placedAny_ = false;
};

}  // namespace platform
