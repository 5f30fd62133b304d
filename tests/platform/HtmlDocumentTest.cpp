/*
 * Checks how markup text becomes a tree of nodes. Most tests run a table of short pages through
 * tree(), which parses the page and prints its top nodes as one string, so tags, attributes and
 * text are compared together. The tables go from well-formed pages to malformed ones and entities;
 * the later tests look up the title and body, nest far beyond the depth limit and cut a page at
 * every byte. The tests share no state, as each one parses its own documents.
 */
#include "platform/HtmlDocument.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/HtmlParser.h"

using namespace platform;

namespace {

// The top nodes of a document, without the "#document" wrapper.
std::string tree(const std::string& markup) {
  // Kept in a local because root() returns a reference, and the loop below walks the nodes through
  // it.
  const HtmlDocument document = HtmlDocument::parse(markup);
  std::string out;
  for (const auto& child : document.root().children()) {
    // The space goes only between nodes: "<p>one<p>two" gives (p "one") (p "two"), with none at
    // either end.
    if (!out.empty()) out += ' ';
    out += child->dump();
  }
  return out;
}

// Counts the node itself, so a leaf is 1 deep and a root with one childless child is 2 deep.
int depthOf(const HtmlNode& node) {
  int deepest = 0;
  for (const auto& child : node.children()) deepest = std::max(deepest, depthOf(*child));
  return deepest + 1;
}

TEST(HtmlDocumentTest, SmallPagesBuildTheirTrees) {
  struct Case {
    const char* markup;
    const char* tree;
  };
  // Tag and attribute names come out in lower case while values keep theirs, so CLASS=Intro
  // becomes class=Intro. Of two attributes with one name the first wins, one without a value is
  // empty, and a '>' inside quotes does not end the tag.
  for (const Case& c : {
           Case{"<p>Hello <b>world</b></p>", R"((p "Hello " (b "world")))"},
           Case{"<P CLASS=Intro>T</P>", R"((p class=Intro "T"))"},
           Case{"<h1>Title</h1><p>text", R"((h1 "Title") (p "text"))"},
           Case{"<br/>x<hr>y", R"((br) "x" (hr) "y")"},
           Case{"<img src=a.png width='10' HEIGHT=\"5\" alt>",
                "(img src=a.png width=10 height=5 alt=)"},
           Case{"<a href='x.html' href='y.html'>go</a>", R"((a href=x.html "go"))"},
           Case{"<p title=\"a>b\">t</p>", R"((p title=a>b "t"))"},
           Case{"<ul><li>a<li>b</ul><ol><li>c</ol>", R"((ul (li "a") (li "b")) (ol (li "c")))"},
           Case{"<html><head><meta charset=\"utf-8\"><title>T</title></head><body>x</body></html>",
                R"((html (head (meta charset=utf-8) (title "T")) (body "x")))"},
       }) {
    // The markup is streamed into the message because every row fails on this same line.
    EXPECT_EQ(tree(c.markup), c.tree) << c.markup;
  }
}

TEST(HtmlDocumentTest, MalformedMarkupEndsAsABrowserWouldEndIt) {
  struct Case {
    const char* markup;
    const char* tree;
  };
  // An element left open still appears with the text it holds, but an unclosed comment or script
  // swallows the rest of the page. In "<b><i>x</b>y" the end tag of b also closes i, so y lands
  // beside b and not in it.
  for (const Case& c : {
           // A new paragraph, list or item ends the open paragraph or item.
           Case{"<p>one<p>two", R"((p "one") (p "two"))"},
           Case{"<p>a<ul><li>b</ul>", R"((p "a") (ul (li "b")))"},
           Case{"<ul><li><p>a<li>b</ul>", R"((ul (li (p "a")) (li "b")))"},
           Case{"<h1>a<h2>b", R"((h1 "a") (h2 "b"))"},
           // A stray end tag is dropped; the text around it stays one node.
           Case{"a</b>c", R"("ac")"},
           Case{"</>x", R"("x")"},
           // An end tag closes what is open inside its element.
           Case{"<b><i>x</b>y", R"((b (i "x")) "y")"},
           // A '<' that starts no tag is text.
           Case{"a < b", R"("a < b")"},
           Case{"1<2>3", R"("1<2>3")"},
           Case{"x<", R"("x<")"},
           // A tag cut off by the end of the page is dropped.
           Case{"<p>t<b", R"((p "t"))"},
           Case{"<p>t<a href=\"x", R"((p "t"))"},
           // Comments, declarations, scripts and styles show nothing.
           Case{"<!DOCTYPE html><!-- a <p> comment --><p>t</p>", R"((p "t"))"},
           Case{"<!-- never closed <p>t</p>", ""},
           Case{"<script>if (a<b) x();</script><style>p{}</style><p>t",
                R"((script) (style) (p "t"))"},
           Case{"<script>never closed", "(script)"},
       }) {
    EXPECT_EQ(tree(c.markup), c.tree) << c.markup;
  }
}

TEST(HtmlDocumentTest, EntitiesDecodeInTextAndAttributes) {
  struct Case {
    const char* text;
    const char* decoded;
  };
  // A numeric reference may lack its semicolon, a named one may not: "&#65 and" gives "A and",
  // while "&amp &#;" stays as it is. Zero, a surrogate half, a value above 0x10FFFF and one too
  // big for 32 bits each turn into U+FFFD. Decoded output is not read again, so "&&amp;;" gives
  // "&&;".
  for (const Case& c : {
           Case{"&amp;&lt;&gt;&quot;&#39;&apos;", "&<>\"''"},
           Case{"a&nbsp;b", "a\u00A0b"},
           Case{"&#65;&#x42;&#X43;&#x416;", "ABCЖ"},
           Case{"&#65 and &#x42", "A and B"},
           // Numbers that are no character.
           Case{"&#0;|&#xD800;|&#x110000;|&#99999999999;", "\uFFFD|\uFFFD|\uFFFD|\uFFFD"},
           // What is no reference stays as written.
           Case{"AT&T &unknown; &amp &#; &#x; &", "AT&T &unknown; &amp &#; &#x; &"},
           Case{"&&amp;;", "&&;"},
       }) {
    EXPECT_EQ(HtmlParser::decodeEntities(c.text), c.decoded) << c.text;
    // The same text goes through the whole parser too: a '<' that comes from "&lt;" must stay text
    // and not open a tag.
    EXPECT_EQ(HtmlDocument::parse(std::string("<p>") + c.text).root().textContent(), c.decoded)
        << c.text;
  }
  // The "&quot;" inside the quoted value becomes a quote without ending the value, and the dump
  // prints it unescaped.
  EXPECT_EQ(tree("<a href=\"a.html?x=1&amp;y=&quot;2&quot;\">&lt;go&gt;</a>"),
            R"((a href=a.html?x=1&y="2" "<go>"))");
}

TEST(HtmlDocumentTest, TitleAndBodyAreFoundWhereverThePagePutsThem) {
  const HtmlDocument page = HtmlDocument::parse(
      "<html><head><title>\n  Brevorn &amp;\n Humans  </title></head>"
      "<body style='color:#FFFFFF'><p>x</p></body></html>");
  // Runs of white space, line breaks included, shrink to one space, and both ends are trimmed.
  EXPECT_EQ(page.title(), "Brevorn & Humans");
  EXPECT_EQ(page.body().tag(), "body");
  EXPECT_EQ(page.body().attribute("style"), "color:#FFFFFF");
  EXPECT_EQ(page.body().textContent(), "x");

  // Inside a title "<b>" is plain text, so it shows up in the title as written. With no body
  // element, body() gives the root itself, which is why the addresses are compared.
  const HtmlDocument bare = HtmlDocument::parse("<p>only <title>a <b>t</title> text");
  EXPECT_EQ(bare.title(), "a <b>t");
  EXPECT_EQ(&bare.body(), &bare.root());
  EXPECT_EQ(HtmlDocument::parse("").title(), "");
}

TEST(HtmlDocumentTest, DeepNestingStopsAtTheDepthLimitAndKeepsTheText) {
  std::string markup;
  // None of these tags is ever closed, so the page asks for 1000 levels of b and then 2000 more of
  // ul and li. Text found beyond the limit must still be attached somewhere.
  for (int i = 0; i < 1000; ++i) markup += "<b>";
  markup += "deep";
  for (int i = 0; i < 1000; ++i) markup += "<ul><li>";
  markup += "deeper";
  const HtmlDocument page = HtmlDocument::parse(markup);
  // The extra level is for the root, which depthOf() counts as well.
  EXPECT_LE(depthOf(page.root()), static_cast<int>(HtmlParser::MaxDepth) + 1);
  EXPECT_EQ(page.root().textContent(), "deepdeeper");
}

TEST(HtmlDocumentTest, EveryCutOfAPageParses) {
  const std::string page =
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>A &amp; B</title>"
      "<style>p { color: red }</style></head><body style=\"background:#101010\">"
      "<h1>Head</h1><p>Text &#x41; <b>bold <i>it</i></b> <a href='x.html'>link</a><br>"
      "<img src=\"a.png\" width=\"20\" height=\"10\" alt=\"pic\"></p><!-- note -->"
      "<ul><li>one<li>two</ul><hr><p>&nbsp;end</p></body></html>";
  // Both ends are included, so the empty page and the whole one are parsed too. The cuts in
  // between fall inside tags, quoted values, entities and the comment.
  for (std::size_t cut = 0; cut <= page.size(); ++cut) {
    const HtmlDocument part = HtmlDocument::parse(page.substr(0, cut));
    // Decoding can only shrink the text: "&nbsp;" is six bytes of markup and two bytes of UTF-8.
    EXPECT_LE(part.root().textContent().size(), cut) << cut;
  }
  // The parsed page is a temporary that lives until the comparison is done, so the pointer from
  // find() is still valid here.
  EXPECT_EQ(HtmlDocument::parse(page).root().find("img")->attribute("alt"), "pic");
}

}  // namespace
