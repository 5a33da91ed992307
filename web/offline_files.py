#!/usr/bin/python3
"""Makes the page's offline files in OUT: the icons of the web app manifest
(cut from the title picture) and the service worker (web/sw.js) with this
build's name and the list of its files.

    web/offline_files.py WEB OUT TITLE_PICTURE

The build's name is a hash of every file the worker keeps, so a new build
gets a new cache and the old one is dropped.
"""
import hashlib
import json
import os
import shutil
import sys

from PIL import Image

WEB, OUT, TITLE = sys.argv[1:4]


def icons():
    with Image.open(TITLE) as picture:
        picture = picture.convert('RGB')
        side = min(picture.size)
        left, top = (picture.size[0] - side) // 2, (picture.size[1] - side) // 2
        square = picture.crop((left, top, left + side, top + side))
        for size in (192, 512):
            square.resize((size, size), Image.LANCZOS).save(os.path.join(OUT, 'icon-%d.png' % size), optimize=True)


def main():
    icons()
    shutil.copyfile(os.path.join(WEB, 'manifest.webmanifest'), os.path.join(OUT, 'manifest.webmanifest'))
    with open(os.path.join(OUT, 'packs.json')) as f:
        listing = json.load(f)
    sets, ahead = listing['sets'], listing.get('listedAhead', [])
    files = ['index.html', 'fennrow.js', 'fennrow.wasm.gz', 'packs.json', 'manifest.webmanifest',
             'icon-192.png', 'icon-512.png'] + sorted(s['url'] for n, s in sets.items() if n not in ahead)
    # A language pack's set and a pack's are kept once the game has fetched
    # them: an English player never downloads the Japanese one.
    later = sorted(sets[n]['url'] for n in ahead)
    digest = hashlib.sha256()
    for name in files + later:
        with open(os.path.join(OUT, name), 'rb') as f:
            digest.update(name.encode() + b'\0' + hashlib.sha256(f.read()).digest())
    build = digest.hexdigest()[:16]
    with open(os.path.join(WEB, 'sw.js')) as f:
        worker = f.read()
    worker = worker.replace('@BUILD@', build).replace('@FILES@', json.dumps(['./'] + files))
    worker = worker.replace('@LATER@', json.dumps(later))
    with open(os.path.join(OUT, 'sw.js'), 'w') as f:
        f.write(worker)
    print('offline: build %s, %d files kept by the service worker, %d once fetched' % (build, len(files) + 1,
                                                                                        len(later)))


if __name__ == '__main__':
    main()
