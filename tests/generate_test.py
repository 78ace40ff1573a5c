#!/usr/bin/env python3
"""The generated parsers against orvane-cli itself: every target (C, Python, Java) and style
(recursive, table) of each grammar of a table, the examples and random grammars, run on accepted
and rejected programs, must print what `convert` gives as its result and exit 0, or
"line L, column C: unexpected TOKEN" at the token where `trace --json` stops and exit 1.

  generate_test.py --cli orvane-cli --gen orvane-gen --examples DIR

The C is compiled with cc -std=c99 -Wall -Wextra -Werror, the Java with javac --release 11 once
for all grammars and run in one JVM by a small harness, the Python loaded in this process; each
program of a grammar runs once per target and style."""
import argparse
import concurrent.futures
import importlib.util
import io
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

args = argparse.ArgumentParser()
args.add_argument("--cli", required=True)
args.add_argument("--gen", required=True)
args.add_argument("--examples", required=True)
args.add_argument("--keep", action="store_true", help="keep the working folder")
options = args.parse_args()

CLI = options.cli
sys.setrecursionlimit(20000)
failures = []
checked = 0

# Grammars that each show a case the generator must get right.
GRAMMARS = {
    "primed": "E := T E'\nE' := + T E' | #\nT := F T'\nT' := * F T' | #\nF := ( E ) | id\n",
    "empty": "S := A B c\nA := a A | #\nB := b |\nC := d\n",
    "dollar-end": "S := a $ b\n",
    "dollar-tail": "S := a X\nX := $ | #\n",
    "dollar-nullable": "S := A b\nA := $ | #\n",
    "japanese": "S := 式 T 。\nT := ＋ 式 T | #\n",
    "japanese-names": "S := X式 終\nX式 := 名 X式 | #\n",
    "japanese-start": "文 := 主語 です\n",
    "lowercase-left": "S := x b\nx := a\n",
    "hash-inside": "S := a # | # b\n",
    "left-recursive": "E := E + T | T\nT := id | ( E )\n",
    "dangling-else": "S := if b then S S' | x\nS' := else S | #\n",
    "first-first": "S := a b | a c | d\n",
    "cycle": "S := A a\nA := B\nB := A | # | b\n",
    "awkward-text": "S := */ ?? \\u0041 \"q\" `b` \\ T\nT := ??/ | '\n",
    "keywords": "S := int class def T\nT := return | while | _ | #\n",
    "unreached": "S := a\nU := b U | c\n",
}


def cli(*arguments, text=None):
    done = subprocess.run([CLI, *arguments], input=text, capture_output=True)
    return done.stdout


def expected(grammar, program):
    """What the generated parser must print for a program, and its exit status."""
    result = json.loads(cli("convert", "--json", str(grammar), str(program)))["result"]
    trace = json.loads(cli("trace", "--json", str(grammar), str(program)))
    if trace["accepted"]:
        return result.replace("\r\n", "\n").encode() + b"\n", 0
    error = trace["error"]
    if error is None:
        raise AssertionError(f"trace gives no place for {program} of {grammar}: {trace}")
    word = trace["rows"][-1]["input"][0] if trace["rows"] else "$"
    return b"line %d, column %d: unexpected %s\n" % (
        error["line"], error["column"], word.encode()), 1


def random_grammar(rng, index):
    """A small grammar, often not LL(1): a few nonterminals, primed ones among them, a few
    terminals, "#" and now and then "$" or an empty alternative."""
    names = ["S", "A", "B'", "C", "D''"][: rng.randint(2, 5)]
    terminals = ["a", "b", "c", "(", ")", "+"][: rng.randint(2, 6)]
    lines = []
    for name in names:
        alternatives = []
        for _ in range(rng.randint(1, 3)):
            length = rng.choice([0, 1, 1, 2, 2, 3, 3, 4])
            if length == 0:
                alternatives.append("#" if rng.random() < 0.9 else "")
                continue
            symbols = []
            for _ in range(length):
                roll = rng.random()
                if roll < 0.35:
                    symbols.append(rng.choice(names))
                elif roll < 0.97:
                    symbols.append(rng.choice(terminals))
                else:
                    symbols.append("$")
            alternatives.append(" ".join(symbols))
        lines.append(name + " := " + " | ".join(alternatives).rstrip())
    return "\n".join(lines) + "\n"


