#!/usr/bin/python3
"""The browser build in a real browser: Debian's headless Chromium, driven by
Selenium and chromium-driver, plays build-web/ served on 127.0.0.1.

The page is fetched under Chromium's network throttling (20 Mbit/s, 40 ms):
the bytes and the time before the game's first frame, the wait for content
on the way into the first dungeon, the time from the decide press that chose
it to its floor (the service worker and the browser's cache passed by, as on
a first visit) and the whole game's size are judged against their goals.
It waits for the prologue and the title, compares their pixels with the
desktop build's frames (fennrow-replay on the same content and keys), keys
through a new game into the town and compares that too, measures the frame
cost over 600 frames in the town and on the first dungeon floor (timed in the
page with performance.now(), with the time the page's main thread waited for a
CPU beside it; reported, not judged), then reloads the page and continues the
saved game into the town: the save survived in the browser's storage. Last it
damages the stored save and checks that Continue shows what the desktop shows.
The stored save is exported, imported by the desktop game (fennrow
--import), and the desktop's save folder imported by the page again; a
damaged import is refused with a message. A phone in touch emulation plays
from the title into the first dungeon by touch alone, a start with language=ja in
settings.ini fetches the Japanese set and draws the title as the desktop does
in Japanese (an English start fetches none of it), and a reload with the
server gone and Chromium offline plays from the service worker's cache;
then the next build (one byte of its page changed) is served in its place:
its worker drops the old build's cache, and offline the new page shows.
On the way it presses Escape in fullscreen (the page leaves fullscreen and
the game's quit window opens; No goes on), hides the tab (the frames
and the sound stop), and at the end quits from the title: the page says the
game has ended and starts it again. No uncaught error may reach the console.

    web/browser_test.py BUILD_WEB REPLAY CONTENT OUT

Screenshots (the browser's and the desktop's) go to OUT. Exit status 0 when
everything held, 1 otherwise.
"""
import functools
import http.server
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service

WEB, REPLAY, CONTENT, OUT = [os.path.abspath(a) for a in sys.argv[1:5]]

# Keys as the page sees them (DOM key, code, Windows key code).
KEYS = {
    'z': ('z', 'KeyZ', 90), 'x': ('x', 'KeyX', 88), 'a': ('a', 'KeyA', 65),
    'up': ('ArrowUp', 'ArrowUp', 38), 'down': ('ArrowDown', 'ArrowDown', 40),
    'left': ('ArrowLeft', 'ArrowLeft', 37), 'right': ('ArrowRight', 'ArrowRight', 39),
    'esc': ('Escape', 'Escape', 27),
}

# One script of keys for both the desktop replay and the browser: "N keys"
# holds the keys for N input reads of the game, "N" waits N reads, "shot NAME" takes a
# picture. The same as the replay tests' walk from the prologue into the town.
NEW_GAME = """
45
shot prologue-a
30
shot prologue-b
2 z
45
shot title-a
30
shot title-b
1 z
10
1 z
40
shot town-a
30
shot town-b
3 z
3
3 z
10
"""
# The town's dungeon list, its first row, confirmed (the game is saved), and
# the title card and first tutorial windows of the dungeon.
TO_DUNGEON = """
1 up
1
1 z
10
1 z
10
1 z
20
220
2 z
2
5
2 z
2
60
2 z
2
20
"""
# The title's cursor starts on Continue when there is a save.
CONTINUE = """
20
2 z
30
1 z
40
shot continued-a
30
shot continued-b
"""

# From the prologue to the title's last entry (the cursor starts on New game
# over the damaged save; up goes round to Quit), which the test then chooses.
QUIT = """
45
2 z
60
1 up
3
"""

# A save file of the right length whose bytes are nonsense.
DAMAGED = bytes((i * 37 + 11) & 255 for i in range(1580))

failures = []
# The page's presented frames at each screenshot.
shot_frames = {}
# The page's clock (ms) at each press of decide, the latest last.
decide_presses = []


def check(ok, what):
    print(('ok    ' if ok else 'FAIL  ') + what, flush=True)
    if not ok:
        failures.append(what)


def steps(script):
    for line in script.strip().splitlines():
        parts = line.split()
        if not parts:
            continue
        if parts[0] == 'shot':
            yield ('shot', parts[1])
        else:
            yield ('keys', int(parts[0]), parts[1:])


# ---- the desktop's frames

def desktop_shots(data, script, prefix, args=()):
    lines = []
    for s in steps(script):
        if s[0] == 'shot':
            lines.append('shot ' + os.path.join(OUT, prefix + s[1] + '.png'))
        else:
            lines.append(' '.join([str(s[1])] + s[2]))
    path = os.path.join(OUT, prefix + 'script.txt')
    with open(path, 'w') as f:
        f.write('\n'.join(lines) + '\n')
    r = subprocess.run([REPLAY, '--data', data, '--input', path] + list(args), capture_output=True, text=True)
    if r.returncode != 0:
        print(r.stdout, r.stderr)
        sys.exit('browser test: the desktop replay failed')


# ---- the browser

class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder, port=0):
    handler = functools.partial(Quiet, directory=folder)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', port), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def browser(profile, autoplay=True):
    """Headless Chromium; autoplay=False keeps the browser's own rule that
    sound waits for a gesture on the page."""
    o = Options()
    o.binary_location = '/usr/bin/chromium'
    for a in ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
              '--disable-component-update', '--disable-sync', '--no-first-run', '--mute-audio',
              '--window-size=1000,760', '--user-data-dir=' + profile] + (
                  ['--autoplay-policy=no-user-gesture-required'] if autoplay else []):
        o.add_argument(a)
    o.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
    return webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=o)


def frames(d, counter='presentedFrames'):
    return d.execute_script('return window.Module && Module.%s || 0' % counter)


