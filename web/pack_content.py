#!/usr/bin/python3
"""Packs the browser's content into sets the page fetches when first needed.

    web/pack_content.py STAGE OUT PNG_CACHE

STAGE is the content root as the browser's file system holds it (plain
resource folder, maps, scripts, tables, the cut font). Every file goes into
one set by the rules below: the front-end set the prologue and the title
need (with the maps, scripts and tables, small once packed), fetched before
the game starts; the town set, which the page starts fetching in the
background as the game loads its first picture from it; each language pack
and each pack of packs/, fetched when the game first reads a file of it; the
dungeon set (its
pictures, effects and the land screen's), fetched with the first dungeon; each
dungeon tune, fetched when a dungeon that plays it is entered; the ending. The
game waits for a set only where it needs a file of it: a sound or a text file
at once, a picture at its first draw (the kit reads the picture's size from the
list meanwhile). A set is one file
named by its contents' hash (so a new build never meets an old copy in a
cache), gzip-packed when that saves a tenth or more (the reference server
compresses nothing), listed in OUT/packs.json with where each file lies in it.
Every picture is recompressed first (optipng, lossless, keeping its colour
type and depth: a quarter smaller), each once: the results are kept in
PNG_CACHE by the picture's hash. Prints each set's size.
"""
import concurrent.futures
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import struct
import sys

STAGE, OUT, PNG_CACHE = sys.argv[1:4]

# (set, pattern over the path from the root, lower case). First match wins;
# whatever matches none is in the town set, which the page starts fetching as
# soon as the game loads its first picture from it (at start-up, while the
# prologue plays).
RULES = [
    # A language pack and each pack in packs/ is a set of its own, fetched
    # when the game first reads a file of it: an English player fetches none.
    # Their pack.ini come first, as the game reads them to list what there is
    # (the page shows the other files as empty ones until their set is in).
    ('front', r'(?:lang|packs)/[^/]+/pack\.ini'),
    ('lang-{0}', r'lang/([^/]+)/.*'),
    ('pack-{0}', r'packs/([^/]+)/.*'),
    # What the prologue and the title show and play, and every small text
    # file (the maps are 2 MB plain and a twentieth of that packed).
    ('front', r'resource/(?:titleprologo|load|t_title_.*|t_version|t_tow_key|t_bg_00|c_.*)\.png'),
    ('front', r'resource/fennrow\(loop\d\)\.mp3|resource/(?:town|no_use_02)\.mp3'),
    ('front', r'resource/(?:choice|ok|cansel|failure)\.wav'),
    ('front', r'(?:map|conv|danjonconv)/.*|usr/.*'),
    ('music-{0}', r'resource/(dangeon_[\d_]+)\.mp3'),
    ('ending', r'resource/ed_.*'),
    ('dungeon', r'resource/(?:d_|g_|t_res_|result_).*'),
    ('dungeon', r'resource/[^/]*\.(?:wav|mp3)'),
]
RULES = [(name, re.compile(p)) for name, p in RULES]


def set_of(rel):
    low = rel.lower()
    for name, pattern in RULES:
        m = pattern.fullmatch(low)
        if m:
            return name.replace('{0}', m.group(1)) if '{0}' in name else name
    return 'town'


def png_size(data):
    """Width and height from a PNG's header; (0, 0) for anything else."""
    if len(data) >= 24 and data[:8] == b'\x89PNG\r\n\x1a\n' and data[12:16] == b'IHDR':
        return struct.unpack('>II', data[16:24])
    return 0, 0


def smaller_png(path):
    """The picture at path replaced by its recompressed copy."""
    with open(path, 'rb') as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    kept = os.path.join(PNG_CACHE, digest + '.png')
    if not os.path.exists(kept):
        work = kept + '.%d.tmp.png' % os.getpid()
        shutil.copyfile(path, work)
        subprocess.run(['optipng', '-quiet', '-o2', '-nb', '-nc', '-np', '-strip', 'all', work], check=True)
        if os.path.getsize(work) > os.path.getsize(path):
            shutil.copyfile(path, work)
        os.replace(work, kept)
    shutil.copyfile(kept, path)


def main():
    os.makedirs(PNG_CACHE, exist_ok=True)
    pngs = [os.path.join(dp, n) for dp, _, names in os.walk(STAGE) for n in names if n.lower().endswith('.png')]
    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        list(pool.map(smaller_png, pngs))
    sets = {}
    for dirpath, _, names in os.walk(STAGE):
        for n in sorted(names):
            full = os.path.join(dirpath, n)
            rel = os.path.relpath(full, STAGE).replace(os.sep, '/')
            sets.setdefault(set_of(rel), []).append(rel)
    os.makedirs(OUT, exist_ok=True)
    for old in os.listdir(OUT):
        if old.endswith('.pack'):
            os.unlink(os.path.join(OUT, old))
    listing = {}
    for name in sorted(sets):
        blob = bytearray()
        files = []
        for rel in sorted(sets[name]):
            with open(os.path.join(STAGE, rel), 'rb') as f:
                data = f.read()
            files.append(['/' + rel, len(blob), len(data)] + list(png_size(data)))
            blob += data
        packed = gzip.compress(bytes(blob), 9, mtime=0)
        zipped = len(packed) <= len(blob) * 0.9
        body = packed if zipped else bytes(blob)
        file_name = '%s-%s.pack' % (name, hashlib.sha256(body).hexdigest()[:12])
        with open(os.path.join(OUT, file_name), 'wb') as f:
            f.write(body)
        listing[name] = {'url': file_name, 'bytes': len(body), 'size': len(blob), 'gzip': zipped, 'files': files}
        print('pack: %-10s %5d files %8d KiB%s' % (name, len(files), len(body) // 1024,
                                                   ' (gzip, %d KiB plain)' % (len(blob) // 1024) if zipped else ''))
    with open(os.path.join(OUT, 'packs.json'), 'w') as f:
        ahead = [n for n in sorted(listing) if n.startswith(('lang-', 'pack-'))]
        json.dump({'first': ['front'], 'listedAhead': ahead, 'sets': listing}, f, separators=(',', ':'))


if __name__ == '__main__':
    main()
