/*
 * Checks how the address of a link is worked out from the page it stands on, and which addresses
 * count as web ones. Each table row pairs a base and a link with the expected result, so a new
 * rule needs just a new row.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/PageUrl.h"

using namespace platform;

namespace {

TEST(WebViewAddressTest, LinksResolveAgainstThePageTheyAreOn) {
  struct Case {
    const char* base;
    const char* href;
    // Empty when the link leads to no page. A fragment is always cut off here, while a query is
    // kept on web pages and dropped for local files.
    const char* resolved;
  };
  const char* page = "file:///a/b/page.html";
  // Relative links replace the last part of the base path, so from this page ../up.html loses both
  // page.html and b. A link with its own scheme comes back unchanged, capitals included. A link
  // starting with two slashes takes over the scheme of a web page but leads nowhere from a local
  // one.
  for (const Case& c : {
           Case{page, "other.html", "file:///a/b/other.html"},
           Case{page, "img/x.png", "file:///a/b/img/x.png"},
           Case{page, "../up.html", "file:///a/up.html"},
           Case{page, "./same.html#part", "file:///a/b/same.html"},
           Case{page, "x.html?lang=en", "file:///a/b/x.html"},
           Case{page, "/root.html", "file:///root.html"},
           Case{page, "my%20page.html", "file:///a/b/my%20page.html"},
           Case{page, "  spaced.html\n", "file:///a/b/spaced.html"},
           Case{"file:///a/b/page.html#top", "c.html", "file:///a/b/c.html"},
           Case{"/a/b/page.html", "other.html", "file:///a/b/other.html"},
           Case{page, "https://example.com/x", "https://example.com/x"},
           Case{page, "HTTP://Example.com/", "HTTP://Example.com/"},
           Case{page, "file:///elsewhere/p.html", "file:///elsewhere/p.html"},
           Case{"https://host.com/dir/page.html?q=1", "other.html",
                "https://host.com/dir/other.html"},
           Case{"https://host.com/dir/page.html", "/top.html", "https://host.com/top.html"},
           Case{"https://host.com/dir/page.html", "../a/./b.png", "https://host.com/a/b.png"},
           Case{"https://host.com/dir/page.html", "b.html?x=1#f",
                "https://host.com/dir/b.html?x=1"},
           Case{"https://host.com", "a.html", "https://host.com/a.html"},
           Case{"https://host.com:8080/dir/", "a.html", "https://host.com:8080/dir/a.html"},
           Case{"https://host.com/dir/", "//cdn.org/x.png", "https://cdn.org/x.png"},
           Case{"", "page.html", "page.html"},
           // Links that lead to no page.
           Case{page, "", ""},
           Case{page, "#top", ""},
           Case{page, "mailto:someone@example.com", ""},
           Case{page, "javascript:void(0)", ""},
           Case{page, "//host/x.html", ""},
           // A page from the web leads to no local file.
           Case{"https://host.com/dir/page.html", "file:///home/me/.ssh/id", ""},
           Case{"http://host.com/", "FILE:/etc/hostname", ""},
       }) {
    EXPECT_EQ(PageUrl::resolve(c.base, c.href), c.resolved) << c.base << " + " << c.href;
  }
}

TEST(WebViewAddressTest, OnlyHttpAndHttpsAreWebAddresses) {
  // The scheme is matched without regard to case.
  for (const char* web : {"http://x.org", "https://x.org/p.html", "HTTPS://X.ORG"})
    EXPECT_TRUE(PageUrl::isWeb(web)) << web;
  // Near misses: a longer scheme that starts the same, a path that contains the word, and the bare
  // word without a separator.
  for (const char* local : {"file:///x.html", "/http/x.html", "httpx://x", "x.html", "http", ""})
    EXPECT_FALSE(PageUrl::isWeb(local)) << local;
}

}  // namespace
