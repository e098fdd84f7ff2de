#!/usr/bin/env python3
"""How often marudin-lookup --suggest suggests the entry a typo was made from.

On a real dictionary nobody here wrote (Debian's dict-freedict-eng-tur, English headwords,
downloaded with apt-get download into a temporary folder and converted from its dictd files with
marudin-dict import) and on the sample's Elvish side: every entry of five letters or more gets
one random edit (a letter deleted, inserted or replaced, or two neighbours swapped; a fixed seed),
typos that still begin an entry are skipped, and the rest are asked for in one marudin-lookup
session. It counts how often the entry is among the five suggestions, and checks that an entry
typed without its accents is suggested first, before any entry one or two letters off.

    bench/suggestion_quality.py --build build        # the programs in build/tool
"""

import argparse
import base64
import glob
import gzip
import json
import os
import random
import subprocess
import sys
import tempfile
import unicodedata

SEED = 20261218
EDITS = ("deletion", "insertion", "substitution", "swap")


def dictd_number(text):
    """A dictd index number: base 64 digits, most significant first."""
    digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
    value = 0
    for c in text:
        value = value * 64 + digits.index(c)
    return value


def freedict_pairs(folder):
    """The (headword, meaning) pairs of dict-freedict-eng-tur, downloaded into `folder`."""
    subprocess.run(["apt-get", "download", "dict-freedict-eng-tur"], cwd=folder, check=True,
                   stdout=subprocess.DEVNULL)
    package = glob.glob(os.path.join(folder, "dict-freedict-eng-tur_*.deb"))[0]
    unpacked = os.path.join(folder, "unpacked")
    subprocess.run(["dpkg-deb", "-x", package, unpacked], check=True)
    index = glob.glob(os.path.join(unpacked, "usr/share/dictd/*.index"))[0]
    data = gzip.open(index[: -len(".index")] + ".dict.dz").read()
    pairs = []
    with open(index, encoding="utf-8") as lines:
        for line in lines:
            headword, offset, length = line.rstrip("\n").split("\t")[:3]
            if headword.startswith("00-database") or headword.startswith("00database"):
                continue
            start = dictd_number(offset)
            article = data[start : start + dictd_number(length)].decode("utf-8", "replace")
            # The article's first line repeats the headword; the meanings follow.
            meaning = "; ".join(
                part.strip() for part in article.split("\n")[1:] if part.strip()
            )
            if meaning:
                pairs.append((headword.strip(), meaning.replace("\t", " ")))
    return pairs


def sample_pairs(sample):
    words = open(os.path.join(sample, "eziv.vux"), encoding="cp1254", newline="").read()
    meanings = open(os.path.join(sample, "iziv.vux"), encoding="cp1254", newline="").read()
    return list(zip(words.split("\r\n"), meanings.split("\r\n")))


def lowered(text):
    """The system's lowering as far as these dictionaries need it: I to i, İ to i."""
    return text.replace("I", "i").replace("\u0130", "i").lower()


def plain(text):
    return "".join(
        c for c in unicodedata.normalize("NFD", lowered(text)) if not unicodedata.combining(c)
    ).replace("\u0131", "i")


def typo(word, letters, rng):
    kind = rng.choice(EDITS)
    if kind == "deletion":
        at = rng.randrange(len(word))
        return kind, word[:at] + word[at + 1 :]
    if kind == "insertion":
        at = rng.randrange(len(word) + 1)
        return kind, word[:at] + rng.choice(letters) + word[at:]
    if kind == "substitution":
        at = rng.randrange(len(word))
        other = rng.choice([c for c in letters if c != lowered(word[at])])
        return kind, word[:at] + other + word[at + 1 :]
    at = rng.randrange(len(word) - 1)
    if word[at] == word[at + 1]:
        return typo(word, letters, rng)
    return kind, word[:at] + word[at + 1] + word[at] + word[at + 2 :]