def wait_frames(d, n, limit=60, counter='presentedFrames'):
    start = frames(d, counter)
    end = time.time() + limit
    while frames(d, counter) < start + n:
        if time.time() > end:
            raise TimeoutError('the page counted %d of %d %s in %d s' % (frames(d, counter) - start, n, counter, limit))
        time.sleep(0.005)


def key(d, name, down):
    k, code, vk = KEYS[name]
    d.execute_cdp_cmd('Input.dispatchKeyEvent', {
        'type': 'rawKeyDown' if down else 'keyUp', 'key': k, 'code': code,
        'windowsVirtualKeyCode': vk, 'nativeVirtualKeyCode': vk})


def play(d, script, prefix):
    for s in steps(script):
        if s[0] == 'shot':
            d.get_screenshot_as_file(os.path.join(OUT, prefix + s[1] + '.png'))
            shot_frames[prefix + s[1]] = frames(d)
            continue
        # As in the replay, N counts the game's input reads (the dungeon's
        # title card, for one, presents frames without reading).
        n, keys = s[1], s[2]
        for k in keys:
            key(d, k, True)
        if 'z' in keys:
            decide_presses.append(d.execute_script('return performance.now()'))
        wait_frames(d, n, counter='inputReads')
        for k in keys:
            key(d, k, False)


def canvas_pixels(d, shot):
    """The 640 x 480 picture of the canvas inside a page screenshot."""
    r = d.execute_script('var r = Module.canvas.getBoundingClientRect();'
                         'return [r.left, r.top, r.width, r.height, window.devicePixelRatio];')
    left, top, w, h, ratio = [v * r[4] for v in r[:4]] + [r[4]]
    page = Image.open(shot).convert('RGB')
    return lambda x, y: page.getpixel((int(left + (x + 0.5) * w / 640), int(top + (y + 0.5) * h / 480)))


def matching(d, name, prefix_web, prefix_desk):
    """Of the pixels on a grid that stand still in the desktop's two frames
    of a scene (a and b), how many, and how many match the browser's frame
    (with up to five that do not)."""
    a = Image.open(os.path.join(OUT, prefix_desk + name + '-a.png')).convert('RGB')
    b = Image.open(os.path.join(OUT, prefix_desk + name + '-b.png')).convert('RGB')
    web = canvas_pixels(d, os.path.join(OUT, prefix_web + name + '-b.png'))
    still = same = 0
    worst = []
    for y in range(12, 480, 24):
        for x in range(10, 640, 20):
            pa, pb = a.getpixel((x, y)), b.getpixel((x, y))
            if pa != pb:
                continue
            still += 1
            pw = web(x, y)
            if max(abs(pa[i] - pw[i]) for i in range(3)) <= 6:
                same += 1
            elif len(worst) < 5:
                worst.append('(%d,%d) desktop %s browser %s' % (x, y, pa, pw))
    return still, same, worst


def compare(d, name, prefix_web, prefix_desk, label=None):
    """Pixels on a grid that stand still in the desktop's two frames of a
    scene (a and b) must match the browser's frame."""
    still, same, worst = matching(d, name, prefix_web, prefix_desk)
    check(still >= 100 and same >= still * 0.97,
          '%s: %d of %d still pixels match the desktop frame %s' % (label or name, same, still, '; '.join(worst)))


def page_process(profile):
    """The renderer process of the game's page (Linux): of this browser's
    renderers, the one that has used the most CPU time. None elsewhere."""
    best, most = None, -1
    for entry in os.listdir('/proc') if os.path.isdir('/proc') else []:
        if not entry.isdigit():
            continue
        try:
            with open('/proc/%s/cmdline' % entry, 'rb') as f:
                cmd = f.read().replace(b'\0', b' ')
            if b'--type=renderer' not in cmd or b'--top-chrome-webui' in cmd or profile.encode() not in cmd:
                continue
        except OSError:
            continue
        used = cpu_wait(int(entry))
        if used and used[0] > most:
            best, most = int(entry), used[0]
    return best


def cpu_wait(pid):
    """Nanoseconds the process's main thread has run and has waited, ready,
    for a CPU (the scheduler's own count); None where there is no such count."""
    try:
        with open('/proc/%d/task/%d/schedstat' % (pid, pid)) as f:
            return [int(v) for v in f.read().split()[:2]]
    except (OSError, ValueError):
        return None


class Hiccups(threading.Thread):
    """A thread that sleeps 5 ms at a time and keeps the longest it overslept:
    when the whole machine stops for a moment (a virtual machine its host does
    not run), every thread oversleeps by that long, the page's included."""

    def __init__(self):
        super().__init__(daemon=True)
        self.longest = 0.0
        self.done = threading.Event()

    def run(self):
        before = time.monotonic()
        while not self.done.wait(0.005):
            now = time.monotonic()
            self.longest = max(self.longest, now - before - 0.005)
            before = now

    def stop(self):
        self.done.set()
        self.join()
        return self.longest


