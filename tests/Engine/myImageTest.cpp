/*
 * Checks that an image made from a texture key takes on that texture and its size, and that an
 * unknown key is logged but still yields an image.
 */
#include <gtest/gtest.h>

#include "Engine/myImage.h"
#include "img/atlas/code/myAtlases.h"
#include "platform/Log.h"
#include "support/FreshStatics.h"

using platform::Texture;

namespace {

class myImageTest : public FreshStatics {};

}  // namespace

TEST_F(myImageTest, ImageFromTexureNameShowsThePictureOfTheKey) {
  // Unequal sides, so that swapped width and height would show.
  Texture portrait = Texture::fromSize(48, 40);
  myAtlases::AddTexture("69a000", portrait);
  auto image = myImage::ImageFromTexureName("69a000");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->texture(), portrait);
  EXPECT_EQ(image->width(), 48);
  EXPECT_EQ(image->height(), 40);
}

TEST_F(myImageTest, UnknownKeyStillGivesAnEmptyImage) {
  // Capturing starts before the lookup, which writes the message.
  platform::Log::startCapture();
  auto image = myImage::ImageFromTexureName("999a000");
  EXPECT_NE(platform::Log::stopCapture().find("texture is not exists"), std::string::npos);
  ASSERT_TRUE(image);
  EXPECT_TRUE(image->texture().isEmpty());
  EXPECT_EQ(image->width(), 0);
}
