#!/usr/bin/env python3
"""The window's Japanese translation is whole and in the glossary's words.

lupdate reads the window's sources into a copy of the translation, as the build's lupdate target
does; the copy must then hold no text left unfinished (a new or changed English text) and none
vanished (a text the sources no longer have), and every text must be translated:
  translation_test.py --lupdate LUPDATE --source ROOT --ts TS
"""
import argparse
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

# Forms the glossary (docs/glossary-ja.md) does not use, as patterns, each with the term that
# replaces it.
NOT_USED = {
    "(?<!キャン)セル": "欄",
    "回答": "解答",
    "書き出": "保存",
    "駆動部": "LL(1) 構文解析",
    "入ろうと": "入ります",
    "エラー回復": "誤り回復",
    "同等": "等価",
    "サンプル": "例題",
    "解析手順": "解析過程",
    "各パス": "各反復",
}
# Texts that stay the same in Japanese: nothing in them is a word.
SAME = {"%1: %2"}


def problems(ts_path):
    found = []
    for context in ET.parse(ts_path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            node = message.find("translation")
            text = (node.text or "") if node is not None else ""
            kind = node.get("type") if node is not None else "missing"
            where = f"{name}: {source!r}"
            if kind in ("unfinished", "vanished", "obsolete", "missing"):
                found.append(f"{where} is {kind}")
                continue
            if not text.strip():
                found.append(f"{where} has an empty translation")
                continue
            if text == source and source not in SAME and name != "QWidgetTextControl":
                found.append(f"{where} is not translated")
            if re.search(r'["«»]', text):
                found.append(f"{where}: quotes in Japanese are 「」: {text}")
            for form, term in NOT_USED.items():
                if re.search(form, text):
                    found.append(f"{where}: {term}, not {form}: {text}")
            # A key of the English menu text stays the key of the Japanese one, shown as (&K).
            key = re.search(r"&(\w)", source.replace("&&", ""))
            if key and f"(&{key.group(1).upper()})" not in text:
                found.append(f"{where}: the key &{key.group(1)} is not (&{key.group(1).upper()}): {text}")
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--ts", required=True)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        copy = os.path.join(work, os.path.basename(args.ts))
        shutil.copyfile(args.ts, copy)
        app = os.path.join(args.source, "app")
        sources = sorted(glob.glob(os.path.join(app, "*.cpp")) + glob.glob(os.path.join(app, "*.h")))
        run = subprocess.run(
            [args.lupdate, "-silent", "-I", args.source, *sources, "-ts", copy],
            capture_output=True,
            text=True,
        )
        if run.returncode != 0:
            print(run.stdout + run.stderr)
            return 1
        found = problems(copy)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} problems; after editing the sources, the build's lupdate target "
              "(orvane_window_lupdate) brings the translation up to date")
        return 1
    print("the translation is whole")
    return 0


if __name__ == "__main__":
    sys.exit(main())
