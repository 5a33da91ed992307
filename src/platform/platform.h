// The game kit: the thin layer between the game and SDL2.
//
// Handles (images, sounds, fonts) are int32; -1 means failure. Every operation
// accepts -1 or a freed handle and then does nothing. Freed handles are never
// handed out again.
//
// All drawing goes to a 640 x 480 software back buffer, so a frame looks the
// same in a window, headless, and in the replay runner.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int SCREEN_W = 640;
constexpr int SCREEN_H = 480;

// Draw target value for the back buffer.
constexpr int DRAW_BACK_BUFFER = -2;

// playSound types.
constexpr int PLAY_BLOCKING = 0;   // returns when the sound has ended
constexpr int PLAY_BACKGROUND = 1; // once, in the background
constexpr int PLAY_LOOP = 3;       // loops until stopped

// setBlendMode modes.
constexpr int BLEND_NONE = 0;
constexpr int BLEND_ALPHA = 1;

// readPad / anyKeyDown arguments (keyboard and pad 1 combined; everything).
constexpr int PAD_KEYBOARD_AND_PAD1 = 0x1001;
constexpr int ANY_INPUT = 7;

// Scan codes the game tests directly.
constexpr int KEY_ESCAPE = 0x01;

// Settings, before initKit.
void setWindowed(int windowed);
void setWindowResizable(int resizable, int keepRatio);
void setLogEnabled(int enabled);
void setWindowTitle(const char* title);
// The window's icon from a PNG file, now or when the window opens: 0, or -1
// (said on stderr) when the file cannot be read; the game goes on without.
int setWindowIconFile(const char* path);
// 1 once the icon is on the open window.
int windowIconShown();

// Lifetime. Negative result = failure.
int initKit();
int shutdownKit();

// 0 while running, -1 once the window has been closed.
int pumpMessages();

// Frames.
void clearScreen();
void presentFrame();
void setDrawTarget(int target); // DRAW_BACK_BUFFER or an off-screen image
// Puts the last presented picture back into the back buffer (black before
// the first present), for a window drawn over whatever was on screen.
void restoreLastFrame();

// Input.
int readPad(int type);
int isKeyDown(int scanCode); // 1 while held
int anyKeyDown(int type);    // non-zero while any key, pad or mouse button is held
// What raises an input bit: the first keyboard key's name in the current
// layout and the first pad button's name for the kind of pad last used; ""
// for a bit that none raises.
std::string keyNameOfBit(int bit);
std::string padButtonNameOfBit(int bit);
int padConnected(); // 1 while a game pad is open

// The keymap below the input bits: which keys and pad buttons raise each bit.
// Its rows are the four directions and the eight buttons (16 to 2048), each
// with any number of controls. Escape (4096), the pad's Start (8192) and
// Guide, and the left stick (the directions, past a dead zone) are fixed.
constexpr int KEYMAP_ROWS = 12;
// A control: a key by its scan code (1..511), or a pad button as
// PAD_CONTROL + its number.
constexpr int PAD_CONTROL = 1024;
int keymapRowBit(int row);          // 1, 2, 4, 8, 16 ... 2048; 0 outside the rows
const char* keymapRowName(int row); // "down" ... "button8", as settings.ini names the rows
std::vector<int> keymapControls(int row);
// The row's controls replaced (unnamed controls and repeats left out).
void setKeymapControls(int row, const std::vector<int>& controls);
// The keymap as it starts (KEYMAP_DEFAULT: the arrows and Z X C A S D Q W,
// Return, keypad Enter and Space deciding too; the pad's A, B, Y, X and
// shoulders), or WASD moving with the buttons of A, S, D and W moved to R, F,
// G and E, so that no key both moves and acts.
constexpr int KEYMAP_DEFAULT = 0;
constexpr int KEYMAP_WASD = 1;
void setKeymapPreset(int preset);
int keymapIsPreset(int preset); // 1 when the keymap is that preset's exactly
int controlIsFixed(int control); // 1 for Escape, Start and Guide, which no row takes
// The control's name in settings.ini: SDL's scan code name ("Z", "Return",
// "Keypad 2") or game controller button name ("a", "dpup", "leftshoulder");
// "" for no control. controlOfFileName reads one back (pad: a button name), -1
// for a name that names none.
std::string controlFileName(int control);
int controlOfFileName(const char* name, int pad);
// The name the player reads: a key in the current keyboard layout, a pad
// button as the kind of pad prints it.
constexpr int PAD_KIND_XBOX = 0;
constexpr int PAD_KIND_PLAYSTATION = 1;
constexpr int PAD_KIND_NINTENDO = 2;
std::string controlShownName(int control, int padKind);
// The control that went down with the last readPad (the first of several),
// -1 when none did.
int controlPressed();
// 1 when the last control to go down was a pad's; that pad's kind (by
// SDL_GameControllerGetType). A replay may set both.
int lastInputFromPad();
int lastPadKind();
void setLastInputDevice(int fromPad, int padKind);