def frame_cost(d, what, pid):
    """The cost of the next 600 frames, timed in the page. The machine is
    shared: while other processes keep its cores busy the page's main thread
    waits for a CPU in the middle of frames, and that wait is in the frame
    costs too. The scheduler's count of it is reported alongside."""
    before = cpu_wait(pid) if pid else None
    hiccups = Hiccups()
    hiccups.start()
    start = frames(d)
    t0 = time.time()
    wait_frames(d, 600, limit=120)
    window = time.time() - t0
    stall = hiccups.stop()
    after = cpu_wait(pid) if pid else None
    # (A frame or two more may have been shown by now: the first 600 count.)
    costs, slept = d.execute_script('var n = Module.presentedFrames - arguments[0];'
                                    'return [Module.frameCosts.slice(-n).slice(0, 600),'
                                    '        Module.frameSleeps.slice(-n).slice(0, 600)];', start)
    avg = sum(costs) / len(costs)
    print('frame cost in the %s over %d frames: average %.2f ms, worst %.2f ms (besides %.0f ms slept in %d frames)' %
          (what, len(costs), avg, max(costs), sum(slept), sum(1 for t in slept if t > 0)), flush=True)
    # Every frame's cost is kept in the report, to see whether the worst ones
    # come at a rhythm (the page's own work) or once (a first use). The time
    # the game slept within a frame (the dungeon paces itself after each
    # present) is not in the cost: the page runs meanwhile.
    r = {'frames': len(costs), 'average_ms': round(avg, 3), 'worst_ms': round(max(costs), 3),
         'costs_ms': [round(c, 2) for c in costs], 'slept_ms': [round(t, 2) for t in slept]}
    if before and after:
        ran, waited = (after[0] - before[0]) / 1e6, (after[1] - before[1]) / 1e6
        r.update({'window_ms': round(window * 1000), 'main_thread_ran_ms': round(ran),
                  'main_thread_waited_for_cpu_ms': round(waited)})
        print("  meanwhile the page's main thread ran %.0f ms and waited %.0f ms for a CPU held by other "
              "processes or the browser's other threads (%.1f ms a frame, %.0f%% of the %.1f s)" %
              (ran, waited, waited / len(costs), 100 * waited / 1000 / window, window), flush=True)
    r['longest_stall_ms'] = round(stall * 1000, 1)
    print('  the longest a 5 ms sleep in the test overslept meanwhile: %.1f ms' % (stall * 1000), flush=True)
    return r


# Chromium's network throttling for the load figures: 20 Mbit/s each way and
# 40 ms of latency.
THROTTLE = {'offline': False, 'latency': 40, 'downloadThroughput': 20e6 / 8, 'uploadThroughput': 20e6 / 8}
GOAL_TITLE_BYTES = 3 * 1000 * 1000
GOAL_TITLE_MS = 3000
GOAL_DUNGEON_MS = 3000
GOAL_WHOLE_BYTES = 12 * 1000 * 1000


def fetched_bytes(d):
    """Bytes the page has fetched so far, headers included, as the browser
    counts them (the page and everything it asked for)."""
    return d.execute_script(
        'return performance.getEntriesByType("navigation").concat(performance.getEntriesByType("resource"))'
        '.reduce(function (n, e) { return n + (e.transferSize || 0); }, 0);')


def dungeon_floor_ms(d):
    """From the decide press that chose the dungeon to the first frame shown
    after the game asked for the dungeon's tune (it does so on the way in,
    the floor's first frame next) and after every set that came in since
    the press. The press is the last before that ask."""
    asked, sets, times = d.execute_script('return [Module.fennrowAsked, Module.fennrowSetsLoaded, Module.frameTimes];')
    tunes = sorted((at, n) for n, at in asked.items() if n.startswith('music-dangeon'))
    if not tunes:
        check(False, 'the game asked for a dungeon tune (%s)' % sorted(asked))
        return 1e9
    tune_at, tune = tunes[0]
    press = max([t for t in decide_presses if t < tune_at] or [0])
    ready = max([tune_at] + [at for _, at in sets if at > press])
    shown = min([t for t in times if t > ready] or [1e9])
    print('load: the dungeon chosen at %.0f ms; %s asked for at +%.0f, every set in at +%.0f, the next frame at +%.0f'
          ' (sets loaded: %s)' % (press, tune, tune_at - press, ready - press, shown - press,
                                  ', '.join('%s at %+.0f' % (n, at - press) for n, at in sets)), flush=True)
    return shown - press


def whole_game_bytes():
    """What a player downloads to have every part of the game: the page, the
    code and every content set but the language packs and the packs of
    packs/ (listed ahead), which only a player who puts one on fetches."""
    with open(os.path.join(WEB, 'packs.json')) as f:
        listing = json.load(f)
    sets = [s for n, s in listing['sets'].items() if n not in listing.get('listedAhead', [])]
    files = ['index.html', 'fennrow.js', 'fennrow.wasm.gz', 'packs.json'] + [s['url'] for s in sets]
    return sum(os.path.getsize(os.path.join(WEB, n)) for n in files)


def judge(report, name, value, goal, unit):
    met = value <= goal
    report.setdefault('load', {})[name] = value
    print('load: %-34s %10s %s (goal %s %s: %s)' % (name, '{:,}'.format(round(value)), unit, '{:,}'.format(goal), unit,
                                                   'met' if met else 'NOT MET'), flush=True)
    check(met, 'load goal: %s %d %s within %d' % (name, value, unit, goal))


# From the start to the title, for the Japanese start.
TO_TITLE = """
45
30
2 z
45
shot title-a
30
shot title-b
"""


