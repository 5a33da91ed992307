#!/usr/bin/python3
"""Cuts the game's font down to the characters it can show, for the browser.

    web/font_subset.py FONT OUT CONTENT SRC [--latin] [--skip=FOLDER ...]

The characters are those of the content's text files (the conversation
scripts and tables, in code page 932 or UTF-8), of every string in the game's
sources (a string the game draws is Shift-JIS, by escapes or as written; a
message window's is UTF-8) and printable ASCII. The cut font is checked
afterwards: every one of those characters must have a glyph in it, or the
build fails naming the ones without. Prints the sizes before and after.

With --latin the font is the one the game draws Latin text in (the desktop's
DejaVu Sans Condensed): it gets only the characters below U+2E80, since any
text holding a character from there on is drawn in the Japanese font.

--skip=FOLDER leaves out a folder of CONTENT (lang: the language packs, which
carry their own cut of the font).
"""
import os
import re
import subprocess
import sys
import tempfile

from fontTools.ttLib import TTFont

FONT, OUT, CONTENT, SRC = sys.argv[1:5]
LATIN = '--latin' in sys.argv[5:]
SKIP = {a[len('--skip='):].strip('/') for a in sys.argv[5:] if a.startswith('--skip=')}

# The conversation scripts are plain text named .qpk.
TEXT_FILES = ('.txt', '.csv', '.ini', '.qpk')


def decoded(data):
    """The characters of a byte string: UTF-8 when it reads whole as that
    (a message window's text), otherwise code page 932 (the scripts, the
    strings the game draws); a byte that is neither shows as '?' on screen,
    as on the desktop."""
    try:
        return set(data.decode('utf-8'))
    except UnicodeDecodeError:
        return set(data.decode('cp932', errors='replace')) - {'\ufffd'}


def catalog_chars(path):
    """The characters of a language pack's catalog (lang/fennrow.mo): the
    translations the game draws at run time."""
    import gettext
    with open(path, 'rb') as f:
        catalog = gettext.GNUTranslations(f)._catalog
    return set(''.join(v for v in catalog.values() if isinstance(v, str)))


def content_chars():
    chars = set()
    for dirpath, dirs, names in os.walk(CONTENT):
        if os.path.samefile(dirpath, CONTENT):
            dirs[:] = [d for d in dirs if d not in SKIP]
        for n in names:
            if n.lower().endswith('.mo'):
                chars |= catalog_chars(os.path.join(dirpath, n))
            elif n.lower().endswith(TEXT_FILES):
                with open(os.path.join(dirpath, n), 'rb') as f:
                    chars |= decoded(f.read())
    return chars


LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
ESCAPE = re.compile(rb'\\(x[0-9A-Fa-f]{1,2}|[0-7]{1,3}|.)')
SIMPLE = {b'n': b'\n', b't': b'\t', b'r': b'\r', b'0': b'\0', b'\\': b'\\', b'"': b'"', b"'": b"'"}


def literal_bytes(text):
    raw = text.encode('utf-8')

    def one(m):
        e = m.group(1)
        if e[:1] == b'x':
            return bytes([int(e[1:], 16)])
        if e[:1].isdigit():
            return bytes([int(e, 8) & 255])
        return SIMPLE.get(e, e)
    return ESCAPE.sub(one, raw)


def source_chars():
    chars = set()
    for dirpath, _, names in os.walk(SRC):
        for n in names:
            if not n.endswith(('.cpp', '.h', '.inc')):
                continue
            with open(os.path.join(dirpath, n), encoding='utf-8', errors='replace') as f:
                for line in f:
                    for m in LITERAL.finditer(line):
                        chars |= decoded(literal_bytes(m.group(1)))
    return chars


def main():
    wanted = {chr(c) for c in range(0x20, 0x7F)} | content_chars() | source_chars()
    wanted = {c for c in wanted if ord(c) >= 0x20 and c not in '\x7f\ufeff\ufffd'}
    if LATIN:
        wanted = {c for c in wanted if ord(c) < 0x2E80}
    full = TTFont(FONT, fontNumber=0)
    have = set(full.getBestCmap())
    missing = sorted(c for c in wanted if ord(c) not in have)
    if missing:
        # The desktop shows these as blanks too; the cut must not lose more.
        print('font: the full font itself has no glyph for %s' % ' '.join('U+%04X' % ord(c) for c in missing))
    with tempfile.NamedTemporaryFile('w', encoding='utf-8', suffix='.txt', delete=False) as t:
        t.write(''.join(sorted(wanted)))
        listing = t.name
    try:
        subprocess.run(['pyftsubset', FONT, '--text-file=' + listing, '--output-file=' + OUT,
                        '--layout-features=*', '--notdef-outline', '--name-IDs=*', '--hinting'],
                       check=True)
    finally:
        os.unlink(listing)
    cut = set(TTFont(OUT).getBestCmap())
    lost = sorted(c for c in wanted if ord(c) in have and ord(c) not in cut)
    if lost:
        sys.exit('font: the cut font lost the glyphs of %s' % ' '.join('U+%04X' % ord(c) for c in lost))
    print('font: %d characters, %d KiB cut from %d KiB (%s)' %
          (len(wanted), os.path.getsize(OUT) // 1024, os.path.getsize(FONT) // 1024, os.path.basename(FONT)))


if __name__ == '__main__':
    main()
