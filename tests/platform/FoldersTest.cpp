/*
 * Checks where the program's folders are found and which file names may be used inside them. The
 * first tests replace environment variables through ScopedEnv, whose scopes decide what is set at
 * each check. SafeChildTest works on a real folder tree with symbolic links, because a name can
 * look harmless and still lead outside.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/FileStore.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "support/ScopedEnv.h"

namespace fs = std::filesystem;
using platform::Folders;

namespace {

// One folder function with its two variables and the paths expected when the second variable or
// HOME decides.
struct FolderCase {
  const char* override;
  const char* xdg;
  fs::path (*folder)();
  const char* xdgResult;
  const char* homeResult;
};

// Storage gets a "brevorn" folder of its own below the XDG path, while the other two use that path
// as it is.
const FolderCase kFolders[] = {
    {"BREVORN_CACHE_DIR", "XDG_CACHE_HOME", &Folders::cache, "/xdg", "/home/tester/.cache"},
    {"BREVORN_DOCUMENTS_DIR", "XDG_DOCUMENTS_DIR", &Folders::documents, "/xdg",
     "/home/tester/Documents"},
    {"BREVORN_STORAGE_DIR", "XDG_DATA_HOME", &Folders::storage, "/xdg/brevorn",
     "/home/tester/.local/share/brevorn"},
};

}  // namespace

TEST(FoldersTest, EachFolderFollowsItsOverrideThenXdgThenHome) {
  // Fixed for the whole test, so the results that fall back to HOME do not depend on who runs it.
  ScopedEnv home("HOME", "/home/tester");
  for (const FolderCase& c : kFolders) {
    SCOPED_TRACE(c.override);
    {
      ScopedEnv override(c.override, "/moved/here");
      // Set along with the override, to show that the override wins.
      ScopedEnv xdg(c.xdg, "/xdg");
      EXPECT_EQ(c.folder(), fs::path("/moved/here"));
    }
    // Lives until the end of the loop body, so the checks below all run without the override.
    ScopedEnv noOverride(c.override, std::nullopt);
    {
      ScopedEnv xdg(c.xdg, "/xdg");
      EXPECT_EQ(c.folder(), fs::path(c.xdgResult));
    }
    {
      // A relative XDG path is ignored as if it were unset.
      ScopedEnv relativeXdg(c.xdg, "relative/dir");
      EXPECT_EQ(c.folder(), fs::path(c.homeResult));
    }
    ScopedEnv noXdg(c.xdg, std::nullopt);
    EXPECT_EQ(c.folder(), fs::path(c.homeResult));
  }
}

TEST(FoldersTest, ApplicationFolderIsTheBuildsDataUnlessMoved) {
  {
    ScopedEnv moved("BREVORN_APP_DIR", "/opt/brevorn/data");
    EXPECT_EQ(Folders::application(), fs::path("/opt/brevorn/data"));
  }
  ScopedEnv notMoved("BREVORN_APP_DIR", std::nullopt);
  // Both sides are brought to canonical form, so two spellings of the same folder compare equal.
  EXPECT_EQ(fs::weakly_canonical(Folders::application()),
            fs::weakly_canonical(BREVORN_DEFAULT_APP_DIR));
}

class SafeChildTest : public testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(std::getenv("BREVORN_TEST_ROOT")) / "safe-child";
    fs::remove_all(root_);
    folder_ = root_ / "game";
    fs::create_directories(folder_ / "inside");
    fs::create_directories(root_ / "outside");
    // A link inside the folder that leads out of it, next to one below that stays within.
    fs::create_directory_symlink(root_ / "outside", folder_ / "escape");
    fs::create_directory_symlink(folder_ / "inside", folder_ / "alias");
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_;
  fs::path folder_;
};

TEST_F(SafeChildTest, AcceptsNamesThatStayInside) {
  // A "." step is dropped from the result, but the link keeps its name and is not resolved. The
  // files need not exist.
  struct Case {
    const char* name;
    const char* expected;
  } cases[] = {
      {"options.xml", "options.xml"},
      {"offline/ru_page.html", "offline/ru_page.html"},
      {"a/./b.txt", "a/b.txt"},
      {"alias/file.txt", "alias/file.txt"},
      {"not/yet/made.zip", "not/yet/made.zip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto child = Folders::safeChild(folder_, c.name);
    ASSERT_TRUE(child.has_value());
    EXPECT_EQ(*child, folder_ / c.expected);
  }
}

TEST_F(SafeChildTest, RefusesNamesThatLeaveTheFolderWithALogLine) {
  // "inside/../x" would end up inside and is refused all the same, as are the folder itself and
  // the outward link without a file name. The length of 8 keeps the NUL within the last name.
  const std::string cases[] = {
      "",          "/etc/passwd",
      "..",        "../outside/x",
      "a/../../x", "inside/../x",
      ".",         "escape/x.txt",
      "escape",    std::string("bad\0name", 8),
  };
  for (const std::string& name : cases) {
    SCOPED_TRACE(name);
    platform::Log::startCapture();
    EXPECT_FALSE(Folders::safeChild(folder_, name).has_value());
    EXPECT_NE(platform::Log::stopCapture().find("Refused file name"), std::string::npos);
  }
  // The refusals must also have created nothing behind the link.
  EXPECT_TRUE(platform::FileStore::list(root_ / "outside").empty());
}