def japanese_start(url, profile, tmp):
    """A player who chose Japanese (language=ja in settings.ini): the page
    fetches the Japanese set at the start, and the title is drawn as the
    desktop draws it in Japanese, not as in English. Before that choice the
    start fetches none of it."""
    # The desktop's on a content root with no save yet, as the page's.
    data = os.path.join(tmp, 'data-ja')
    os.makedirs(data)
    for e in os.listdir(CONTENT):
        if e != 'savedata':
            os.symlink(os.path.join(CONTENT, e), os.path.join(data, e))
    desktop_shots(data, TO_TITLE, 'desktop-ja-', ['--language', 'ja'])
    with open(os.path.join(WEB, 'packs.json')) as f:
        ja = json.load(f)['sets'].get('lang-ja')
    check(ja is not None, 'the Japanese pack is a content set of its own')
    if ja is None:
        return
    print('load: the Japanese set (lang-ja) %s bytes' % '{:,}'.format(ja['bytes']), flush=True)
    d = browser(profile)
    try:
        d.get(url)
        wait_frames(d, 1, limit=120)
        play(d, TO_TITLE, 'browser-en-')
        asked = d.execute_script('return Object.keys(Module.fennrowAsked);')
        check('lang-ja' not in asked, 'an English start asks for no Japanese file (sets asked: %s)' % sorted(asked))
        stored = d.execute_script('return Module.fennrowStoredSaves')
        d.execute_script('Module.fennrowFS.writeFile("/savedata/settings.ini", "language=ja\\n");'
                         'Module.fennrowPersist();')
        end = time.time() + 30
        while (d.execute_script('return Module.fennrowStoredSaves') <= stored or
               d.execute_script('return Module.fennrowSaving()')) and time.time() < end:
            time.sleep(0.05)
        d.refresh()
        wait_frames(d, 1, limit=120)
        play(d, TO_TITLE, 'browser-ja-')
        sets = [n for n, _ in d.execute_script('return Module.fennrowSetsLoaded;')]
        check('lang-ja' in sets, 'a Japanese start fetches the Japanese set (sets in: %s)' % sets)
        compare(d, 'title', 'browser-ja-', 'desktop-ja-', 'the title in Japanese')
        still, same, _ = matching(d, 'title', 'browser-ja-', 'desktop-')
        check(same < still * 0.97, 'the Japanese title is not the English one (%d of %d still pixels alike)' %
              (same, still))
    finally:
        d.get_screenshot_as_file(os.path.join(OUT, 'browser-ja-last.png'))
        log = d.get_log('browser')
        errors = [e['message'] for e in log if e['level'] == 'SEVERE' and
                  (e.get('source') != 'console-api' or 'Uncaught' in e['message'])]
        check(not errors, 'no uncaught error or failed fetch in the console of the Japanese start (%d: %s)' %
              (len(errors), '; '.join(errors[:3])))
        d.quit()


# The touch controls standing for each key of the scripts: a button's id, or
# the pad with where on it (fractions of its size from its centre).
TOUCH = {'z': 't-decide', 'x': 't-cancel', 'a': 't-menu', 's': 't-skill', 'q': 't-prev', 'w': 't-next',
         'up': ('pad', 0, -0.35), 'down': ('pad', 0, 0.35), 'left': ('pad', -0.35, 0), 'right': ('pad', 0.35, 0)}


def touch_points(d, keys):
    points = []
    for k in keys:
        t = TOUCH[k]
        el, fx, fy = (t, 0, 0) if isinstance(t, str) else t
        r = d.execute_script('var r = document.getElementById(arguments[0]).getBoundingClientRect();'
                             'return [r.left, r.top, r.width, r.height];', el)
        points.append({'x': r[0] + r[2] * (0.5 + fx), 'y': r[1] + r[3] * (0.5 + fy), 'id': len(points)})
    return points


def touch(d, points):
    d.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchStart' if points else 'touchEnd',
                                                   'touchPoints': points})


def play_touch(d, script, prefix):
    """The key script played on the touch controls alone."""
    for s in steps(script):
        if s[0] == 'shot':
            d.get_screenshot_as_file(os.path.join(OUT, prefix + s[1] + '.png'))
            continue
        n, keys = s[1], s[2]
        if keys:
            touch(d, touch_points(d, keys))
        wait_frames(d, n, counter='inputReads')
        if keys:
            touch(d, [])


def phone(d, width, height, angle):
    d.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
        'width': width, 'height': height, 'deviceScaleFactor': 2, 'mobile': True,
        'screenOrientation': {'type': 'portraitPrimary' if angle == 0 else 'landscapePrimary', 'angle': angle}})


def touch_game(url, profile):
    """A phone in Chromium's touch emulation: the layout in both orientations
    (screenshots phone-portrait.png and phone-landscape.png), a touch on the
    picture that holds nothing, and a new game from the title to the first
    dungeon floor by touch alone. Sound waits for a gesture here, as in a
    browser as it comes: the page starts it on the first touch, with nothing
    said about the sound in the console."""
    d = browser(profile, autoplay=False)
    try:
        phone(d, 390, 844, 0)
        d.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 5})
        d.get(url)
        wait_frames(d, 1, limit=120)
        check(d.execute_script('return document.body.classList.contains("touch")'),
              'a touch screen gets the touch controls')
        play_touch(d, '45\n2 z\n60\n', 'phone-')

        def layout(name):
            d.get_screenshot_as_file(os.path.join(OUT, 'phone-%s.png' % name))
            r = d.execute_script(
                'function box(e) { var r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; }'
                'var all = ["pad", "t-prev", "t-next", "t-menu", "t-skill", "t-cancel", "t-decide"];'
                'return [box(Module.canvas), all.map(function (id) { return box(document.getElementById(id)); }),'
                ' window.innerWidth, window.innerHeight];')
            pic, ctls, w, h = r
            inside = all(c[0] >= 0 and c[1] >= 0 and c[2] <= w + 0.5 and c[3] <= h + 0.5 for c in ctls + [pic])
            apart = all(c[2] <= pic[0] + 0.5 or c[0] >= pic[2] - 0.5 or c[3] <= pic[1] + 0.5 or c[1] >= pic[3] - 0.5
                        for c in ctls)
            thumbs = min(min(c[2] - c[0], c[3] - c[1]) for c in ctls)
            print('touch: %s: picture %.0f x %.0f px in %d x %d, smallest control %.0f px' %
                  (name, pic[2] - pic[0], pic[3] - pic[1], w, h, thumbs), flush=True)
            check(inside and apart and thumbs >= 44,
                  'touch layout %s: picture and controls on the screen, apart, controls at least 44 px' % name)
            return pic

        pic = layout('portrait')
        check(pic[2] - pic[0] >= 389, 'portrait: the picture is as wide as the screen')
        phone(d, 844, 390, 90)
        time.sleep(0.5)
        pic = layout('landscape')
        check(pic[3] - pic[1] >= 389, 'landscape: the picture is as tall as the screen')
        # A touch on the picture holds no key.
        touch(d, [{'x': (pic[0] + pic[2]) / 2, 'y': (pic[1] + pic[3]) / 2, 'id': 0}])
        wait_frames(d, 5)
        held = d.execute_script('return Module.fennrowTouchBits | 0')
        touch(d, [])
        check(held == 0, 'a touch on the picture holds no key (%d)' % held)
        play_touch(d, '1 z\n10\n1 z\n40\n3 z\n3\n3 z\n10\n' + TO_DUNGEON, 'phone-')
        d.get_screenshot_as_file(os.path.join(OUT, 'phone-dungeon.png'))
        sets = [n for n, _ in d.execute_script('return Module.fennrowSetsLoaded')]
        check('music-dangeon_01_01' in sets and 'dungeon' in sets,
              'by touch alone from the title into the first dungeon (content sets %s)' % sets)
        audio = d.execute_script('var c = Module.SDL2 && Module.SDL2.audioContext; return c ? c.state : "none";')
        check(audio == 'running', 'the sound started with the first touch (%s)' % audio)
        log = d.get_log('browser')
        errors = [e['message'] for e in log if e['level'] == 'SEVERE' and
                  (e.get('source') != 'console-api' or 'Uncaught' in e['message'])]
        check(not errors, 'no uncaught error in the console of the touch game (%s)' % '; '.join(errors[:3]))
        said = [e['message'] for e in log if 'AudioContext' in e['message']]
        check(not said, 'nothing about the AudioContext in the console (%s)' % '; '.join(said[:2]))
    finally:
        d.quit()