// Images. A strip writes n handles, row by row.
int loadImage(const char* path);
int loadImageStrip(const char* path, int n, int perRow, int rows, int w, int h, int* out);
void drawImage(int x, int y, int image, int trans);
void drawImageStretched(int x1, int y1, int x2, int y2, int image, int trans);
void drawImageMirrored(int x, int y, int image, int trans);
void setBlendMode(int mode, int alpha);
void setDrawBrightness(int r, int g, int b);
uint32_t colorOf(int r, int g, int b);
void drawBox(int x1, int y1, int x2, int y2, uint32_t colour, int fill);
int makeOffscreen(int w, int h);
void captureScreen(int x1, int y1, int x2, int y2, int image);
int getImageSize(int image, int* w, int* h); // 0, or -1 for a bad handle
// Decodes a loaded image now rather than at its first draw: 1 when its
// pixels decode, 0 when they do not or the handle is bad.
int imageDecodes(int image);
int deleteImage(int image);
void deleteAllImages();

// Text. Format and arguments are Shift-JIS (code page 932), as the scripts are.
int createFont(const char* name, int size, int thickness, int type, int charset, int edge, int italic);
// Waits until the file at path can be read: the browser fetches the content
// set holding it (a language pack's, a pack's) when that is still on the
// server; elsewhere the file is there already.
void awaitContentFile(const char* path);
// Opens every font again from the font file that now applies (a language
// pack's own, or the usual one) once the language has changed.
void reopenFonts();
void drawFormattedText(int x, int y, uint32_t colour, int font, const char* format, ...);
// Width in pixels of a Shift-JIS text in the font; 0 for a bad font.
int textWidth(int font, const char* text);
// Font type values.
constexpr int FONT_ANTIALIASED = 1;
// Converts between text encodings ("UTF-8", "CP932"); false at the first byte
// that does not convert.
bool convertText(const char* to, const char* from, const std::string& in, std::string* out);

// Sounds (WAV or MP3).
int loadSound(const char* path);
int playSound(int sound, int type, int fromStart);
int isSoundPlaying(int sound); // 1 playing, 0 not, -1 bad handle
int stopSound(int sound);
// Starts `sound` looped at the very sample `after` (playing once) ends,
// whether or not the game is looking then: an intro hands over to its loop
// under any window. -1 for a bad handle, when `after` is not playing or loops,
// or when the two cannot follow each other (an effect's WAV); nothing starts then.
int playSoundAfter(int sound, int after);
// Holds a sound where it is (it still counts as playing) and lets it go on
// from there.
int pauseSound(int sound);
int resumeSound(int sound);
void deleteAllSounds();

// Time and chance.
int nowMillis();
void sleepMillis(int ms); // the dungeon's frame pacing
// Spins until at least ms milliseconds have passed; pumps no messages and
// draws nothing.
void waitMillis(int ms);
int randomUpTo(int n);    // uniform 0..n
void seedRandom(uint32_t seed);

// Ends the process with the given exit status (closing the kit first).
[[noreturn]] void endProcess(int status);
// count * size zeroed bytes (free with std::free). When memory runs out the
// game cannot go on: prints the out-of-memory message and ends with status 1.
void* allocateOrExit(size_t count, size_t size);
// 1 when a window the player sees is open, or a replay script stands in for
// the player; a window that waits for an answer makes sense only then.
int playerCanAnswer();
// A modal error box (nothing when headless); the caller decides what follows.
void showErrorBox(const char* caption, const char* message);

// Files and folders, relative to the working directory.
// 0 when the folder exists or was made; -1 with errno set otherwise.
int ensureDirectory(const char* path);
// Replaces path as a whole: the data goes to a new path.tmp (whatever stood
// at that name is removed first, and the file is never opened through a
// link), is flushed to disk and renamed over path, so a crash at any point
// leaves one whole file. With keepCurrentAsBackup (the caller found the file
// now at path good) that file becomes path.bak first; otherwise path.bak is
// left untouched, so a damaged file never pushes out a good backup. The
// folder must exist. 0 on success; -1 with errno set and the path of the
// failed step in *failedPath (may be null), the file at path and its backup
// then as they were; WRITE_BACKUP_NOT_KEPT when the backup could not be made,
// with nothing replaced (the caller may write again without one).
constexpr int WRITE_BACKUP_NOT_KEPT = -2;
int writeFileAtomic(const char* path, const void* data, size_t size, bool keepCurrentAsBackup,
                    std::string* failedPath);

// ---------------------------------------------------------------------------
// Beyond the game kit proper: headless and replay support, used by the replay
// runner, the tests and the benchmarks.

// Headless: no window and no audio device; must be chosen before initKit.
void setHeadless(int headless);
int isHeadless();

// Virtual time: the clock advances 1000/60 ms per presented frame and by the
// requested time in sleeps, never by real time.
void setVirtualTime(int enabled);
// Puts the virtual clock back to 0 and the frame and input counters with it,
// so that a run can be repeated from the same start in one process.
void resetVirtualClock();

