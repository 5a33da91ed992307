// The talk menu of the character screen: five episodes per companion,
// unlocked as the companion's level rises, played by the conversation player.
#include <algorithm>

#include "audio/sound_bank.h"
#include "common/game_state.h"
#include "platform/platform.h"
#include "save/key_bindings.h"
#include "save/save_data.h"
#include "script/conversation.h"
#include "town/character_screen.h"
#include "town/character_screen_images.h"
#include "town/progress_rules.h"
#include "ui/actions.h"

namespace {

constexpr int EPISODES = 5;
// Window, covers, new marks and cursor each travel 455 pixels from off to rest, so one common step
// keeps them aligned. A changed position needs the same change in its partner.
constexpr int TALK_WINDOW_OFF = -331, TALK_WINDOW_REST = 124;
constexpr int COVER_OFF = -265, COVER_REST = 190;
constexpr int NEW_MARK_OFF = -332, NEW_MARK_REST = 123;
constexpr int TALK_CURSOR_OFF = -344, TALK_CURSOR_REST = 111;
constexpr int LEVEL_PER_EPISODE = 5;
constexpr int MAX_LEVEL = 99;

// Indexes without a check; runTalkMenuStep turns away a talkCharacter outside the companions
// before anything here calls this.
CharacterRecord& talker() { return saveData.characters[talkCharacter]; }
bool available(int e) { return e >= 0 && e < EPISODES && talker().episodeFlags[e] != 0; }

// The nearest available episode from e on in direction dir, wrapping; e
// itself when none is.
int nearestAvailable(int e, int dir) {
  for (int i = 0; i < EPISODES; ++i) {
    // The second modulo brings negative values back into range: from 0 going up, -1 % 5 is -1, and
    // adding 5 gives episode 4.
    int o = ((e + dir * i) % EPISODES + EPISODES) % EPISODES;
    if (available(o)) return o;
  }
  return e;
}

// Steps past locked episodes and wraps at both ends: down from 4 gives 5, so the search restarts
// at 0. With one episode available the selection stays put, but the sound still plays.
void moveEpisode(int dir) {
  int e = scriptBlock + dir;
  if (e < 0)
    e = nearestAvailable(EPISODES - 1, -1);
  else if (e >= EPISODES)
    e = nearestAvailable(0, 1);
  else
    e = nearestAvailable(e, dir);
  scriptBlock = e;
  playUiSound(seCursor);
}

// First press moves at once; held, it moves again after half a second and
// then about every tenth of a second.
void episodeKey(int32_t* state, bool held, int dir) {
  if (!held) {
    *state = 0;
    return;
  }
  int elapsed = nowMillis() - characterScreen.repeatTime;
  switch (*state) {
  case 0:
    moveEpisode(dir);
    *state = 1;
    break;
  case 1:
    // The clock starts on the frame after the first move; up and down share this one repeatTime.
    characterScreen.repeatTime = nowMillis();
    *state = 2;
    break;
  case 2:
    // Passes at 501 to 599 ms. A slow frame landing on exactly 600 gives 0 and waits for the next
    // such window.
    if (elapsed % 600 > 500) {
      moveEpisode(dir);
      characterScreen.repeatTime = nowMillis();
      *state = 3;
    }
    break;
  case 3:
    if (elapsed % 400 > 100) {
      moveEpisode(dir);
      *state = 4;
    }
    break;
  default:
    // State 4 restarts the clock one frame after a repeat and returns to 3, so the two alternate
    // while the key is held.
    characterScreen.repeatTime = nowMillis();
    *state = 3;
    break;
  }
}

// Puts the selection on an available episode before the cursor is drawn. If there is none it still
// ends within 0 to 4, which is why decide checks available again.
void normaliseEpisode() {
  if (scriptBlock < 0)
    scriptBlock = nearestAvailable(EPISODES - 1, -1);
  else if (scriptBlock >= EPISODES)
    scriptBlock = nearestAvailable(0, 1);
  else if (!available(scriptBlock))
    scriptBlock = nearestAvailable(scriptBlock, 1);
}

void slideTalkIn() {
  // From a talkSpeed of 0 the steps are 65, 60 and so on down to 5: 13 frames that add up to
  // exactly 455.
  int step = characterScreen.talkSpeed + 65;
  characterScreen.talkWindowX += step;
  characterScreen.coverX = std::min(COVER_REST, characterScreen.coverX + step);
  characterScreen.talkCursorX = std::min(TALK_CURSOR_REST, characterScreen.talkCursorX + step);
  characterScreen.newMarkX += step;
  characterScreen.talkSpeed -= 5;
  if (characterScreen.talkWindowX >= TALK_WINDOW_REST) {
    characterScreen.talkWindowX = TALK_WINDOW_REST;
    characterScreen.newMarkX = NEW_MARK_REST;
    characterScreen.talkPhase = 1;
    // At rest the menu leaves from standstill, not with the speed it came in.
    characterScreen.talkSpeed = 0;
  }
}

// Returns true once the menu has closed.
bool slideTalkOut() {
  characterScreen.talkSpeed += 5;
  characterScreen.talkWindowX -= characterScreen.talkSpeed;
  characterScreen.coverX = std::max(COVER_OFF, characterScreen.coverX - characterScreen.talkSpeed);
  characterScreen.talkCursorX = std::max(TALK_CURSOR_OFF, characterScreen.talkCursorX - characterScreen.talkSpeed);
  characterScreen.newMarkX -= characterScreen.talkSpeed;
  // From rest the steps grow 5, 10, 15; after 13 frames the window stands exactly at the off
  // position, which does not count yet, so the 14th closes the menu.
  if (characterScreen.talkWindowX >= TALK_WINDOW_OFF) return false;
  characterScreen.talkWindowX = TALK_WINDOW_OFF;
  characterScreen.newMarkX = NEW_MARK_OFF;
  characterScreen.talkOpen = 0;
  // Makes the next opening load the script again, as another companion may be highlighted by then.
  scriptLoaded = 0;
  characterScreen.talkPhase = 0;
  characterScreen.talkSpeed = 0;
  return true;
}

void drawTalkWindow() {
  drawImage(characterScreen.talkWindowX, 236, talkCharacter >= 1 ? talkMenuImages[talkCharacter - 1] : -1, 1);
  for (int o = 0; o < EPISODES; ++o) {
    // Flag 0 is a locked episode and gets a cover, alternating between two images by row; 1 is new
    // and gets the mark; 2 is seen and gets neither.
    if (talker().episodeFlags[o] == 0)
      drawImage(characterScreen.coverX, 239 + 24 * o, episodeCoverImages[o & 1], 1);
    else if (talker().episodeFlags[o] == 1)
      drawImage(characterScreen.newMarkX, 237 + 24 * o, newEpisodeImage, 1);
  }
}

void playEpisode() {
  CharacterRecord& c = talker();
  int e = scriptBlock;
  // Read before the flag is overwritten below, so that a replay does not raise the level again.
  bool firstTime = c.episodeFlags[e] == 1;
  playBlock(0);
  if (firstTime) c.level += LEVEL_PER_EPISODE;
  // Marked seen before the rules run, so an episode that waits for this one
  // opens at once.
  c.episodeFlags[e] = 2;
  // The raised level counts here too: going from 15 to 20 can open an episode that asks for 20.
  // The cap comes afterwards, so 97 becomes 102 and is stored as 99.
  unlockEpisodes();
  if (c.level > MAX_LEVEL) c.level = MAX_LEVEL;
}

} // namespace