def offline_game(profile):
    """A first visit, then the same page reloaded with the server gone and
    Chromium offline: the service worker's cache (named by the build) holds
    every file, and a new game goes from the title into the first dungeon."""
    with open(os.path.join(WEB, 'sw.js')) as f:
        worker = f.read()
    build = re.search(r"var BUILD = '([0-9a-f]+)'", worker).group(1)
    kept = json.loads(re.search(r'var FILES = (\[.*\]);', worker).group(1))
    server = serve(WEB)
    url = 'http://127.0.0.1:%d/' % server.server_address[1]
    d = browser(profile)
    try:
        d.get(url)
        wait_frames(d, 1, limit=120)
        end = time.time() + 120
        caches = []
        while time.time() < end:
            caches = d.execute_async_script(
                'var done = arguments[arguments.length - 1];'
                'caches.keys().then(function (names) {'
                '  return Promise.all(names.map(function (n) {'
                '    return caches.open(n).then(function (c) { return c.keys(); })'
                '      .then(function (r) { return [n, r.length]; }); }));'
                '}).then(done, function () { done([]); });')
            if caches and caches[0][1] >= len(kept) and d.execute_script('return !!navigator.serviceWorker.controller'):
                break
            time.sleep(0.5)
        with open(os.path.join(WEB, 'packs.json')) as f:
            listing = json.load(f)
        ahead = [listing['sets'][n]['url'] for n in listing.get('listedAhead', [])]
        check(ahead and not [u for u in ahead if u in kept],
              'the service worker fetches no language pack nor pack ahead (%s)' % ahead)
        check(caches == [['fennrow-' + build, len(kept)]],
              'the service worker keeps the build\'s %d files in its cache fennrow-%s (%s)' % (len(kept), build, caches))
        check(d.execute_script('return document.querySelector("link[rel=manifest]") !== null'),
              'the page names its web app manifest')
        server.shutdown()
        server.server_close()
        d.execute_cdp_cmd('Network.enable', {})
        d.execute_cdp_cmd('Network.emulateNetworkConditions',
                          {'offline': True, 'latency': 0, 'downloadThroughput': -1, 'uploadThroughput': -1})
        d.refresh()
        wait_frames(d, 1, limit=60)
        play(d, NEW_GAME + TO_DUNGEON, 'offline-')
        d.get_screenshot_as_file(os.path.join(OUT, 'offline-dungeon.png'))
        sets = [n for n, _ in d.execute_script('return Module.fennrowSetsLoaded')]
        ended = d.execute_script('return !!Module.fennrowEnded')
        check('music-dangeon_01_01' in sets and 'dungeon' in sets and not ended,
              'reloaded offline, a new game reaches the first dungeon (content sets %s)' % sets)
        next_build(d, server.server_address[1], kept, build)
    finally:
        d.quit()
        server.shutdown()


def cache_names(d):
    return d.execute_async_script(
        'var done = arguments[arguments.length - 1];'
        'caches.keys().then(function (names) {'
        '  return Promise.all(names.map(function (n) {'
        '    return caches.open(n).then(function (c) { return c.keys(); })'
        '      .then(function (r) { return [n, r.length]; }); }));'
        '}).then(done, function () { done([]); });')