def ask(build, folder, direction, queries):
    """marudin-lookup --suggest --json's answer to each query, in one session."""
    run = subprocess.run(
        [os.path.join(build, "tool", "marudin-lookup"), "--dir", folder, "--json", "--suggest",
         direction],
        input="".join(q + "\n" for q in queries).encode("utf-8"),
        stdout=subprocess.PIPE, check=False)
    answers = [json.loads(line) for line in run.stdout.decode("utf-8").splitlines()]
    if len(answers) != len(queries):
        sys.exit("marudin-lookup answered %d of %d queries" % (len(answers), len(queries)))
    return answers


def encodable(text):
    try:
        text.encode("cp1254")
        return True
    except UnicodeEncodeError:
        return False


def measure(name, build, folder, direction, pairs):
    # Entries with characters the code page lacks were imported changed: they are left out.
    pairs = [(e, m) for e, m in pairs if encodable(e)]
    entries = {}
    for entry, _ in pairs:
        if len(entry) >= 5 and entry.isalpha():
            entries.setdefault(lowered(entry), entry)
    letters = sorted({c for e in entries for c in e if c.isalpha()})
    rng = random.Random(SEED)
    typos = [(entry,) + typo(entry, letters, rng) for entry in entries.values()]
    answers = ask(build, folder, direction, [t for _, _, t in typos])
    tried = found = skipped = 0
    by_kind = {kind: [0, 0] for kind in EDITS}
    for (entry, kind, _), answer in zip(typos, answers):
        if answer["results"]:
            skipped += 1
            continue
        suggested = [lowered(s["entry"]) for s in answer.get("suggestions", [])]
        tried += 1
        by_kind[kind][0] += 1
        if lowered(entry) in suggested:
            found += 1
            by_kind[kind][1] += 1
    print("%s: %d entries of 5 letters or more; %d typos still begin an entry, skipped"
          % (name, len(entries), skipped))
    print("  one edit: intended entry among the suggestions for %d of %d typos (%.1f %%)"
          % (found, tried, 100.0 * found / max(tried, 1)))
    for kind in EDITS:
        asked, hit = by_kind[kind]
        print("    %-13s %5d of %5d (%.1f %%)" % (kind, hit, asked, 100.0 * hit / max(asked, 1)))

    # Accents left out: the entry must come first among the suggestions, or after other entries
    # that also differ from the query only in accents.
    accented = [e for e in {lowered(e): e for e, _ in pairs if e}.values() if plain(e) != lowered(e)]
    answers = ask(build, folder, direction, [plain(e) for e in accented])
    asked = first = 0
    for entry, answer in zip(accented, answers):
        if answer["results"]:
            continue  # an entry without accents begins with it too
        asked += 1
        suggested = [s["entry"] for s in answer.get("suggestions", [])]
        ahead = suggested[: suggested.index(entry)] if entry in suggested else None
        if ahead is not None and all(plain(s).startswith(plain(entry)) for s in ahead):
            first += 1
        else:
            print("    not first: %s for %s: %s" % (entry, plain(entry), ", ".join(suggested)))
    print("  accents left out: entry suggested before any entry letters off for %d of %d"
          % (first, asked))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default="build", help="the build folder (default: build)")
    parser.add_argument("--sample", default=os.path.join(os.path.dirname(__file__), "..", "sample"))
    arguments = parser.parse_args()
    build = os.path.abspath(arguments.build)
    with tempfile.TemporaryDirectory() as work:
        pairs = freedict_pairs(work)
        folder = os.path.join(work, "freedict")
        os.mkdir(folder)
        text = os.path.join(work, "freedict.tsv")
        with open(text, "w", encoding="utf-8") as out:
            out.writelines("%s\t%s\n" % pair for pair in pairs)
        subprocess.run([os.path.join(build, "tool", "marudin-dict"), "import", "--dir", folder,
                        "--replace", "--merge", "en-elv", text], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        measure("dict-freedict-eng-tur", build, folder, "en-elv", pairs)
    measure("sample, Elvish side", build, os.path.abspath(arguments.sample), "elv-en",
            sample_pairs(arguments.sample))


if __name__ == "__main__":
    main()
