#!/usr/bin/python3
"""Decodes every single-byte code, every lead byte with every trail byte, and
a few mixed and cut strings with the browser build's code page 932 decoder
(web/cp932_check.cpp under node) and with this machine's own converter, the
way the desktop kit uses it (iconv, a byte that does not convert shows as '?'
and the next byte starts afresh). Both must give the same text.

    web/cp932_check.py CHECK_JS
"""
import ctypes
import subprocess
import sys

libc = ctypes.CDLL(None, use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t),
                       ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t)]
cd = libc.iconv_open(b'UTF-8', b'CP932')


def desktop(data):
    if all(b < 0x80 for b in data):
        return data
    libc.iconv(cd, None, None, None, None)
    buf = ctypes.create_string_buffer(len(data) * 3 + 4)
    src = ctypes.create_string_buffer(data, len(data))
    ip = ctypes.cast(src, ctypes.c_char_p)
    il = ctypes.c_size_t(len(data))
    op = ctypes.cast(buf, ctypes.c_char_p)
    ol = ctypes.c_size_t(len(buf))
    while il.value > 0:
        if libc.iconv(cd, ctypes.byref(ip), ctypes.byref(il), ctypes.byref(op), ctypes.byref(ol)) == ctypes.c_size_t(-1).value:
            if ol.value < 3:
                break
            ctypes.memmove(op, b'?', 1)
            op = ctypes.c_char_p(ctypes.cast(op, ctypes.c_void_p).value + 1)
            ol.value -= 1
            ip = ctypes.c_char_p(ctypes.cast(ip, ctypes.c_void_p).value + 1)
            il.value -= 1
    return buf.raw[:len(buf) - ol.value]


cases = [bytes([b]) for b in range(1, 256)]
for lead in list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD)):
    cases += [bytes([lead, t]) for t in range(1, 256)]
cases += [b'\x82\xa0\x82', b'a\x81', b'\x87\x40x\x81\x60\xed\x40\xfa\x40', b'\xa1\xdf\x5c\x7e', b'\x80\xa0\xfd\xfe\xff']

r = subprocess.run(['node', '--no-experimental-fetch', sys.argv[1]], input=''.join(c.hex() + '\n' for c in cases),
                   capture_output=True, text=True)
got = r.stdout.split('\n')
bad = [(c.hex(), got[i] if i < len(got) else None, desktop(c).hex())
       for i, c in enumerate(cases) if i >= len(got) or got[i] != desktop(c).hex()]
for c, g, want in bad[:10]:
    print('cp932: %s decodes to %s in the browser, %s on the desktop' % (c, g, want))
print('cp932: %d of %d byte strings decode as on the desktop' % (len(cases) - len(bad), len(cases)))
sys.exit(1 if bad or r.returncode != 0 else 0)
