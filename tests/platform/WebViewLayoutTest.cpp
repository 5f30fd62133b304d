/*
 * Lays out small HTML snippets and checks the boxes that come out. Text is measured by a fixed
 * rule instead of a real font, so positions can be counted in letters. Each test parses its
 * markup, runs the layout at a chosen width and compares text, rectangles, links and colours,
 * either box by box or joined into lines. The last test only asks that extreme nesting and widths
 * stay within bounds.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/HtmlDocument.h"
#include "platform/HtmlLayout.h"
#include "platform/Utf8.h"

using namespace platform;

namespace {

using Box = HtmlLayout::Box;

constexpr double kLetter = 10;
constexpr double kMargin = HtmlLayout::Margin;

// Every letter 10 wide, every line 4 higher than its font size: layouts a test can count.
HtmlLayout::Measure fixedMeasure() {
  // Utf8::length counts letters, not bytes, so a Chinese letter of three bytes is also 10 wide.
  // The width ignores size and bold; only the line height depends on the font size.
  return {[](std::string_view text, int, bool) { return kLetter * Utf8::length(text); },
          [](int size, bool) { return size + 4.0; }};
}

// `letters` letters fit on one line between the margins.
double widthFor(int letters) {
  // Includes both margins, so a line of exactly this many letters still has to fit.
  return letters * kLetter + 2 * kMargin;
}

HtmlLayout::Page layOut(const std::string& markup, double width,
                        std::map<std::string, Point> imageSizes = {}) {
  return HtmlLayout(width, fixedMeasure(), std::move(imageSizes)).run(HtmlDocument::parse(markup));
}

// The text of each line, top to bottom; boxes on one line are joined with '|'.
std::vector<std::string> lines(const HtmlLayout::Page& page) {
  std::vector<std::string> out;
  // No box ends at -1, so the first text box always starts a new line and out is never empty when
  // back() is called.
  double lastBottom = -1;
  for (const Box& box : page.boxes) {
    if (box.kind != Box::Kind::Text) continue;
    // Boxes of one line share their bottom edge even when their heights differ, so the bottom
    // tells lines apart where the top would not.
    if (box.rect.bottom() != lastBottom) {
      out.emplace_back(box.text);
    } else {
      out.back() += "|" + box.text;
    }
    lastBottom = box.rect.bottom();
  }
  return out;
}

// The pointers lead into page.boxes, so the page must outlive them and its list must not change
// meanwhile.
std::vector<const Box*> boxesOf(const HtmlLayout::Page& page, Box::Kind kind) {
  std::vector<const Box*> out;
  for (const Box& box : page.boxes)
    if (box.kind == kind) out.push_back(&box);
  return out;
}

TEST(WebViewLayoutTest, TextWrapsToTheWidth) {
  struct Case {
    const char* markup;
    int letters;
    std::vector<std::string> lines;
  };
  for (const Case& c : {
           Case{"<p>aaa bbb ccc ddd</p>", 10, {"aaa bbb", "ccc ddd"}},
           Case{"<p>aaa bbb ccc ddd</p>", 11, {"aaa bbb ccc", "ddd"}},
           Case{"<p>  aaa \n\t bbb  </p>", 10, {"aaa bbb"}},
           // A word longer than a line breaks between letters.
           Case{"<p>abcdefghijklmno xy</p>", 10, {"abcdefghij", "klmno xy"}},
           // Chinese breaks between any two letters and needs no spaces.
           Case{"<p>中文中文中文中文中文中文</p>", 10, {"中文中文中文中文中文", "中文"}},
           Case{"<p>a&nbsp;b&nbsp;c&nbsp;d&nbsp;e&nbsp;f</p>",
                10,
                {"a\u00A0b\u00A0c\u00A0d\u00A0e\u00A0", "f"}},
           Case{"<p>a<br>b<br><br>c</p>", 10, {"a", "b", "c"}},
           Case{"<p>one</p><p>two</p>text outside<div>block</div>",
                20,
                {"one", "two", "text outside", "block"}},
           Case{"<p>a <b>bold</b>, <i>it</i> <span>x</span></p>", 20, {"a|bold|, it x"}},
           Case{"<head><title>T</title><style>p{}</style></head><body><script>x</script>y</body>",
                10,
                {"y"}},
       }) {
    // With 10 letters, "aaa bbb ccc" needs 11 and wraps; with 11 it just fits. No-break spaces
    // make one word of the row from a to f, so its 11 letters are split like any word that is too
    // long. The empty line made by a double break has no text box and does not show up here.
    EXPECT_EQ(lines(layOut(c.markup, widthFor(c.letters))), c.lines) << c.markup;
  }
}

TEST(WebViewLayoutTest, LinesStackByTheirHeightAndBlocksKeepGaps) {
  // Four letters fit: "Head" fills its line exactly and "aaa bbb" has to wrap.
  const HtmlLayout::Page page = layOut("<h1>Head</h1><p>aaa bbb</p><p>a<br><br>b</p>", widthFor(4));
  ASSERT_EQ(lines(page), (std::vector<std::string>{"Head", "aaa", "bbb", "a", "b"}));
  const Box& head = page.boxes[0];
  EXPECT_EQ(head.fontSize, HtmlLayout::HeadingSizes[0]);
  EXPECT_TRUE(head.bold);
  EXPECT_DOUBLE_EQ(head.rect.y, kMargin);
  EXPECT_DOUBLE_EQ(head.rect.height, HtmlLayout::HeadingSizes[0] + 4);
  // Height of one line of body text, used below as the height of the empty line.
  const double body = HtmlLayout::BodySize + 4;
  const Box& aaa = page.boxes[1];
  const Box& bbb = page.boxes[2];
  EXPECT_EQ(aaa.fontSize, HtmlLayout::BodySize);
  EXPECT_FALSE(aaa.bold);
  EXPECT_GT(aaa.rect.y, head.rect.bottom()) << "a gap after the heading";
  EXPECT_DOUBLE_EQ(bbb.rect.y, aaa.rect.bottom()) << "wrapped lines touch";
  EXPECT_DOUBLE_EQ(aaa.rect.x, kMargin);
  EXPECT_DOUBLE_EQ(bbb.rect.x, kMargin);
  const Box& a = page.boxes[3];
  const Box& b = page.boxes[4];
  EXPECT_GT(a.rect.y, bbb.rect.bottom()) << "a gap between paragraphs";
  EXPECT_DOUBLE_EQ(b.rect.y, a.rect.bottom() + body) << "two breaks leave one empty line";
  EXPECT_DOUBLE_EQ(page.height, b.rect.bottom() + kMargin);
  // Even an empty page keeps its top and bottom margins.
  EXPECT_DOUBLE_EQ(layOut("", 100).height, 2 * kMargin);
}

TEST(WebViewLayoutTest, StyleRunsSitSideBySideWithOneSpaceBetween) {
  const HtmlLayout::Page page = layOut("<p>a <b>bb</b> c <a href='x.html'>go on</a></p>", 400);
  ASSERT_EQ(page.boxes.size(), 4u);
  const struct {
    const char* text;
    // Counted in letters of 10: "a" and a space put "bb" at 20, its two letters and a space put
    // "c" at 50, and one more letter and space put the link at 70.
    double x;
    bool bold;
    const char* href;
  } expected[] = {{"a", kMargin, false, ""},
                  {"bb", kMargin + 20, true, ""},
                  {"c", kMargin + 50, false, ""},
                  {"go on", kMargin + 70, false, "x.html"}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(page.boxes[i].text, expected[i].text);
    EXPECT_DOUBLE_EQ(page.boxes[i].rect.x, expected[i].x) << expected[i].text;
    EXPECT_EQ(page.boxes[i].bold, expected[i].bold) << expected[i].text;
    EXPECT_EQ(page.boxes[i].href, expected[i].href) << expected[i].text;
  }
  EXPECT_EQ(page.boxes[0].color, HtmlLayout::DefaultTextColor);
  EXPECT_EQ(page.boxes[3].color, HtmlLayout::LinkColor);
}

TEST(WebViewLayoutTest, ListItemsStandBehindTheirBulletOrNumber) {
  // The items are mostly left unclosed, so a new item or the end of the list has to close the one
  // before it.
  const HtmlLayout::Page page =
      layOut("<ul><li>one<li>two<ul><li>deep</ul></ul><ol><li>first<li>second</ol>", 400);
  EXPECT_EQ(lines(page), (std::vector<std::string>{"\u2022|one", "\u2022|two", "\u2022|deep",
                                                   "1.|first", "2.|second"}));
  const double indent = kMargin + HtmlLayout::ListIndent;
  // Each mark is a box of its own in front of its text, so the texts have the odd indexes: 1 is
  // "one", 5 is "deep", 7 is "first".
  const Box* one = &page.boxes[1];
  EXPECT_DOUBLE_EQ(one->rect.x, indent);
  // The mark stands left of the indent, so it does not push the text to the right.
  EXPECT_LT(page.boxes[0].rect.right(), indent);
  EXPECT_DOUBLE_EQ(page.boxes[5].rect.x, indent + HtmlLayout::ListIndent) << "nested deeper";
  EXPECT_DOUBLE_EQ(page.boxes[7].rect.x, indent) << "back out";
}

TEST(WebViewLayoutTest, PicturesTakeTheirSizeScaledDownToTheWidth) {
  struct Case {
    const char* tag;
    // The pictures' own sizes by their src, as far as they are known; an empty map stands for a
    // picture that has not been loaded.
    std::map<std::string, Point> own;
    Rectangle rect;
  };
  const double room = 200;
  // A single given side sets the other by the picture's own shape: width 60 for a 30x10 picture
  // gives height 20. Whatever is wider than the room shrinks in proportion, so 400x100 becomes
  // 200x50. Percentages, "inf" and negative numbers do not count as sizes.
  for (const Case& c : {
           Case{"<img src=a.png width=50 height=20>", {}, {kMargin, kMargin, 50, 20}},
           Case{"<img src=a.png width=400 height=100>", {}, {kMargin, kMargin, 200, 50}},
           Case{"<img src=a.png width=\"60px\" height=\"30px\">", {}, {kMargin, kMargin, 60, 30}},
           Case{"<img src=a.png>", {{"a.png", {30, 10}}}, {kMargin, kMargin, 30, 10}},
           Case{"<img src=a.png width=60>", {{"a.png", {30, 10}}}, {kMargin, kMargin, 60, 20}},
           Case{"<img src=a.png height=5>", {{"a.png", {30, 10}}}, {kMargin, kMargin, 15, 5}},
           Case{"<img src=a.png>", {{"a.png", {800, 100}}}, {kMargin, kMargin, 200, 25}},
           // Not known yet: nothing until the picture tells its size.
           Case{"<img src=a.png width=50%>", {}, {kMargin, kMargin, 0, 0}},
           Case{"<img src=a.png width=inf height=-3>", {}, {kMargin, kMargin, 0, 0}},
       }) {
    const HtmlLayout::Page page = layOut(c.tag, room + 2 * kMargin, c.own);
    const std::vector<const Box*> images = boxesOf(page, Box::Kind::Image);
    ASSERT_EQ(images.size(), 1u) << c.tag;
    EXPECT_EQ(images[0]->rect, c.rect) << c.tag;
    EXPECT_EQ(images[0]->src, "a.png");
  }
  // Without a src there is nothing to show, so no box is made at all.
  EXPECT_TRUE(layOut("<img alt=nothing>", 100).boxes.empty());
}

TEST(WebViewLayoutTest, APictureInALineRaisesItAndTextSitsOnTheBottom) {
  const HtmlLayout::Page page =
      layOut("<p>ab <a href=p.html><img src=p.png width=30 height=80></a> cd ef</p>", widthFor(10));
  ASSERT_EQ(page.boxes.size(), 4u);
  const Box& ab = page.boxes[0];
  const Box& picture = page.boxes[1];
  const Box& cd = page.boxes[2];
  EXPECT_EQ(picture.href, "p.html");
  // "ab" takes 20 and the space 10. The picture then ends at 60 and "cd" runs from 70 to 90, so
  // "ef" would end at 120, past the 100 that fit.
  EXPECT_DOUBLE_EQ(picture.rect.x, kMargin + 30);
  EXPECT_DOUBLE_EQ(cd.rect.x, picture.rect.right() + kLetter);
  EXPECT_DOUBLE_EQ(ab.rect.bottom(), picture.rect.bottom());
  EXPECT_DOUBLE_EQ(cd.rect.bottom(), picture.rect.bottom());
  // The picture is the tallest thing in the line, so it starts at the margin and the text is
  // pushed down to its bottom edge.
  EXPECT_DOUBLE_EQ(picture.rect.y, kMargin);
  EXPECT_EQ(page.boxes[3].text, "ef") << "wrapped after the picture";
  EXPECT_DOUBLE_EQ(page.boxes[3].rect.y, picture.rect.bottom());
}

TEST(WebViewLayoutTest, RulesSpanTheWidthAndBodyStyleColoursThePage) {
  const HtmlLayout::Page page =
      layOut("<body style='background:#102030; color : #abc'><p>x</p><hr><p>y</p></body>", 300);
  const std::vector<const Box*> rules = boxesOf(page, Box::Kind::Rule);
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_DOUBLE_EQ(rules[0]->rect.x, kMargin);
  EXPECT_DOUBLE_EQ(rules[0]->rect.width, 300 - 2 * kMargin);
  EXPECT_DOUBLE_EQ(rules[0]->rect.height, HtmlLayout::RuleHeight);
  EXPECT_GT(rules[0]->rect.y, page.boxes[0].rect.bottom());
  EXPECT_LT(rules[0]->rect.bottom(), page.boxes.back().rect.y);
  EXPECT_EQ(page.background, 0x102030u);
  // Spaces around the colon are allowed, and each digit of the short form is doubled: #abc becomes
  // AABBCC.
  EXPECT_EQ(page.textColor, 0xAABBCCu);
  EXPECT_EQ(page.boxes[0].color, 0xAABBCCu);

  struct Case {
    const char* style;
    std::optional<std::uint32_t> background;
    std::uint32_t color;
  };
  // Only # with three or six hex digits is taken. Names, five digits and a plus sign leave the
  // default, and each property is judged on its own, so junk after a good colour does no harm.
  for (const Case& c :
       {Case{"", std::nullopt, HtmlLayout::DefaultTextColor},
        Case{"background-color:#FFFFFF", 0xFFFFFFu, HtmlLayout::DefaultTextColor},
        Case{"background:red;color:#12345", std::nullopt, HtmlLayout::DefaultTextColor},
        Case{"color:#+12345", std::nullopt, HtmlLayout::DefaultTextColor},
        Case{"color:#00ff00;;junk", std::nullopt, 0x00FF00u}}) {
    const HtmlLayout::Page styled =
        layOut(std::string("<body style='") + c.style + "'>x</body>", 100);
    EXPECT_EQ(styled.background, c.background) << c.style;
    EXPECT_EQ(styled.textColor, c.color) << c.style;
  }
}

TEST(WebViewLayoutTest, DeepNestingAndTinyWidthsStayInsideThePage) {
  std::string markup;
  // The lists are never closed, so each one sits inside the last and the picture lands in the
  // innermost. The indent of 200 levels has to be capped to stay on the page.
  for (int i = 0; i < 200; ++i) markup += "<ul><li>item";
  for (double width : {400.0, 20.0, 0.0}) {
    const HtmlLayout::Page page = layOut(markup + "<img src=a.png width=90 height=9>", width);
    ASSERT_FALSE(page.boxes.empty()) << width;
    for (const Box& box : page.boxes) {
      EXPECT_GE(box.rect.x, 0) << width;
      // On a page narrower than the margin a box may still start at the margin, so the limit is
      // the larger of the two.
      EXPECT_LE(box.rect.x, std::max(width, kMargin)) << width;
    }
  }
}

}  // namespace