def programs_for(grammar, rng):
    """Sentences of the grammar, the same changed a little, and texts at the tokenizer's edges."""
    sentences = json.loads(cli("sentences", "--json", "-n", "8", "--max-tokens", "24", "--seed",
                               str(rng.randint(1, 10**6)), str(grammar)) or b'{"sentences": []}')
    words = sorted({w for s in sentences["sentences"] for w in s}) or ["a"]
    texts = [" ".join(s) for s in sentences["sentences"]]
    for s in sentences["sentences"][:5]:
        if not s:
            continue
        changed = list(s)
        at = rng.randrange(len(changed))
        roll = rng.random()
        if roll < 0.3:
            del changed[at]
        elif roll < 0.6:
            changed.insert(at, rng.choice(words))
        elif roll < 0.8:
            changed[at] = rng.choice(words + ["?"])
        else:
            changed.append(rng.choice(words + ["$"]))
        texts.append(" ".join(changed))
    texts.append("")
    texts.append(" \t\r\n ")
    texts.append("$")
    texts.append("unknown")
    if sentences["sentences"] and sentences["sentences"][0]:
        s = sentences["sentences"][0]
        # The separators and what is no separator: CR LF, LF, TAB, runs of them, a lone CR
        # inside a word, a byte-order mark, and a "$" of the text.
        texts.append("\r\n".join(s) + "\r\n")
        texts.append("\n\t ".join(s) + "\n")
        texts.append("\ufeff" + "  ".join(s))
        texts.append(" ".join(s[:1]) + "\r" + " ".join(s[1:]))
        texts.append(" ".join(s) + " $")
        texts.append(" ".join(s) + " $ " + s[0])
    return [t.encode() for t in texts]


def check(name, target, got, want):
    global checked
    checked += 1
    if got != want:
        failures.append((name, target, got, want))


def run_c(work, cases):
    """Compiles each grammar's C parsers and runs them on its programs."""
    def one(case):
        key, grammar, programs = case
        results = {}
        for style in ("recursive", "table"):
            source = work / f"{key}-{style}.c"
            binary = work / f"{key}-{style}"
            cli("generate", "--target", "c", "--style", style, "-o", str(source), str(grammar))
            compiled = subprocess.run(["cc", "-std=c99", "-Wall", "-Wextra", "-Werror",
                                       "-o", str(binary), str(source)], capture_output=True)
            if compiled.returncode != 0:
                results[style] = [("compile", compiled.stderr.decode(errors="replace")[:2000])]
                continue
            runs = []
            for program in programs:
                done = subprocess.run([str(binary)], input=program.read_bytes(),
                                      capture_output=True)
                runs.append((done.stdout, done.returncode))
            results[style] = runs
        return key, results
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 2) as pool:
        return dict(pool.map(one, cases))


def run_python(work, cases):
    """Loads each grammar's Python parsers in this process and runs them on its programs."""
    results = {}
    for key, grammar, programs in cases:
        results[key] = {}
        for style in ("recursive", "table"):
            source = work / f"{key}_{style}.py"
            cli("generate", "--target", "python", "--style", style, "-o", str(source),
                str(grammar))
            spec = importlib.util.spec_from_file_location(f"generated_{len(results)}_{style}",
                                                          source)
            module = importlib.util.module_from_spec(spec)
            spec.loader.exec_module(module)
            runs = []
            for program in programs:
                saved = sys.stdout
                sys.stdout = io.TextIOWrapper(io.BytesIO())
                try:
                    status = module.main(program.read_bytes())
                    sys.stdout.flush()
                    out = sys.stdout.buffer.getvalue()
                finally:
                    sys.stdout = saved
                runs.append((out, status))
            results[key][style] = runs
    return results