void runTalkMenuStep() {
  if (talkCharacter < 1 || talkCharacter >= CHARACTER_COUNT) {
    characterScreen.talkOpen = 0;
    return;
  }
  bool decide = actionHeld(KEY_DECIDE), cancel = actionHeld(KEY_CANCEL);
  // A latch clears only on release, so a key still held from an earlier press does nothing here.
  if (!decide) advanceLatch = 0;
  if (!cancel) cancelLatch = 0;
  if (characterScreen.talkPhase == 0) slideTalkIn();
  drawTalkWindow();
  if (!scriptLoaded) {
    loadScript(SCRIPT_CHARACTER);
    scriptLoaded = 1;
  }
  if (characterScreen.talkPhase != 2) {
    episodeKey(&characterScreen.topicUpRepeat, (inputBits & INPUT_UP) != 0, -1);
    episodeKey(&characterScreen.topicDownRepeat, (inputBits & INPUT_DOWN) != 0, 1);
    if (cancel && !cancelLatch) {
      characterScreen.talkPhase = 2;
      cancelLatch = 1;
      playUiSound(seCancel);
    }
  }
  if (characterScreen.talkPhase == 2 && slideTalkOut()) return;
  normaliseEpisode();
  drawImage(characterScreen.talkCursorX, 248 + 24 * scriptBlock, rosterCursorImage, 1);
  // Cancel is handled first and sets phase 2, so it wins when both keys go down in the same frame.
  if (characterScreen.talkPhase != 2 && decide && !advanceLatch && available(scriptBlock)) {
    playUiSound(seDecide);
    advanceLatch = 1;
    playEpisode();
  }
}
