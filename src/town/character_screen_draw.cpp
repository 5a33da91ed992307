// Drawing the character screen.
#include "common/translation.h"
#include "common/game_state.h"
#include "platform/platform.h"
#include "save/save_data.h"
#include "script/conversation.h"
#include "script/conversation_images.h"
#include "town/character_screen.h"
#include "town/character_screen_images.h"
#include "ui/key_names.h"

namespace {

constexpr int SKILL_COUNT = 29;

// Guards the skill tables, which hold entries 0 to 28; the icon table holds one more, because its
// picture for skill s is at s + 1.
bool validSkill(int32_t s) { return s >= 0 && s < SKILL_COUNT; }

void drawLevel(const CharacterRecord& c) {
  // The clamp keeps both digit indexes within 0 to 9: a level of 120 is drawn as 99, one of -3 as
  // 0.
  int level = c.level < 0 ? 0 : c.level > 99 ? 99 : c.level;
  const CharacterScreen& s = characterScreen;
  drawImage(s.levelUnitsX, 215, levelDigitImages[level % 10], 1);
  // The tens digit stands 20 to the left and is left out below 10: 42 draws image 2, then image 4
  // beside it, while 7 draws a single digit.
  if (level >= 10) drawImage(s.levelUnitsX - 20, 215, levelDigitImages[level / 10], 1);
}

// The help line names only the keys that do something for this character:
// the leader has no talks, a character without an open slot no skill
// window, and with the leader alone in the roster the arrows move nothing.
const char* helpLine(int who) {
  const CharacterRecord& c = saveData.characters[who];
  bool skills = c.skillSlotOpen[0] || c.skillSlotOpen[1] || c.skillSlotOpen[2];
  bool others = false;
  for (int i = 1; i < CHARACTER_COUNT; ++i) others = others || saveData.characters[i].joined == 1;
  if (who != 0)
    return skills ? N_("{updown}: choose    {decide}: talk    {skill}: skills    {cancel}: back")
                  : N_("{updown}: choose    {decide}: talk    {cancel}: back");
  if (others) return skills ? N_("{updown}: choose    {skill}: skills    {cancel}: back") : N_("{updown}: choose    {cancel}: back");
  return skills ? N_("{skill}: skills    {cancel}: back") : N_("{cancel}: back");
}

} // namespace

void drawCharacterScreen(bool showBust, int bustCharacter, int bustX, int bustAlpha) {
  const CharacterScreen& s = characterScreen;
  // An index outside the roster falls back to the leader, so the tables below are not read out of
  // range.
  int who = talkCharacter >= 0 && talkCharacter < CHARACTER_COUNT ? talkCharacter : 0;
  drawImage(0, 0, townBackdropImage, 0);
  drawImage(s.rosterX, 42, rosterPanelImage, 1);
  for (int i = 0; i < CHARACTER_COUNT; ++i)
    drawImage(s.rosterX, 44 + 22 * i, rosterNameImages[saveData.characters[i].joined == 1 ? i : 12], 1);
  drawImage(s.cursorX, 54 + 22 * who, rosterCursorImage, 1);
  // Both belts are placed back from the right by beltB: at 640 the top belt starts at x 0 and the
  // name belt at 101.
  drawImage(640 - s.beltB, 34, topBeltImage, 1);
  drawImage(741 - s.beltB, 34, nameBeltImages[who], 1);
  const CharacterRecord& c = saveData.characters[who];
  if (c.joined == 1) {
    if (!s.talkOpen) {
      drawImage(s.detailX, 320, detailFrameImage, 1);
      drawImage(s.detailX, 320, detailImages[who], 1);
    }
    drawImage(s.characterWindowX, 111, characterWindowImages[who], 1);
    for (int l = 0; l < 3; ++l) {
      // A closed slot or an unknown skill leaves its line blank; the others keep their places at y
      // 237, 261 and 285.
      if (!c.skillSlotOpen[l] || !validSkill(c.skills[l])) continue;
      drawImage(s.skillNameX, 237 + 24 * l, screenSkillNameImages[c.skills[l]], 1);
      drawImage(s.skillIconX, 237 + 24 * l, screenSkillIconImages[c.skills[l] + 1], 1);
    }
    if (who != 0) drawLevel(c);
    if (showBust) {
      setBlendMode(BLEND_ALPHA, bustAlpha);
      drawImage(bustX, 0, bustUpImage(bustCharacter, 1), 1);
      // Blending is reset here, or the help belts drawn next would take the bust-up's alpha too.
      setBlendMode(BLEND_NONE, 0);
    }
  }
  drawImage(0, 0, helpBeltImage, 0);
  drawImage(0, 450, helpBeltImage, 0);
  drawImage(0, 0, talkHelpStrip[2], 0);
  drawHelpStrip(450, helpLine(who));
}

// Each slot has a fixed place, 67 apart (y 236, 303, 370), so a closed one leaves a gap instead of
// moving the next window up.
void drawSkillWindows() {
  const CharacterScreen& s = characterScreen;
  int who = talkCharacter >= 0 && talkCharacter < CHARACTER_COUNT ? talkCharacter : 0;
  const CharacterRecord& c = saveData.characters[who];
  for (int l = 0; l < 3; ++l)
    if (c.skillSlotOpen[l] && validSkill(c.skills[l]))
      drawImage(s.skillWindowX, 236 + 67 * l, screenSkillWindowImages[c.skills[l]], 1);
}