JAVA_HARNESS = r"""
import java.io.ByteArrayOutputStream;
import java.io.PrintStream;
import java.lang.reflect.Method;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.List;

public class Harness {
    // Each line: the class, a program file and the file its output and status go to.
    public static void main(String[] args) throws Exception {
        List<String> lines = Files.readAllLines(Paths.get(args[0]));
        Thread thread = new Thread(null, () -> {
            try {
                PrintStream saved = System.out;
                for (String line : lines) {
                    String[] parts = line.split("\t");
                    Method run = Class.forName(parts[0]).getDeclaredMethod("run", byte[].class);
                    run.setAccessible(true);
                    ByteArrayOutputStream bytes = new ByteArrayOutputStream();
                    System.setOut(new PrintStream(bytes));
                    int status = (Integer) run.invoke(null, (Object) Files.readAllBytes(Paths.get(parts[1])));
                    System.out.flush();
                    System.setOut(saved);
                    Files.write(Paths.get(parts[2]), bytes.toByteArray());
                    Files.write(Paths.get(parts[2] + ".status"), String.valueOf(status).getBytes());
                }
            } catch (Exception e) {
                throw new RuntimeException(e);
            }
        }, "harness", 1L << 29);
        thread.start();
        thread.join();
    }
}
"""


def run_java(work, cases):
    """Generates every grammar's Java parsers, compiles them with one javac, and runs all the
    programs in one JVM."""
    folder = work / "java"
    folder.mkdir()
    (folder / "Harness.java").write_text(JAVA_HARNESS)
    sources = [folder / "Harness.java"]
    manifest = []
    for number, (key, grammar, programs) in enumerate(cases):
        for style in ("recursive", "table"):
            name = f"G{number}{style.capitalize()}"
            source = folder / f"{name}.java"
            cli("generate", "--target", "java", "--style", style, "-o", str(source), str(grammar))
            sources.append(source)
            for i, program in enumerate(programs):
                manifest.append(f"{name}\t{program}\t{folder / f'{name}-{i}.out'}")
    compiled = subprocess.run(["javac", "--release", "11", "-Xlint:all", "-Werror", "-d",
                               str(folder), *map(str, sources)], capture_output=True)
    if compiled.returncode != 0:
        failures.append(("all", "java compile", compiled.stderr.decode(errors="replace")[:4000],
                         ""))
        return {}
    (folder / "manifest.txt").write_text("\n".join(manifest) + "\n")
    subprocess.run(["java", "-Xss512m", "-cp", str(folder), "Harness",
                    str(folder / "manifest.txt")], check=True)
    results = {}
    for number, (key, grammar, programs) in enumerate(cases):
        results[key] = {}
        for style in ("recursive", "table"):
            name = f"G{number}{style.capitalize()}"
            results[key][style] = [
                ((folder / f"{name}-{i}.out").read_bytes(),
                 int((folder / f"{name}-{i}.out.status").read_text()))
                for i in range(len(programs))]
    return results


def deep_checks(work):
    """Deep input: a long list takes no stack in either style, nesting as deep as the recursive
    style holds gives the same result as convert, and nesting past it stops cleanly."""
    grammar = work / "deep.txt"
    grammar.write_text("S := L\nL := E L'\nL' := , E L' | #\nE := id | ( E )\n")
    cases = {
        "list": ("id , " * 100000 + "id").encode(),
        "nested": ("( " * 8000 + "id" + " )" * 8000).encode(),
    }
    for name, text in cases.items():
        program = work / f"deep-{name}.txt"
        program.write_bytes(text)
        want = expected(grammar, program)
        for style in ("recursive", "table"):
            source = work / f"deep-{style}.c"
            binary = work / f"deep-{style}"
            if not binary.exists():
                cli("generate", "--target", "c", "--style", style, "-o", str(source),
                    str(grammar))
                subprocess.run(["cc", "-std=c99", "-O2", "-o", str(binary), str(source)],
                               check=True)
            done = subprocess.run([str(binary)], input=text, capture_output=True)
            check(f"deep {name}", f"c {style}", (done.stdout, done.returncode), want)
            source = work / f"deep_{style}.py"
            cli("generate", "--target", "python", "--style", style, "-o", str(source),
                str(grammar))
            done = subprocess.run([sys.executable, str(source)], input=text, capture_output=True)
            check(f"deep {name}", f"python {style}", (done.stdout, done.returncode), want)
        folder = work / "deep-java"
        folder.mkdir(exist_ok=True)
        source = folder / "Deep.java"
        if not (folder / "Deep.class").exists():
            cli("generate", "--target", "java", "-o", str(source), str(grammar))
            subprocess.run(["javac", "--release", "11", "-d", str(folder), str(source)],
                           check=True)
        done = subprocess.run(["java", "-cp", str(folder), "Deep"], input=text,
                              capture_output=True)
        check(f"deep {name}", "java recursive", (done.stdout, done.returncode), want)
    # Past the C parser's bound of nested calls: a message and status 2, never a crash.
    text = ("( " * 100000 + "id" + " )" * 100000).encode()
    done = subprocess.run([str(work / "deep-recursive")], input=text, capture_output=True)
    check("deeper than the bound", "c recursive",
          (done.returncode, b"nesting deeper than" in done.stdout), (2, True))


