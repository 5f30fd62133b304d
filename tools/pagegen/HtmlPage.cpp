/*
 * Turns the lines of a simple markup into one HTML page and the set of pictures it names. Write
 * feeds a fresh Builder line by line; Add picks the kind of line from its first characters and
 * appends finished HTML to the body. The only state that spans lines is the title, the open list
 * and the pictures. Finish closes what is open and wraps the body, and it may run only once, since
 * it moves the pictures out. A malformed line throws with its file and line number.
 */
#include "HtmlPage.h"

#include <sstream>
#include <stdexcept>
#include <utility>

namespace {

std::string escapedText(const std::string& text, bool attribute) {
  std::string out;
  // Each input character is looked at once, so the ampersand of an entity just written is not
  // escaped again.
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '"' && attribute)
      out += "&quot;";
    else
      out += c;
  }
  return out;
}

// Bold and unbreakable spaces inside one paragraph, heading or list item.
std::string inlineHtml(const std::string& text, const std::string& where) {
  std::string out;
  bool bold = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Each pair of stars switches bold on or off: "a **b** c" gives "a <b>b</b> c". Every call
    // starts with bold off, so it cannot run on into the next line.
    if (text.compare(i, 2, "**") == 0) {
      out += bold ? "</b>" : "<b>";
      bold = !bold;
      ++i;
    } else if (text[i] == '~') {
      out += "&nbsp;";
    } else {
      out += escapedText(std::string(1, text[i]), false);
    }
  }
  if (bold) throw std::runtime_error(where + ": a ** is not closed");
  return out;
}

// The page title holds no tags: bold is dropped.
std::string plainText(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "**") == 0)
      ++i;
    else if (text[i] == '~')
      out += "&nbsp;";
    else
      out += escapedText(std::string(1, text[i]), false);
  }
  return out;
}

class Builder {
 public:
  explicit Builder(std::string fileName) : fileName_(std::move(fileName)) {}

  void Add(const PageSource::Line& line) {
    // Set before the checks, so that their messages point at this line.
    where_ = fileName_ + ":" + std::to_string(line.number);
    const std::string& text = line.text;
    // Blank lines may come before the heading, but nothing else.
    if (title_.empty() && !text.empty() && !text.starts_with("# "))
      throw std::runtime_error(where_ + ": a page starts with its \"# \" heading");
    if (text.empty()) return CloseList();
    if (text.starts_with("#")) return Heading(text);
    if (text.starts_with("! ")) return Picture(text.substr(2));
    if (text == "---") return Block("<hr>");
    if (text.starts_with("- ")) return Item("ul", text.substr(2));
    Block("<p>" + inlineHtml(text, where_) + "</p>");
  }

  HtmlPage::Result Finish() {
    CloseList();
    if (title_.empty()) throw std::runtime_error(fileName_ + ": a page without heading");
    std::string html = "<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + title_ +
                       "</title>\n</head>\n<body>\n" + body_ + "</body>\n</html>\n";
    return {std::move(html), std::move(pictures_)};
  }

 private:
  void Heading(const std::string& text) {
    // The index of the first other character equals the number of signs: "## Name" gives 2, and
    // the content starts at 3.
    const std::size_t level = text.find_first_not_of('#');
    if (level == std::string::npos || level > 3 || text[level] != ' ')
      throw std::runtime_error(where_ + ": a heading is #, ## or ### and a space");
    const std::string content = inlineHtml(text.substr(level + 1), where_);
    // Only the first heading sets the title. inlineHtml has already refused an unclosed bold, so
    // plainText need not check.
    if (title_.empty()) title_ = plainText(text.substr(level + 1));
    const std::string tag = "h" + std::to_string(level);
    Block("<" + tag + ">" + content + "</" + tag + ">");
  }

  void Picture(const std::string& text) {
    std::istringstream in(text);
    std::string source, alt;
    int width = 0, height = 0;
    in >> source >> width >> height;
    std::getline(in >> std::ws, alt);
    // A missing or unreadable number leaves 0 and is caught here, together with an empty alt text.
    if (!source.ends_with(".png") || width <= 0 || height <= 0 || alt.empty())
      throw std::runtime_error(where_ + ": a picture is \"! name.png WIDTH HEIGHT alt text\"");
    pictures_.insert(source);
    Block("<img src=\"" + escapedText(source, true) + "\" width=\"" + std::to_string(width) +
          "\" height=\"" + std::to_string(height) + "\" alt=\"" + escapedText(alt, true) + "\">");
  }

  void Item(const std::string& list, const std::string& text) {
    // Items that follow each other share one list; any block or blank line ends it.
    if (list_ != list) {
      CloseList();
      list_ = list;
      body_ += "<" + list_ + ">\n";
    }
    body_ += "<li>" + inlineHtml(text, where_) + "</li>\n";
  }

  void Block(const std::string& html) {
    // A list must be closed first, or the block would land inside it.
    CloseList();
    body_ += html + "\n";
  }

  void CloseList() {
    if (list_.empty()) return;
    body_ += "</" + list_ + ">\n";
    list_.clear();
  }

  std::string fileName_;
  std::string where_;
  std::string title_;
  std::string body_;
  std::string list_;
  std::set<std::string> pictures_;
};

}  // namespace

HtmlPage::Result HtmlPage::Write(const PageSource& page, const std::string& fileName) {
  Builder builder(fileName + " (" + page.name + ")");
  for (const PageSource::Line& line : page.lines) builder.Add(line);
  return builder.Finish();
}