def next_build(d, port, kept, old):
    """The next build served where the last one was (its page one tag
    different, so its cache has another name): a reload online brings its
    service worker, which drops the old build's cache, and a reload offline
    then shows the new build's page from the new cache."""
    nxt = tempfile.mkdtemp(prefix='fennrow-next-build-')
    with open(os.path.join(WEB, 'sw.js')) as f:
        later = json.loads(re.search(r'var LATER = (\[.*\]);', f.read()).group(1))
    for name in kept[1:] + later:
        shutil.copyfile(os.path.join(WEB, name), os.path.join(nxt, name))
    with open(os.path.join(nxt, 'index.html')) as f:
        page = f.read()
    with open(os.path.join(nxt, 'index.html'), 'w') as f:
        f.write(page.replace('<title>', '<meta name="fennrow-next-build" content="1"><title>', 1))
    here = os.path.dirname(os.path.abspath(__file__))
    subprocess.run([sys.executable, os.path.join(here, 'offline_files.py'), here, nxt,
                    os.path.join(WEB, 'stage', 'resource', 't_bg_00.png')], check=True, capture_output=True)
    with open(os.path.join(nxt, 'sw.js')) as f:
        new = re.search(r"var BUILD = '([0-9a-f]+)'", f.read()).group(1)
    server = serve(nxt, port)
    try:
        d.execute_cdp_cmd('Network.emulateNetworkConditions',
                          {'offline': False, 'latency': 0, 'downloadThroughput': -1, 'uploadThroughput': -1})
        d.refresh()
        wait_frames(d, 1, limit=60)
        end = time.time() + 120
        caches = []
        while time.time() < end:
            caches = cache_names(d)
            if caches == [['fennrow-' + new, len(kept)]]:
                break
            time.sleep(0.5)
        check(new != old and caches == [['fennrow-' + new, len(kept)]],
              'a new build\'s worker replaces the cache fennrow-%s by fennrow-%s (%s)' % (old, new, caches))
    finally:
        server.shutdown()
        server.server_close()
        shutil.rmtree(nxt, ignore_errors=True)
    d.execute_cdp_cmd('Network.emulateNetworkConditions',
                      {'offline': True, 'latency': 0, 'downloadThroughput': -1, 'uploadThroughput': -1})
    d.refresh()
    wait_frames(d, 30, limit=60)
    check(d.execute_script('return !!document.querySelector("meta[name=fennrow-next-build]")'),
          'reloaded offline, the page is the new build\'s, from its cache')


def transfer_file(files):
    """The one file of saves, as the page and `fennrow --import` read it."""
    out = b'FENNROW SAVES 1\n'
    for name, data in files:
        out += b'%s %d\n' % (name.encode(), len(data)) + data + b'\n'
    return out


def stored(d, name):
    return d.execute_script('var p = "/savedata/" + arguments[0];'
                            'return Module.fennrowFS.analyzePath(p).exists ?'
                            ' Array.from(Module.fennrowFS.readFile(p)) : null;', name)


def import_in_page(d, data):
    """Hands the file to the page's import, which starts the game again."""
    before = d.execute_script('return performance.timeOrigin')
    d.execute_script('Module.fennrowImportSaves(new Uint8Array(arguments[0]))', list(data))
    end = time.time() + 30
    while time.time() < end:
        try:
            if d.execute_script('return performance.timeOrigin') != before:
                break
        except Exception:
            pass
        time.sleep(0.1)
    wait_frames(d, 1, limit=120)
    wait_frames(d, 5)
    return '\n'.join(d.execute_script('return Module.fennrowErrLines || []'))


def move_saves(d, data, tmp):
    """The browser's saves exported, imported by the desktop game, and the
    desktop's save folder imported by the page again."""
    exported = d.execute_script('var b = Module.fennrowExportSaves(); return b ? Array.from(b) : null;')
    check(exported is not None, 'the page exports the saves')
    if exported is None:
        return
    path = os.path.join(OUT, 'browser.saves')
    with open(path, 'wb') as f:
        f.write(bytes(exported))
    save = bytes(stored(d, 'save.sav'))
    desk = os.path.join(tmp, 'desktop-saves')
    script = os.path.join(tmp, 'one-read.txt')
    with open(script, 'w') as f:
        f.write('1\n')
    fennrow = os.path.join(os.path.dirname(REPLAY), 'fennrow')
    r = subprocess.run([fennrow, '--data', data, '--save-dir', desk, '--import', path, '--replay', script],
                       capture_output=True, text=True)
    desk_save = None
    if os.path.exists(os.path.join(desk, 'save.sav')):
        with open(os.path.join(desk, 'save.sav'), 'rb') as f:
            desk_save = f.read()
    check(r.returncode == 0 and desk_save == save and 'imported the saves' in r.stderr,
          'the desktop imports the saves exported from the page (fennrow --import): %s' % r.stderr.strip()[:200])
    files = []
    for name in ('save.sav', 'KEY.sav', 'settings.ini'):
        if os.path.exists(os.path.join(desk, name)):
            with open(os.path.join(desk, name), 'rb') as f:
                files.append((name, f.read()))
    said = import_in_page(d, transfer_file(files))
    same = all(bytes(stored(d, n) or b'-') == b for n, b in files)
    check(same and 'imported the saves' in said,
          'the page imports the desktop\'s save folder (%s)' % ', '.join(n for n, _ in files))


def refused_import(d):
    """A damaged file: the game refuses it with a message and keeps the save."""
    before = stored(d, 'save.sav')
    damaged = bytes((i * 37 + 11) & 255 for i in range(1580))
    said = import_in_page(d, transfer_file([('save.sav', damaged), ('settings.ini', b'scale=2\n')]))
    d.get_screenshot_as_file(os.path.join(OUT, 'browser-import-refused.png'))
    check('were not imported: its saved game is damaged' in said and stored(d, 'save.sav') == before,
          'a damaged import is refused with a message and the save is kept (%s)' % said.strip()[-160:])


def err_lines(d):
    return d.execute_script('return Module.fennrowErrLines || []')


def quit_window(d):
    """Escape leaves fullscreen and opens the game's quit window (the page
    holds the game's Escape for it), which never ends the game by itself:
    No goes on."""
    def asked():
        return [l for l in err_lines(d) if l.startswith('fennrow: Quit Fennrow?')]
    before = len(asked())
    d.execute_cdp_cmd('Runtime.evaluate', {'expression': 'document.getElementById("stage").requestFullscreen()',
                                           'userGesture': True, 'awaitPromise': True})
    full = d.execute_script('return !!document.fullscreenElement')
    reads = frames(d, 'inputReads')
    key(d, 'esc', True)
    key(d, 'esc', False)
    end = time.time() + 20
    while time.time() < end and len(asked()) <= before:
        time.sleep(0.05)
    wait_frames(d, 10)
    d.get_screenshot_as_file(os.path.join(OUT, 'browser-quit-window.png'))
    check(len(asked()) > before, 'Escape opens the quit window (%s)' % ' | '.join(err_lines(d)[-2:]))
    if full:
        check(not d.execute_script('return !!document.fullscreenElement'), 'Escape leaves fullscreen')
    else:
        print('(headless Chromium did not go fullscreen: leaving it is not checked)', flush=True)
    held = d.execute_script('return Module.fennrowKeyBits | 0')
    check(held == 0, 'the page lets go of Escape once the game has read it (bits %d)' % held)
    # No is chosen first: decide answers it.
    key(d, 'z', True)
    wait_frames(d, 3, counter='inputReads')
    key(d, 'z', False)
    wait_frames(d, 30, counter='inputReads')
    check(d.execute_script('return !Module.fennrowEnded && document.getElementById("ended")'
                           '.classList.contains("hidden")') and frames(d, 'inputReads') > reads + 30,
          'No in the quit window goes on with the game')