def readme_check():
    """The README's C code is the sample's parser as generated now."""
    root = Path(options.examples).resolve().parent
    readme = (root / "README.md").read_text()
    source = cli("generate", "--target", "c", str(root / "examples" / "sample.txt")).decode()
    part = readme.split("## From the table to code", 1)[-1]
    blocks = [b.split("```", 1)[0] for b in part.split("```c\n")[1:]]
    check("README", "c code", bool(blocks) and all(b in source for b in blocks), True)


def main():
    work = Path(tempfile.mkdtemp(prefix="orvane-generate-"))
    readme_check()
    rng = random.Random(20270103)
    cases = []
    texts = dict(GRAMMARS)
    for path in sorted(Path(options.examples).glob("*.txt")):
        if ":=" in path.read_text() and not path.name.startswith(("answer-", "exercise-")):
            texts["example-" + path.stem] = path.read_text()
    texts["rules-5000"] = subprocess.run([options.gen, "grammar", "5000"], capture_output=True,
                                         check=True).stdout.decode()
    for i in range(24):
        texts[f"random-{i}"] = random_grammar(rng, i)
    for number, (key, text) in enumerate(texts.items()):
        grammar = work / f"grammar-{number}.txt"
        grammar.write_text(text)
        programs = []
        for i, program in enumerate(programs_for(grammar, rng)):
            path = work / f"program-{number}-{i}.txt"
            path.write_bytes(program)
            programs.append(path)
        cases.append((key, grammar, programs))

    started = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 2) as pool:
        wanted = {key: list(pool.map(lambda p, g=grammar: expected(g, p), programs))
                  for key, grammar, programs in cases}
    times = {"expected": time.monotonic() - started}

    def timed(name, run):
        begun = time.monotonic()
        results[name] = run(work, cases)
        times[name] = time.monotonic() - begun

    results = {}
    java = threading.Thread(target=timed, args=("java", run_java))
    java.start()
    timed("c", run_c)
    timed("python", run_python)
    java.join()
    for target, by_grammar in results.items():
        for key, grammar, programs in cases:
            for style in ("recursive", "table"):
                runs = by_grammar.get(key, {}).get(style)
                if runs is None:
                    failures.append((key, f"{target} {style}", "no result", ""))
                    continue
                if runs and runs[0][0] == "compile":
                    failures.append((key, f"{target} {style}", runs[0][1], "compiled"))
                    continue
                for program, got, want in zip(programs, runs, wanted[key]):
                    check(f"{key} {program.name}", f"{target} {style}", got, want)
    begun = time.monotonic()
    deep_checks(work)
    times["deep"] = time.monotonic() - begun
    print("seconds: " + ", ".join(f"{name} {seconds:.1f}" for name, seconds in times.items()))

    for name, target, got, want in failures[:20]:
        print(f"FAIL {name} [{target}]\n  got:  {got!r}\n  want: {want!r}"[:3000])
    print(f"{checked - len(failures)} passed, {len(failures)} failed")
    if options.keep or failures:
        print(f"working folder: {work}" if options.keep else "", end="")
    if not options.keep:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
