// The asset list the loaders cut their strips by.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "resources/asset_list.h"

// The three spellings must give the same pointer, so a lookup hands out the list's own entry and
// treats a backslash, a doubled slash and a single slash alike.
TEST(AssetList, AnySpellingOfAPathFindsOneEntry) {
  const ImageAsset* help = findImageAsset("resource\\c_help.png");
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(findImageAsset("resource//c_help.png"), help);
  EXPECT_EQ(findImageAsset("resource/c_help.png"), help);
  // The tiles fill the grid completely, with no short last row.
  EXPECT_EQ(help->perRow * help->rows, help->tiles);
  EXPECT_EQ(findImageAsset("resource/c_help_9.png"), nullptr);
  EXPECT_EQ(findImageAsset("c_help.png"), nullptr);
}

// Every name has its own entry: a place the list left empty, or two names on
// one file, means the names and the list have drifted apart.
TEST(AssetList, EveryNameHasItsOwnFile) {
  ASSERT_EQ(imageAssets().size(), static_cast<size_t>(IMAGE_COUNT));
  ASSERT_EQ(soundAssets().size(), static_cast<size_t>(SOUND_COUNT));
  std::set<std::string> files;
  // Ids index the list directly, so the entries have to stand in the order of the enum. One set
  // collects the files of images and sounds together, so an image and a sound on the same file
  // would fail as well.
  for (int32_t id = 0; id < IMAGE_COUNT; ++id) {
    const ImageAsset& a = imageAssets()[static_cast<size_t>(id)];
    EXPECT_GT(a.tiles, 0) << "image " << id << " has no entry";
    EXPECT_TRUE(files.insert(resourceFile(a.path)).second) << a.path << " has two names";
    // Goes from name to path and back to the entry, comparing addresses rather than contents.
    EXPECT_EQ(findImageAsset(imagePath(static_cast<ImageId>(id))), &a);
  }
  for (int32_t id = 0; id < SOUND_COUNT; ++id)
    EXPECT_TRUE(files.insert(resourceFile(soundPath(static_cast<SoundId>(id)))).second) << id;
  // The names stand where the list puts each set.
  EXPECT_EQ(resourceFile(imagePath(IMG_BLOCK_TILES_A)), "resource/d_blo_01.png");
  EXPECT_EQ(resourceFile(imagePath(IMG_BUY_CONFIRMATION)), "resource/confirmation.png");
  EXPECT_EQ(resourceFile(soundPath(SND_FAILURE)), "resource/failure.wav");
  EXPECT_EQ(soundAssets()[MUS_TOWN].music, 1);
  EXPECT_EQ(soundAssets()[SND_FAILURE].music, 0);
}

// Indexes count from 0. Piece 17 is 8 * 2 + 1, which gives file 09_02 with both numbers raised by
// one, while bust-up 12 * 25 + 24 gives 12_25, where just the second is raised. Index 18 is one
// past the last piece, and it must give IMAGE_NONE just as -1 does.
TEST(AssetList, FamilyMembersAreNumberedFiles) {
  const struct {
    ImageId family;
    int32_t index;
    const char* file; // nullptr: outside the family
  } cases[] = {
      {IMG_PLACE_PIECES, 0, "resource/t_qua_piece_01_01.png"},
      {IMG_PLACE_PIECES, 17, "resource/t_qua_piece_09_02.png"},
      {IMG_PLACE_PIECES, 18, nullptr},
      {IMG_TUTORIAL_WINDOWS, 8, "resource/t_tow_tutorial_win_09.png"},
      {IMG_BUSTUPS, 12 * 25 + 24, "resource/t_cha_bustup_12_25.png"},
      {IMG_BULLETS, 5, "resource/d_IceBulett_r.png"},
      {IMG_BULLET_HITS, 3, "resource/d_FireBulettEffect_l.png"},
      {IMG_ENDING_TEXTS, 4, "resource/ed_text_05.png"},
      {IMG_ENDING_TEXTS, -1, nullptr},
      {IMG_TITLE_LOGO, 1, nullptr}, // not a family
  };
  for (const auto& c : cases) {
    ImageId id = familyImage(c.family, c.index);
    if (!c.file)
      EXPECT_EQ(id, IMAGE_NONE) << c.family << " " << c.index;
    else
      EXPECT_EQ(resourceFile(imagePath(id)), c.file);
  }
}

TEST(AssetList, ABadNameLoadsNothing) {
  // Three tiles are asked for out of four, so a failed load must set three slots to -1 and leave
  // the 7 in the fourth.
  int32_t tiles[4] = {7, 7, 7, 7};
  EXPECT_EQ(loadAssetStrip(IMAGE_NONE, tiles, 3), -1);
  EXPECT_EQ(tiles[0], -1);
  EXPECT_EQ(tiles[2], -1);
  EXPECT_EQ(tiles[3], 7) << "past the tiles asked for";
  EXPECT_EQ(loadAssetStrip(IMAGE_COUNT, tiles, 1), -1);
  EXPECT_EQ(loadAssetImage(IMAGE_NONE), -1);
  EXPECT_EQ(loadAssetSound(SOUND_COUNT), -1);
  EXPECT_STREQ(imagePath(IMAGE_COUNT), "");
  EXPECT_STREQ(soundPath(SOUND_NONE), "");
}