def hidden_pause(d):
    """Another tab in front hides the game's: its frames stop until it is
    shown again, and its sound is suspended."""
    game = d.current_window_handle
    d.switch_to.new_window('tab')
    other = d.current_window_handle
    d.switch_to.window(game)
    hidden = d.execute_script('return document.hidden')
    if not hidden:
        # (Headless Chromium may keep every tab visible: then the page is
        # told so as the browser would.)
        d.execute_script('Object.defineProperty(document, "hidden", {value: true, configurable: true});'
                         'document.dispatchEvent(new Event("visibilitychange"));')
    t = frames(d)
    time.sleep(1.0)
    stopped = frames(d) - t
    audio = d.execute_script('var c = Module.SDL2 && Module.SDL2.audioContext; return c ? c.state : "none";')
    if not hidden:
        d.execute_script('delete document.hidden; document.dispatchEvent(new Event("visibilitychange"));')
    d.switch_to.window(other)
    d.close()
    d.switch_to.window(game)
    check(stopped <= 2, 'a hidden tab stops the frame clock (%d frames in 1 s hidden%s)' %
          (stopped, '' if hidden else ', hidden by the page\'s own property'))
    check(audio in ('suspended', 'none'), 'a hidden tab suspends the sound (%s)' % audio)
    wait_frames(d, 30)


