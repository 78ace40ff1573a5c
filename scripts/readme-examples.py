#!/usr/bin/env python3
"""Runs every command of the README's console blocks from the repository's root and writes
their real output back, so that the examples stay true: `python3 scripts/readme-examples.py`
(after a build), then `git diff README.md` shows what changed. `--check` only says whether the
README is up to date, with status 1 when it is not; `--cli PATH` runs that build of orvane-cli
wherever the README writes build/cli/orvane-cli."""
import os
import subprocess
import sys
from pathlib import Path

root = Path(__file__).resolve().parent.parent
readme = root / "README.md"


cli = sys.argv[sys.argv.index("--cli") + 1] if "--cli" in sys.argv else None


def run(command):
    if cli:
        command = command.replace("build/cli/orvane-cli", cli)
    # The examples speak English unless they ask otherwise (--lang ja, LANG=ja_JP.UTF-8 ...).
    env = {k: v for k, v in os.environ.items() if k not in ("LC_ALL", "LC_MESSAGES", "LANG")}
    done = subprocess.run(["bash", "-c", command], cwd=root, capture_output=True, text=True,
                          env=env)
    # Standard error too, as a terminal shows it; messages such as the no-rules one go there.
    return done.stdout + done.stderr


def refresh(text):
    lines = text.split("\n")
    out = []
    i = 0
    while i < len(lines):
        out.append(lines[i])
        if lines[i] != "```console":
            i += 1
            continue
        i += 1
        while i < len(lines) and lines[i] != "```":
            if lines[i].startswith("$ "):
                out.append(lines[i])
                output = run(lines[i][2:])
                out.extend(output.split("\n")[:-1] if output.endswith("\n") else output.split("\n"))
            i += 1
        if i < len(lines):
            out.append(lines[i])
        i += 1
    return "\n".join(out)


text = readme.read_text()
new = refresh(text)
if "--check" in sys.argv:
    if new != text:
        print("README.md: the output of its examples has changed; run scripts/readme-examples.py")
    sys.exit(0 if new == text else 1)
readme.write_text(new)
