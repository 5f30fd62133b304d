/*
 * Checks XmlText::escapeAttribute against fixed results and by reading its output back through
 * pugixml.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>

#include "platform/XmlText.h"

using platform::XmlText;

TEST(XmlTextTest, EscapesEveryCharacterThatCouldEndAnAttribute) {
  EXPECT_EQ(XmlText::escapeAttribute("it's <a> & \"b\""),
            "it&apos;s &lt;a&gt; &amp; &quot;b&quot;");
  EXPECT_EQ(XmlText::escapeAttribute("plain \xc3\xbc"), "plain \xc3\xbc");
  // An XML parser turns a raw tab or line break in an attribute into a space, so these are written
  // as numeric references.
  EXPECT_EQ(XmlText::escapeAttribute("a\tb\nc\rd"), "a&#9;b&#10;c&#13;d");
}

TEST(XmlTextTest, EveryValueReadsBackAsItWasWritten) {
  // The last value looks like a reference already; its ampersand must be escaped, or it would read
  // back as a tab.
  for (const std::string value : {"tab\there", "line\nfeed", "carriage\rreturn", "\r\n",
                                  " \t both \t ", "mixed '\t' & \"\n\" <\r>", "&#9; stays text"}) {
    SCOPED_TRACE(value);
    for (char quote : {'\'', '"'}) {
      const std::string text =
          std::string("<O v=") + quote + XmlText::escapeAttribute(value) + quote + "/>";
      pugi::xml_document document;
      ASSERT_TRUE(document.load_string(text.c_str())) << text;
      EXPECT_EQ(document.child("O").attribute("v").value(), value) << text;
    }
  }
}