def main():
    os.makedirs(OUT, exist_ok=True)
    tmp = tempfile.mkdtemp(prefix='fennrow-web-test-')
    try:
        # The desktop's frames, on a copy of the content root with its own saves.
        data = os.path.join(tmp, 'data')
        os.makedirs(data)
        for e in os.listdir(CONTENT):
            if e != 'savedata':
                os.symlink(os.path.join(CONTENT, e), os.path.join(data, e))
        desktop_shots(data, NEW_GAME + TO_DUNGEON + '1 esc\n', 'desktop-')
        desktop_shots(data, CONTINUE, 'desktop-')
        with open(os.path.join(data, 'savedata', 'save.sav'), 'wb') as f:
            f.write(DAMAGED)
        desktop_shots(data, CONTINUE, 'desktop-damaged-')

        server = serve(WEB)
        url = 'http://127.0.0.1:%d/' % server.server_address[1]
        d = browser(os.path.join(tmp, 'profile'))
        report = {}
        try:
            d.execute_cdp_cmd('Network.enable', {})
            d.execute_cdp_cmd('Network.emulateNetworkConditions', THROTTLE)
            d.execute_cdp_cmd('Network.setCacheDisabled', {'cacheDisabled': True})
            # Until the dungeon the page's fetches pass the service worker (whose
            # cache fills in the background after the first frame) and the
            # browser's cache: the dungeon's content comes as on a first visit.
            d.execute_cdp_cmd('Network.setBypassServiceWorker', {'bypass': True})
            d.get(url)
            check(d.title == 'Fennrow', 'the page is titled Fennrow')
            wait_frames(d, 1, limit=120)  # the front-end set is in and the game runs
            # The first frame is the prologue's, and the title follows with
            # nothing more to fetch.
            first = d.execute_script('return [Module.fennrowFirstFrameMs, Module.fennrowSetsLoaded];')
            judge(report, 'bytes before the first frame', fetched_bytes(d), GOAL_TITLE_BYTES, 'bytes')
            judge(report, 'ms to the first frame', first[0], GOAL_TITLE_MS, 'ms')
            play(d, NEW_GAME, 'browser-')
            waits = d.execute_script('return Module.fennrowWaits;')
            check(not [w for w in waits if w['frame'] <= shot_frames['browser-title-b']],
                  'the prologue and the title waited for no content set (%s)' % waits)
            for name in ('prologue', 'title', 'town'):
                compare(d, name, 'browser-', 'desktop-')
            page = page_process(os.path.join(tmp, 'profile'))
            report['town'] = frame_cost(d, 'town', page)
            quit_window(d)
            # A hidden tab stops the frame clock.
            hidden_pause(d)
            play(d, TO_DUNGEON, 'browser-')
            d.get_screenshot_as_file(os.path.join(OUT, 'browser-dungeon.png'))
            waits = d.execute_script('return Module.fennrowWaits;')
            sets = d.execute_script('return Module.fennrowSetsLoaded;')
            report['load']['sets'] = sets
            report['load']['waits'] = waits
            if waits:
                # From the game's first wait for a set on the way in to the
                # first frame it presented after the last set came in.
                dungeon = [w for w in waits if w['frame'] > shot_frames['browser-town-b']]
                start = dungeon[0]['at'] if dungeon else 0
                done = d.execute_script('return Module.fennrowFirstFrameAfterSets;')
                print('load: the dungeon waited for %s' % sorted(set(w['set'] for w in dungeon)), flush=True)
                if dungeon and done:
                    judge(report, 'ms the dungeon waited for content', done - start, GOAL_DUNGEON_MS, 'ms')
            judge(report, 'ms from choosing the dungeon to its floor', dungeon_floor_ms(d), GOAL_DUNGEON_MS, 'ms')
            d.execute_cdp_cmd('Network.setCacheDisabled', {'cacheDisabled': False})
            d.execute_cdp_cmd('Network.setBypassServiceWorker', {'bypass': False})
            judge(report, 'bytes of the whole game', whole_game_bytes(), GOAL_WHOLE_BYTES, 'bytes')
            asked = d.execute_script('return Object.keys(Module.fennrowAsked);')
            check(not [n for n in asked if n.startswith(('lang-', 'pack-'))],
                  'an English game into the dungeon asks for no language pack nor pack (sets asked: %s)' % sorted(asked))
            d.execute_cdp_cmd('Network.emulateNetworkConditions',
                              {'offline': False, 'latency': 0, 'downloadThroughput': -1, 'uploadThroughput': -1})
            key(d, 'right', True)  # walking, so the floor scrolls while it is timed
            report['dungeon'] = frame_cost(d, 'dungeon', page)
            key(d, 'right', False)
            d.get_screenshot_as_file(os.path.join(OUT, 'browser-dungeon-walked.png'))
            end = time.time() + 30
            while (d.execute_script('return Module.fennrowStoredSaves') < 1 or
                   d.execute_script('return Module.fennrowSaving()')) and time.time() < end:
                time.sleep(0.05)
            check(d.execute_script('return Module.fennrowStoredSaves') >= 1,
                  'the save was stored in the browser')
            move_saves(d, data, tmp)

            d.refresh()
            wait_frames(d, 1, limit=120)
            play(d, CONTINUE, 'browser-')
            compare(d, 'continued', 'browser-', 'desktop-', 'continued after a reload')

            refused_import(d)
            # A damaged stored save: Continue behaves as on the desktop.
            stored = d.execute_script('return Module.fennrowStoredSaves')
            d.execute_script('Module.fennrowFS.writeFile("/savedata/save.sav", new Uint8Array(arguments[0]));'
                             'Module.fennrowPersist();', list(DAMAGED))
            end = time.time() + 30
            while d.execute_script('return Module.fennrowStoredSaves') <= stored and time.time() < end:
                time.sleep(0.05)
            d.refresh()
            wait_frames(d, 1, limit=120)
            play(d, CONTINUE, 'browser-damaged-')
            compare(d, 'continued', 'browser-damaged-', 'desktop-damaged-', 'continue on a damaged save')
            # Reported, not judged: the goal is an average under 4 ms and a
            # worst frame under 16 ms.
            # The game ends from the title's last entry: the page says so and
            # starts again.
            d.refresh()
            wait_frames(d, 1, limit=120)
            play(d, QUIT, 'browser-end-')
            key(d, 'z', True)
            end = time.time() + 20
            while time.time() < end and d.execute_script('return document.getElementById("ended").classList'
                                                         '.contains("hidden")'):
                time.sleep(0.1)
            key(d, 'z', False)
            d.get_screenshot_as_file(os.path.join(OUT, 'browser-ended.png'))
            check(not d.execute_script('return document.getElementById("ended").classList.contains("hidden")'),
                  'when the game ends the page says so (%s)' % d.execute_script(
                      'return document.getElementById("ended-text").textContent'))
            d.execute_script('document.getElementById("restart").click()')
            end = time.time() + 60
            while time.time() < end and not d.execute_script('return window.Module && Module.presentedFrames > 30'
                                                             ' && !Module.fennrowEnded'):
                time.sleep(0.1)
            check(d.execute_script('return Module.presentedFrames > 30 && document.getElementById("ended")'
                                   '.classList.contains("hidden")'), 'Start again runs the game anew')
            for name in ('town', 'dungeon'):
                r = report[name]
                met = r['average_ms'] < 4 and r['worst_ms'] < 16
                busy = ''
                if not met and r.get('main_thread_waited_for_cpu_ms', 0) > 0.1 * r.get('window_ms', 0):
                    busy = (' (on a busy machine: the page waited %.1f ms a frame for a CPU)' %
                            (r['main_thread_waited_for_cpu_ms'] / r['frames']))
                elif not met and r['longest_stall_ms'] >= r['worst_ms'] - 16:
                    busy = (' (a 5 ms sleep in the test overslept by %.0f ms in the same window, enough for '
                            'the worst frame: the whole machine may have stopped)' % r['longest_stall_ms'])
                print('frame cost goal in the %s: %s%s' % (name, 'met' if met else 'not met', busy))
        except Exception:
            print('browser test: the page at the failure: %s' % d.execute_script(
                'return window.Module && [Module.presentedFrames, Module.inputReads, Module.fennrowSetsLoaded,'
                ' Module.fennrowWaits, Module.fennrowEnded, document.getElementById("ended-text").textContent]'))
            raise
        finally:
            d.get_screenshot_as_file(os.path.join(OUT, 'browser-last.png'))
            log = d.get_log('browser')
            with open(os.path.join(OUT, 'console.txt'), 'w') as f:
                for e in log:
                    f.write('%s %s\n' % (e['level'], e['message']))
            # The game's own stderr lines (a damaged save it refuses) are
            # console errors too; an uncaught error or a failed fetch is not
            # the game's.
            errors = [e['message'] for e in log if e['level'] == 'SEVERE' and
                      (e.get('source') != 'console-api' or 'Uncaught' in e['message'])]
            check(not errors, 'no uncaught error or failed fetch in the console (%d: %s)' %
                  (len(errors), '; '.join(errors[:3])))
            d.quit()
        try:
            japanese_start(url, os.path.join(tmp, 'ja-profile'), tmp)
            touch_game(url, os.path.join(tmp, 'phone-profile'))
        finally:
            server.shutdown()
        offline_game(os.path.join(tmp, 'offline-profile'))
        with open(os.path.join(OUT, 'frame-cost.json'), 'w') as f:
            json.dump(report, f, indent=1)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    print('browser test: %s (screenshots in %s)' % ('FAILED' if failures else 'passed', OUT))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
