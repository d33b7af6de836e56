#!/usr/bin/env python3
"""Finishes the browser build in WEB_DIR once its files are there.

Writes index.html and sw.js from their templates in PAGE_DIR with the build's
version (a hash of every file the page loads), and torix-standalone.html: the
whole game in one page (style, script, program and data files embedded) that
plays when opened straight from disk.

    pack.py PAGE_DIR WEB_DIR
"""
import base64
import hashlib
import json
import pathlib
import sys

# Asked for by the page as NAME?v=BUILD (missing ones are left out).
VERSIONED = ['torix.css', 'torix.js', 'torix.wasm', 'torix.fnt', 'torix.pcy', 'torix.sav',
             'manifest.webmanifest', 'icon-32.png', 'icon-192.png', 'icon-512.png',
             'icon-maskable-512.png']
# Asked for as they are, by the manifest.
PLAIN = ['icon-192.png', 'icon-512.png', 'icon-maskable-512.png']
DATA = ['torix.fnt', 'torix.pcy', 'torix.sav']


def build_version(web, names, templates):
    h = hashlib.sha256()
    for path in [web / n for n in names] + templates:
        h.update(path.name.encode() + b'\0' + path.read_bytes() + b'\0')
    return h.hexdigest()[:16]


def replace_once(text, old, new):
    if text.count(old) != 1:
        sys.exit(f'pack.py: expected one {old!r} in the page')
    return text.replace(old, new)


def standalone(page, web, build):
    """The page with every file it loads inside it; no manifest, no worker."""
    def data_uri(name, kind):
        return f'data:{kind};base64,' + base64.b64encode((web / name).read_bytes()).decode()

    css = (web / 'torix.css').read_text()
    js = (web / 'torix.js').read_text().replace('</script', '<\\/script')
    files = {n: base64.b64encode((web / n).read_bytes()).decode() for n in DATA if (web / n).exists()}
    boot = ('var Module = {\n'
            '  torixFiles: ' + json.dumps(files) + ',\n'
            '  wasmBinary: (function (s) {\n'
            '    var b = new Uint8Array(s.length);\n'
            '    for (var i = 0; i < s.length; i++) b[i] = s.charCodeAt(i);\n'
            '    return b;\n'
            '  })(atob("' + base64.b64encode((web / 'torix.wasm').read_bytes()).decode() + '"))\n'
            '};\n')
    v = '?v=' + build
    page = replace_once(page, f'<link rel="manifest" href="manifest.webmanifest{v}">\n', '')
    page = replace_once(page, f'<link rel="stylesheet" href="torix.css{v}">', f'<style>\n{css}</style>')
    page = replace_once(page, f'<script src="torix.js{v}"></script>',
                        f'<script>\n{boot}</script>\n<script>\n{js}</script>')
    for icon in ['icon-32.png', 'icon-192.png']:
        if (web / icon).exists():
            page = replace_once(page, f'"{icon}{v}"', '"' + data_uri(icon, 'image/png') + '"')
    return page


def main():
    page_dir, web = (pathlib.Path(a) for a in sys.argv[1:3])
    names = [n for n in VERSIONED if (web / n).exists()]
    templates = [page_dir / 'index.html', page_dir / 'sw.js', pathlib.Path(__file__)]
    build = build_version(web, names, templates)

    index = (page_dir / 'index.html').read_text().replace('@BUILD@', build)
    worker = (page_dir / 'sw.js').read_text().replace('@BUILD@', build)
    worker = replace_once(worker, '@VERSIONED@', json.dumps(names))
    worker = replace_once(worker, '@PLAIN@', json.dumps([n for n in PLAIN if (web / n).exists()]))
    (web / 'index.html').write_text(index)
    (web / 'sw.js').write_text(worker)
    (web / 'torix-standalone.html').write_text(standalone(index, web, build))


main()
