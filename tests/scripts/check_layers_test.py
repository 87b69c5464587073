#!/usr/bin/env python3
"""scripts/check-layers: a tree that keeps the rules passes; each kind of broken include fails."""
import os
import subprocess
import sys
import tempfile

SCRIPT = sys.argv[1]


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
        done = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
        return done.returncode, done.stdout


# A small tree that keeps every rule: each layer uses only lower ones and the host interface,
# a family uses its own files, src/common and a shared header of another family.
GOOD = {
    "host/include/adsdef.h": "",
    "host/platform/paths.h": "",
    "host/core/result_buffers.cpp": '#include "platform/paths.h"\n#include "adsdef.h"\n',
    "host/db/database.cpp": '#include "core/result_buffers.h"\n',
    "host/api/host.cpp": '#include "lisp/interpreter.h"\n#include "platform/paths.h"\n',
    "host/lisp/interpreter.h": '#include "editor/editor.h"\n',
    "src/common/pending_function.h": "",
    "src/frame/function_table.h": "",
    "src/frame/function_table.cpp": '#include "lisp/fonts/fonts_functions.h"\n',
    "src/lisp/fonts/fonts_functions.h": "",
    "src/lisp/fonts/rdshx.cpp": '#include "lisp/fonts/fonts_functions.h"\n#include "common/pending_function.h"\n#include "adsdef.h"\n',
    "src/lisp/values/date_name.h": "",
    "src/lisp/slides/library_edit.cpp": '#include "lisp/values/date_name.h"\n',
    "src/lisp/slides/library_format.h": "",
}

# Each planted include and the words its report must carry.
PLANTED = [
    ("host/platform/codepage.cpp", '#include "api/host.h"\n', "platform includes the higher layer api"),
    ("host/db/reader.cpp", '#include "io/dxf_text.h"\n', "db includes the higher layer io"),
    ("host/editor/screen.cpp", '#include "lisp/builtin.h"\n', "editor includes the higher layer lisp"),
    ("host/include/acedads.h", '#include "db/database.h"\n', "the host's interface includes its inside"),
    ("host/io/render.cpp", '#include "src/frame/x.h"\n', "the host includes src/"),
    ("src/lisp/fonts/chshx.cpp", '#include "lisp/slides/library_format.h"\n', "lisp/fonts reaches into lisp/slides"),
    ("src/lisp/fonts/table.cpp", '#include "frame/function_table.h"\n', "lisp/fonts reaches into frame"),
    ("src/lisp/fonts/lookup.cpp", '#include "db/database.h"\n', "the module includes a header outside itself"),
]

failures = []
code, out = run(GOOD)
if code != 0:
    failures.append(f"the good tree was refused:\n{out}")
for path, text, words in PLANTED:
    tree = dict(GOOD)
    tree[path] = text
    code, out = run(tree)
    if code != 1 or words not in out or path not in out:
        failures.append(f"{path} with {text.strip()} gave exit {code}:\n{out}")

for f in failures:
    print(f)
print(f"{1 + len(PLANTED) - len(failures)} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
