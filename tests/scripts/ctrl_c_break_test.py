#!/usr/bin/env python3
"""Ctrl-C on a terminal: zyn3 run and zyn3 repl on a pseudo-terminal, the key sent as the
terminal sends it (the interrupt character, which makes the terminal raise SIGINT).

- repl: a Ctrl-C during an evaluation breaks it with AutoLISP's "Function cancelled" (through a
  user *error* when there is one) and the session goes on with its drawing; at a prompt it drops
  the line being typed.
- run: the first Ctrl-C breaks the program the same way and zyn3 exits with 130; a second one,
  while the program still runs, ends the process as the interrupt does.
"""
import os
import pty
import select
import signal
import sys
import tempfile
import time

TIMEOUT = 30.0  # seconds to wait for each expected text; generous for loaded machines
CTRL_C = b"\x03"


class Terminal:
    def __init__(self, argv, cwd):
        pid, fd = pty.fork()
        if pid == 0:
            os.chdir(cwd)
            os.execv(argv[0], argv)
        self.pid, self.fd, self.seen = pid, fd, b""
        self.status = None

    def read_some(self, wait):
        ready, _, _ = select.select([self.fd], [], [], wait)
        if not ready:
            return False
        try:
            data = os.read(self.fd, 4096)
        except OSError:  # the other side has closed
            data = b""
        if not data:
            return None
        self.seen += data
        return True

    def expect(self, text):
        """Waits for text after what was matched before; what precedes it is returned."""
        want = text.encode()
        deadline = time.monotonic() + TIMEOUT
        while want not in self.seen:
            if time.monotonic() > deadline or self.read_some(0.2) is None:
                raise AssertionError(f"expected {text!r}; the terminal showed {self.seen.decode(errors='replace')!r}")
        before, _, self.seen = self.seen.partition(want)
        return before.decode(errors="replace")

    def send(self, data):
        os.write(self.fd, data if isinstance(data, bytes) else data.encode())

    def wait_exit(self):
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid == self.pid:
                self.status = status
                return status
            self.read_some(0.1)
        os.kill(self.pid, signal.SIGKILL)
        raise AssertionError(f"zyn3 did not end; the terminal showed {self.seen.decode(errors='replace')!r}")


def break_when_running(term, marker):
    """Waits until the program has printed marker (it is then inside its loop) and sends Ctrl-C."""
    term.expect(marker)
    time.sleep(0.2)  # well inside the loop; the break does not depend on how long it ran
    term.send(CTRL_C)


def check_repl(zyn3, tmp, line_editing):
    term = Terminal([zyn3, "repl"], tmp)
    term.expect("Command: ")
    # A drawing made before the break, which the break must leave as it is.
    term.send('(entmake (list (cons 0 "LINE") (list 10 0.0 0.0 0.0) (list 11 3.0 4.0 0.0)))\r')
    term.expect("Command: ")
    term.send('(progn (princ "looping") (while t))\r')
    break_when_running(term, "looping")
    term.expect("; error: Function cancelled")
    term.expect("Command: ")
    term.send('(cdr (assoc 0 (entget (entlast))))\r')
    assert '"LINE"' in term.expect("Command: "), "the line drawn before the break is gone"
    # A user *error* sees the message; repeat breaks as while does.
    term.send('(defun *error* (msg) (princ (strcat "caught: " msg)) (princ))\r')
    term.expect("Command: ")
    term.send('(progn (princ "repeating") (repeat 2000000000 (setq x 1)))\r')
    break_when_running(term, "repeating")
    term.expect("caught: Function cancelled")
    term.expect("Command: ")
    term.send('(setq *error* nil)\r')
    term.expect("Command: ")
    if line_editing:
        check_prompt_lines(term)
    # A request for text that Ctrl-C leaves is cancelled, as Esc cancels it.
    # The prompt is made, so that the echo of the typed expression does not show it.
    term.send('(getstring (strcat "Na" "me: "))\r')
    term.expect("Name: ")
    term.send(CTRL_C)
    if line_editing:
        term.expect("*Cancel*")
    else:
        term.send("\r")  # plain lines: the line during which Ctrl-C came is dropped when it ends
    term.expect("; error: Function cancelled")
    term.expect("Command: ")
    term.send("(cdr (assoc 11 (entget (entlast))))\r")
    assert "(3.0 4.0 0.0)" in term.expect("Command: "), "the drawing did not survive the session's breaks"
    term.send("QUIT\r")
    status = term.wait_exit()
    assert os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0, f"repl ended with status {status}"


def check_prompt_lines(term):
    """At the prompt, with line editing: Ctrl-C drops a half-typed line at once."""
    term.send('(princ "junk')
    term.expect('(princ "junk')
    term.send(CTRL_C)
    term.expect("*Cancel*")
    term.expect("Command: ")
    term.send("(+ 1 2)\r")
    shown = term.expect("Command: ")
    assert "3" in shown and "junk" not in shown, f"the dropped line was read: {shown!r}"
    # ... and an expression left open over several lines.
    term.send("(progn\r")
    term.expect("(_> ")
    term.send(CTRL_C)
    term.expect("*Cancel*")
    term.expect("Command: ")
    term.send("(* 2 21)\r")
    assert "42" in term.expect("Command: "), "the open expression was not dropped"


def write(tmp, name, text):
    path = os.path.join(tmp, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path


def check_run_breaks(zyn3, tmp):
    # Without *error*: the default message, and exit status 130.
    program = write(tmp, "endless.lsp", '(princ "started\\n")\n(while t)\n(princ "after")\n')
    term = Terminal([zyn3, "run", program], tmp)
    break_when_running(term, "started")
    term.expect("; error: Function cancelled")
    status = term.wait_exit()
    assert os.WIFEXITED(status) and os.WEXITSTATUS(status) == 130, f"run ended with status {status}"
    assert "after" not in term.seen.decode(errors="replace"), "the program went on after the break"

    # With *error*: it receives the message; still 130.
    program = write(tmp, "handled.lsp", '(defun *error* (msg) (princ (strcat "\\ncaught: " msg)) (princ))\n'
                                        '(princ "started\\n")\n(while t (setq n 1))\n')
    term = Terminal([zyn3, "run", program], tmp)
    break_when_running(term, "started")
    term.expect("caught: Function cancelled")
    status = term.wait_exit()
    assert os.WIFEXITED(status) and os.WEXITSTATUS(status) == 130, f"run ended with status {status}"


def check_run_second_break_ends(zyn3, tmp):
    # The handler itself loops: the first Ctrl-C gets there, the second ends zyn3.
    program = write(tmp, "stuck.lsp", '(defun *error* (msg) (princ "\\nin handler\\n") (while t))\n'
                                      '(princ "started\\n")\n(while t)\n')
    term = Terminal([zyn3, "run", program], tmp)
    break_when_running(term, "started")
    break_when_running(term, "in handler")
    status = term.wait_exit()
    assert os.WIFSIGNALED(status) and os.WTERMSIG(status) == signal.SIGINT, f"zyn3 ended with status {status}"


def main():
    zyn3 = os.path.abspath(sys.argv[1])
    # zyn3 built without readline reads plain lines: a Ctrl-C at a prompt drops the line when it ends.
    line_editing = "--no-line-editing" not in sys.argv[2:]
    with tempfile.TemporaryDirectory(prefix="zyn3-break-") as tmp:
        check_repl(zyn3, tmp, line_editing)
        print("check_repl: ok")
        for check in (check_run_breaks, check_run_second_break_ends):
            check(zyn3, tmp)
            print(f"{check.__name__}: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
