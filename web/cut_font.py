#!/usr/bin/env python3
"""Cuts a font down to the characters the game can show.

The characters are every one outside ASCII found in the given files (levels, narration, the
sources that hold the interface's words), with all of printable ASCII and the common
punctuation kept whatever the files say, so English text and numbers always draw.

    cut_font.py --font FONT --out OUT.ttf FILE...
"""
import argparse
import pathlib
import sys

from fontTools import subset, ttLib

# Always kept: printable ASCII, the Latin-1 letters and signs, and the punctuation of Chinese
# and English text, so a new line of text in either language needs no cut of its own.
ALWAYS = (
    "".join(chr(c) for c in range(0x20, 0x7F))
    + "".join(chr(c) for c in range(0xA0, 0x100))
    + "\u2013\u2014\u2018\u2019\u201c\u201d\u2026\u00b7\u2022"
    + "\u3000\u3001\u3002\u300a\u300b\u300c\u300d\u300e\u300f\u3010\u3011"
    + "\uff01\uff08\uff09\uff0c\uff1a\uff1b\uff1f\uff5e"
)


def characters(paths):
    found = set(ALWAYS)
    for path in paths:
        text = pathlib.Path(path).read_text(encoding="utf-8", errors="replace")
        found.update(c for c in text if ord(c) > 0x7F and c != "\ufffd")
    return found


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--font", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("files", nargs="+")
    args = parser.parse_args(argv)

    wanted = characters(args.files)
    # A collection's first face: the one the desktop build's font discovery picks.
    font = ttLib.TTFont(args.font, fontNumber=0, lazy=False)
    cmap = font.getBestCmap()
    missing = sorted(c for c in wanted if ord(c) not in cmap and not c.isspace())
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = False
    options.desubroutinize = True
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=[ord(c) for c in wanted])
    cutter.subset(font)
    out = pathlib.Path(args.out)
    out.parent.mkdir(parents=True, exist_ok=True)
    font.save(str(out))
    han = sum(1 for c in wanted if 0x4E00 <= ord(c) <= 0x9FFF)
    print(f"cut_font: {len(wanted)} characters ({han} Chinese) into {out}, "
          f"{out.stat().st_size // 1024} KB")
    if missing:
        # The game's own font lacks them: they would draw as boxes on the desktop too.
        print("cut_font: the font has no " + " ".join(f"U+{ord(c):04X}" for c in missing[:20]),
              file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
