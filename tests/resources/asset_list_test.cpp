// The asset list the loaders cut their strips by.
#include <gtest/gtest.h>

#include "resources/asset_list.h"

TEST(AssetList, AnySpellingOfAPathFindsOneEntry) {
  const ImageAsset* help = findImageAsset("resource\\c_help.png");
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(findImageAsset("resource//c_help.png"), help);
  EXPECT_EQ(findImageAsset("resource/c_help.png"), help);
  EXPECT_EQ(help->perRow * help->rows, help->tiles);
  EXPECT_EQ(findImageAsset("resource/c_help_9.png"), nullptr);
  EXPECT_EQ(findImageAsset("c_help.png"), nullptr);
}

TEST(AssetList, AnUnlistedImageLeavesItsTilesEmpty) {
  int32_t tiles[4] = {7, 7, 7, 7};
  EXPECT_EQ(loadAssetStrip("resource//not_listed.png", tiles, 3), -1);
  EXPECT_EQ(tiles[0], -1);
  EXPECT_EQ(tiles[2], -1);
  EXPECT_EQ(tiles[3], 7) << "past the tiles asked for";
}
