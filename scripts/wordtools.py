"""Helpers shared by the generators of the default word tables.

Words are handled the way the programs see them: Windows-1252 bytes, lower-cased only
where the splitter lower-cases, and made of the splitter's word characters only.
"""

import os

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
TABLES = os.path.join(REPO, "data", "tables")
WORDLISTS = os.path.join(REPO, "data", "wordlists")

# The bytes that make up a word for the splitter.
WORD_CHARS = frozenset(
    [0x26, 0x2D, 0x40, 0x5F, 0x9F, 0xA9, 0xAA, 0xAE, 0xB0, 0xFF]
    + list(range(0x30, 0x3A))
    + list(range(0x41, 0x5B))
    + list(range(0x61, 0x7B))
    + [b for lo, hi in ((0xC0, 0xC4), (0xC7, 0xCF), (0xD2, 0xD6), (0xD9, 0xDD)) for b in range(lo, hi + 1)]
    + [b for lo, hi in ((0xE0, 0xE4), (0xE7, 0xEF), (0xF2, 0xF6), (0xF9, 0xFD)) for b in range(lo, hi + 1)]
)

# The capitals the splitter lowers, and their small letters.
_LOWER = {b: b + 0x20 for b in range(0x41, 0x5B)}
_LOWER.update({b: b + 0x20 for b in WORD_CHARS if 0xC0 <= b <= 0xDD})
_LOWER[0x9F] = 0xFF

MAX_FIELD = 255  # bytes of an alpha field


def normalize_word(word: bytes) -> bytes:
    """Lower-cases a word exactly as the splitter does: nothing but the word capitals."""
    return bytes(_LOWER.get(b, b) for b in word)


def to_cp1252(text: str):
    """The Windows-1252 bytes of a text, or None when a character has no such byte."""
    try:
        return text.encode("cp1252")
    except UnicodeEncodeError:
        return None


def lookup_word(text: str):
    """The lower-cased Windows-1252 key under which the programs can find a word, or None
    when the word cannot reach a table as one word (a character outside the word
    characters, such as a space, an apostrophe, a dot or ñ)."""
    raw = to_cp1252(text)
    if not raw or len(raw) > MAX_FIELD or any(b not in WORD_CHARS for b in raw):
        return None
    return normalize_word(raw)


def read_wordlist(name: str):
    """The words of a UTF-8 list in data/wordlists: one a line; '#' starts a comment."""
    words = []
    with open(os.path.join(WORDLISTS, name), encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                words.extend(line.split())
    return words


def write_tsv(path: str, header, rows):
    """Writes a table's word list: Windows-1252 bytes, a header row of field names,
    tab-separated fields, one row a line."""
    with open(path + ".tmp", "wb") as f:
        f.write("\t".join(header).encode("cp1252") + b"\n")
        for row in rows:
            f.write(b"\t".join(row) + b"\n")
    os.replace(path + ".tmp", path)


def read_tsv(path: str):
    """The rows of a table's word list, without its header, as tuples of bytes."""
    with open(path, "rb") as f:
        lines = f.read().split(b"\n")
    return [tuple(line.split(b"\t")) for line in lines[1:] if line]


def read_lexicon():
    """The default lexicon as a dict from word form to canonical form (bytes)."""
    return dict(read_tsv(os.path.join(TABLES, "lexico.tsv")))


def canonical(lexicon, word: bytes) -> bytes:
    """A lower-cased word's canonical form, as the programs find it."""
    return lexicon.get(word, word)
