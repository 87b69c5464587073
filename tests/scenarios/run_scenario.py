#!/usr/bin/env python3
"""Runs one scenario through zyn3 and compares what it prints with what the scenario expects.

Two kinds of scenario (tests/scenarios/README.md):
  NAME.cases  a table: each line `EXPR ==> VALUE` or `EXPR =!=> MESSAGE`, each case run alone
  NAME.lsp    a program run with `zyn3 run`; NAME.out holds the expected standard output
"""
import argparse
import os
import re
import shlex
import subprocess
import sys
import tempfile

SKIP = 77


def header_values(lines, key):
    """Values of `;; key: ...` header lines."""
    prefix = ";; " + key + ":"
    return [l[len(prefix):].strip() for l in lines if l.startswith(prefix)]


def expand(text, ctx):
    for k, v in ctx.items():
        text = text.replace("{" + k + "}", v)
    return text


def build_options(lines, ctx):
    opts = []
    for value in header_values(lines, "options"):
        opts += [expand(o, ctx) for o in shlex.split(value)]
    return opts


def needs_fixtures(lines, ctx):
    joined = "\n".join(header_values(lines, "options") + header_values(lines, "needs"))
    return "{fixtures}" in joined or "fixtures" in header_values(lines, "needs")


def run(zyn3, args, cwd):
    env = dict(os.environ)
    p = subprocess.run([zyn3] + args, cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True,
                       timeout=120, env=env)
    return p.returncode, p.stdout.decode("utf-8", "replace"), p.stderr.decode("utf-8", "replace")


CASE = re.compile(r"^(?P<expr>.*?)\s+(?P<op>==>|=!=>)\s+(?P<expected>.*)$")


def split_reason(rest):
    """The expected text and the reason behind ` ;; `."""
    idx = rest.rfind(" ;; ")
    if idx < 0:
        return rest.strip(), ""
    return rest[:idx].strip(), rest[idx + 4:].strip()


def run_cases(zyn3, path, ctx):
    lines = open(path, encoding="utf-8").read().splitlines()
    opts = build_options(lines, ctx)
    failures, count = [], 0
    for number, line in enumerate(lines, 1):
        if not line.strip() or line.lstrip().startswith(";"):
            continue
        m = CASE.match(line)
        if not m:
            failures.append(f"{path}:{number}: not a case line: {line}")
            continue
        expected, _reason = split_reason(m.group("expected"))
        count += 1
        rc, out, err = run(zyn3, opts + ["eval", m.group("expr")], ctx["tmp"])
        if m.group("op") == "==>":
            got = out.rstrip("\n").split("\n")[-1] if out.strip() else ""
            if rc != 0 or got != expected:
                failures.append(f"{path}:{number}: {m.group('expr')}\n  expected: {expected}\n"
                                f"  got:      {got} (exit {rc}){' stderr: ' + err.strip() if err.strip() else ''}")
        else:
            got = err.strip().split("\n")[0] if err.strip() else ""
            if rc == 0 or got != expected:
                failures.append(f"{path}:{number}: {m.group('expr')}\n  expected error: {expected}\n"
                                f"  got:            {got} (exit {rc}) stdout: {out.strip()}")
    return count, failures


def run_program(zyn3, path, ctx):
    lines = open(path, encoding="utf-8", errors="replace").read().splitlines()
    opts = build_options(lines, ctx)
    expected_exit = int((header_values(lines, "exit") or ["0"])[0])
    base = os.path.splitext(path)[0]
    rc, out, err = run(zyn3, opts + ["run", path], ctx["tmp"])
    failures = []
    if os.path.exists(base + ".out"):
        expected = expand(open(base + ".out", encoding="utf-8").read(), ctx)
        if out != expected:
            failures.append(f"{path}: standard output differs\n--- expected\n{expected}--- got\n{out}"
                            f"--- stderr\n{err}")
    if os.path.exists(base + ".err"):
        expected = expand(open(base + ".err", encoding="utf-8").read(), ctx)
        if err != expected:
            failures.append(f"{path}: standard error differs\n--- expected\n{expected}--- got\n{err}")
    if rc != expected_exit:
        failures.append(f"{path}: exit status {rc}, expected {expected_exit}\n{err}")
    return 1, failures


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--zyn3", required=True)
    ap.add_argument("--fixtures", required=True)
    ap.add_argument("scenario")
    a = ap.parse_args()
    with tempfile.TemporaryDirectory(prefix="zyn3-scenario-") as tmp:
        ctx = {"fixtures": a.fixtures, "tmp": tmp,
               "here": os.path.dirname(os.path.abspath(a.scenario)),
               "program": os.path.dirname(os.path.abspath(a.zyn3))}
        lines = open(a.scenario, encoding="utf-8", errors="replace").read().splitlines()
        if needs_fixtures(lines, ctx) and not os.path.isdir(a.fixtures):
            print(f"skipped: the fixture folder {a.fixtures} is absent")
            return SKIP
        if a.scenario.endswith(".cases"):
            count, failures = run_cases(a.zyn3, a.scenario, ctx)
        else:
            count, failures = run_program(a.zyn3, a.scenario, ctx)
    for f in failures:
        print(f)
    print(f"{count - len(failures) if a.scenario.endswith('.cases') else (0 if failures else 1)} passed, "
          f"{len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
