#include <gtest/gtest.h>

#include "platform/XmlText.h"

TEST(XmlTextTest, EscapesEveryCharacterThatCouldEndAnAttribute) {
  EXPECT_EQ(platform::XmlText::escapeAttribute("it's <a> & \"b\""),
            "it&apos;s &lt;a&gt; &amp; &quot;b&quot;");
  EXPECT_EQ(platform::XmlText::escapeAttribute("plain \xc3\xbc"), "plain \xc3\xbc");
}
