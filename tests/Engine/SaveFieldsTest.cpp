/*
 * Checks how numbers, points, triples and paths are read from the attributes of a save element,
 * and that paths and triples survive being written and read back. Each case builds a small XML
 * document in memory and reads from its node. Text that does not fit must give no value rather
 * than a partial one.
 */
#include "Engine/SaveFields.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>
#include <vector>

namespace {

// The node is only a handle into `doc`, so the document must outlive it. The point attribute gets
// a valid second number, so only `value` decides whether it reads.
pugi::xml_node element(pugi::xml_document& doc, const std::string& value) {
  pugi::xml_node node = doc.append_child("unit");
  node.append_attribute("px") = value.c_str();
  node.append_attribute("at") = (value + " 3").c_str();
  return node;
}

TEST(SaveFieldsTest, OnlyFiniteNumbersReadAsPlacesAndAmounts) {
  const struct {
    const char* text;
    // 1e999 is too large for a double, so it must fail like the written infinities.
    bool reads;
  } cases[] = {{"1.5", true},   {"-20", true},    {"nan", false}, {"inf", false},
               {"-inf", false}, {"1e999", false}, {"x", false},   {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    pugi::xml_document doc;
    const pugi::xml_node node = element(doc, c.text);
    double value = 7;
    EXPECT_EQ(SaveFields::Read(node, "px", value), c.reads);
    if (!c.reads) {
      EXPECT_EQ(value, 7) << "a value that does not read changes nothing";
    }
    EXPECT_EQ(SaveFields::ReadPoint(node, "at").has_value(), c.reads);
  }
}

TEST(SaveFieldsTest, TriplesReadOnlyThreeWholeNumbers) {
  const struct {
    const char* text;
    bool reads;
    int32_t last = 0;
  } cases[] = {{"1 2 3", true, 3}, {"-1 0 -7", true, -7}, {"1 2", false},     {"1 2 3 4", false},
               {"1  2 3", false},  {"1 2 x", false},      {"1.5 2 3", false}, {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    pugi::xml_document doc;
    pugi::xml_node node = doc.append_child("unit");
    node.append_attribute("steps") = c.text;
    const auto steps = SaveFields::ReadTriple(node, "steps");
    // Stops the test on a mismatch, so the dereference below never meets an empty optional.
    ASSERT_EQ(steps.has_value(), c.reads);
    if (c.reads) {
      EXPECT_EQ((*steps)[2], c.last);
    }
  }
  pugi::xml_document doc;
  EXPECT_FALSE(SaveFields::ReadTriple(doc.append_child("unit"), "steps")) << "absent is no value";
}

TEST(SaveFieldsTest, PathsAndTriplesReadBackAsWritten) {
  const std::vector<Node> path = {{12, -4}, {0, 0}, {2000000, 35}};
  const std::array<int32_t, 3> steps = {-1, 0, 7};
  pugi::xml_document doc;
  pugi::xml_node node = doc.append_child("unit");
  node.append_attribute("path") = SaveFields::Path(path).c_str();
  node.append_attribute("steps") = SaveFields::Triple(steps).c_str();
  EXPECT_EQ(SaveFields::ReadPath(node, "path"), path);
  EXPECT_EQ(SaveFields::ReadTriple(node, "steps"), steps);
  // An attribute that is present but empty reads as a path of no nodes, while a missing one reads
  // as no value.
  node.attribute("path") = "";
  EXPECT_EQ(SaveFields::ReadPath(node, "path"), std::vector<Node>()) << "an empty path is a path";
  EXPECT_FALSE(SaveFields::ReadPath(node, "none"));
}

}  // namespace