// Scripted input for the replay runner. Each readPad takes the next entry.
struct ReplayHooks {
  // Returns the held key names as InputBits plus the Escape flag through
  // *escape; returns 0 when the script has ended (the window closes).
  int (*nextInput)(int* bits, int* escape, void* user);
  // Called after each presentFrame with the frame number (1-based).
  void (*onPresent)(int frame, void* user);
  void* user;
  // 1: the real devices are read too, through the keymap (a test that plays
  // with SDL's virtual pad moves it in nextInput).
  int readsDevices;
};
void setReplayHooks(const ReplayHooks* hooks);

// Drawing skipped: draws, clears and captures do nothing, loaded images are
// not decoded ahead, and a present shows the last picture drawn. For runs that
// need no pictures: fuzzing, and the replay's frames without a screenshot.
void setDrawingSkipped(int skipped);
int drawingSkipped();

// Counters for the replay report.
int presentedFrames();
int inputReads();

// Writes the last presented frame (640 x 480) as a PNG. 0 on success.
int saveLastFrame(const char* path);
// Copies the back buffer (XRGB8888, 640 x 480) into out; for tests.
void copyBackBuffer(uint32_t* out);
// Reads one pixel of the back buffer (XRGB8888).
uint32_t backBufferPixel(int x, int y);
// What the player hears, on virtual time: while the capture is on, every
// advance of the clock mixes the sounds then sounding, at their volumes, into
// a buffer of 16-bit stereo samples at SOUND_CAPTURE_RATE. Turning it on or
// off empties the buffer.
constexpr int SOUND_CAPTURE_RATE = 44100;
void setSoundCapture(int enabled);
// The samples mixed since the last call (left, right, left, ...).
std::vector<int16_t> takeCapturedSound();
// Length of a loaded sound in milliseconds, or -1 for a bad handle.
int soundLengthMillis(int sound);
// The file names (without folders) of the loaded sounds now sounding, one a
// line, in load order; for the replay runner's sound reports.
std::string soundsPlaying();
// InputBits bit of a held key for the replay runner's key names
// ("up", "z", "esc", ...); 0 for an unknown name.
int inputBitOfKeyName(const char* name);
// A replay script's name of a control itself, "key:" and a scan code name
// or "pad:" and a button name ("key:Return", "pad:start"); -1 for any other.
// The controls held go through the keymap like a player's keys.
int controlOfScriptName(const char* name);
void holdReplayControls(const std::vector<int>& controls);
// Called by endProcess before the process ends (the replay runner reports).
void setExitHook(void (*hook)(int status));

// ---------------------------------------------------------------------------
// Installing and starting: where the game's files live, the window's size
// and the sound volumes, all chosen by the shell before the game starts.

// The player's own data folder ($XDG_DATA_HOME/fennrow/, made when missing,
// ending in '/'); "" when the system has none.
std::string userDataFolder();
// Why userDataFolder() came back empty, as one line ("XDG_DATA_HOME (/x) is a
// file, not a folder").
std::string userDataFolderProblem();
// The folder the program file is in (ending in '/'); "" when unknown.
std::string programFolder();
// The player's language as the system says it, as a language code ("ja",
// "en"): LC_ALL, LC_MESSAGES, then LANG ("ja_JP.UTF-8" gives "ja"); in the
// browser, navigator.language ("ja-JP"). "" when nothing says, or only "C"
// or "POSIX".
std::string systemLanguage();
int isDirectory(const char* path); // 1 or 0
int fileExists(const char* path);  // 1 or 0
// Makes the folder and any missing parents: 0, or -1 with errno set.
int makeDirectories(const char* path);
int changeDirectory(const char* path); // 0 or -1 with errno set
std::string currentDirectory();
// The absolute path with "..", "." and links resolved as far as they exist.
std::string canonicalPath(const char* path);
// Copies a whole regular file (up to 1 MiB) through writeFileAtomic, the
// target's older file not kept. 0, or -1 with errno set, the failed step's
// path and one line saying what went wrong (both may be null).
int copyFileAtomic(const char* from, const char* to, std::string* failedPath, std::string* why);

// The window is 640 x 480 times scale (1 and up); before initKit.
void setWindowScale(int scale);
// 1 while the window is fullscreen (the player may toggle it while playing).
int isFullscreen();
// The Settings screen's choices, at once (before initKit they wait for the
// window): fullscreen on or off; the window's scale (1..8, kept for leaving
// fullscreen); the picture grown by whole pixels only (no uneven pixels in a
// resized window); the game and its sound standing still while the window
// has no focus (never in a scripted run).
void setFullscreen(int on);
void resizeWindow(int scale);
int windowScale();
// The window's size as the player last dragged it (0 x 0: the scale's size,
// as after resizeWindow); before initKit it is the size the window opens at.
// A size below a quarter of the screen or beyond 16384 counts as none.
void setWindowSize(int width, int height);
void windowSize(int* width, int* height);
void setIntegerScaling(int on);
int integerScaling();
void setPauseOnFocusLoss(int on);
int pauseOnFocusLoss();
// loadSound for a tune: it plays at the music volume, every other sound at
// the effect volume.
int loadMusic(const char* path);
// Volumes in percent (0 silent to 100 full), applied at once and to every
// later play.
void setSoundVolumes(int music, int effects);
// The volumes setSoundVolumes last set, in percent (either may be null).
void soundVolumes(int* music, int* effects);
