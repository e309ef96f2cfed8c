#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a blind student hears: the real screen reader, Orca, listens to the real program.

Run inside a D-Bus session and an X server without a window manager:
    dbus-run-session -- xvfb-run -a orca_hears.py VELUNOR de|en
It starts the accessibility bus, Orca (with settings of its own, logging every utterance to its
debug file, which it does with no speech server too) and the program; drives the program with
keys as a student would; and after each step waits for what Orca must say. Ends with 0 when
every step was heard, 1 with what was heard instead otherwise.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import tty

# Per language: the program's keys, its dialogs' titles, and what Orca must say (regular
# expressions over one utterance; Orca's own words are English).
SAID = {
    'de': {
        'project': 'alt+r', 'horizontal': 'alt+g', 'plane': 'alt+m', 'mobius': 'alt+d',
        'formula': 'alt+f', 'coefficients': 'alt+k', 'function': 'alt+u',
        'mobius dialog': '^Möbius-Abbildung$', 'function dialog': r'^Funktion f\(z\)$',
        'list': r'^Beispielbilder',
        'projected': r'auf der Kugel, von unten gesehen, ungedreht; Möbius-Abbildung: w = z',
        'turned': r'auf der Kugel, von unten gesehen, um 5° gedreht; Möbius-Abbildung: w = ',
        'plane name': r'^Bild nach der Möbius-Abbildung',
        'type line': r'hyperbolisch, Fixpunkte 0 und ∞, Multiplikator 2',
        'fault': r'^notification a: .+',
        'read back': r'gelesen als f\(z\) = z²',
    },
    'en': {
        'project': 'alt+j', 'horizontal': 'alt+z', 'plane': 'alt+m', 'mobius': 'alt+b',
        'formula': 'alt+f', 'coefficients': 'alt+c', 'function': 'alt+u',
        'mobius dialog': '^Möbius map$', 'function dialog': r'^Function f\(z\)$',
        'list': r'^Sample pictures',
        'projected': r'on the sphere, seen from below, not rotated; Möbius map: w = z',
        'turned': r'on the sphere, seen from below, rotated by 5°; Möbius map: w = ',
        'plane name': r'^Picture after the Möbius map',
        'type line': r'hyperbolic, fixed points 0 and ∞, multiplier 2',
        'fault': r'^notification a: .+',
        'read back': r'read as f\(z\) = z²',
    },
}

SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*\{", re.S)


class Listener:
    """Orca's debug log as it is written. Orca writes it through a buffer, which a terminal's
    lines flush: so the log is a pseudo-terminal, read as it comes (and kept in a file)."""

    def __init__(self, log):
        self.log = log
        self.reader, writer = os.openpty()
        tty.setraw(writer)
        self.terminal = os.ttyname(writer)
        self.writer = writer  # (kept open: the terminal lives while we listen)
        self.text = ''
        self.lock = threading.Lock()
        threading.Thread(target=self._read, daemon=True).start()
        self.heard_before = 0

    def _read(self):
        with open(self.log, 'wb') as kept:
            while True:
                try:
                    chunk = os.read(self.reader, 65536)
                except OSError:
                    return
                if not chunk:
                    return
                kept.write(chunk)
                with self.lock:
                    self.text += chunk.decode('utf-8', errors='replace')

    def utterances(self):
        with self.lock:
            return SPOKEN.findall(self.text)

    def mark(self):
        """What is heard from now on counts for the next wait."""
        self.heard_before = len(self.utterances())

    def wait_for(self, what, pattern, seconds=15):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            heard = self.utterances()[self.heard_before:]
            for utterance in heard:
                if re.search(pattern, utterance):
                    return utterance
            time.sleep(0.2)
        heard = self.utterances()[self.heard_before:]
        raise AssertionError('%s: not heard /%s/; heard instead:\n  %s'
                             % (what, pattern, '\n  '.join(map(repr, heard)) or '(nothing)'))


def keys(*names):
    for name in names:
        subprocess.run(['xdotool', 'key', '--clearmodifiers', name], check=True)
        time.sleep(0.4)


def typed(text):
    subprocess.run(['xdotool', 'type', '--delay', '40', text], check=True)


def window_named(title):
    try:
        return subprocess.run(['xdotool', 'search', '--sync', '--onlyvisible', '--name', title], capture_output=True,
                              text=True, timeout=20).stdout.split()[0]
    except subprocess.TimeoutExpired:
        raise AssertionError('no window /%s/ shows' % title)


def focus_window(title):
    """The window with this title takes the keyboard (there is no window manager to give it,
    as when a dialog closes)."""
    subprocess.run(['xdotool', 'windowfocus', '--sync', window_named(title)], check=True)
    time.sleep(0.5)


def click_window(title, x, y):
    subprocess.run(['xdotool', 'mousemove', '--window', window_named(title), str(x), str(y), 'click', '1'],
                   check=True)
    time.sleep(0.5)


def listen(program, language):
    said = SAID[language]
    work = tempfile.mkdtemp(prefix='orca-hears-')
    log = os.path.join(work, 'orca.log')
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1', QT_ACCESSIBILITY='1',
                       GTK_MODULES='gail:atk-bridge')
    started = []
    try:
        started.append(subprocess.Popen(['/usr/libexec/at-spi-bus-launcher', '--launch-immediately'],
                                        env=environment, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        time.sleep(1)
        listener = Listener(log)
        started.append(subprocess.Popen(['orca', '-u', os.path.join(work, 'settings'), '--debug-file', listener.terminal],
                                        env=environment, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        listener.wait_for('Orca started', r'^Screen reader on')
        listener.mark()
        started.append(subprocess.Popen([program, '--language', language], env=environment,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        title = 'Riemann'  # (the main window's title, in both languages)
        # The window takes the keyboard by itself: the list, which has the focus, is spoken.
        listener.wait_for('the focus at start', said['list'])

        listener.mark()
        keys(said['project'])
        listener.wait_for('the projection', r'^notification .*' + said['projected'])

        listener.mark()
        keys(said['horizontal'], 'Up')
        listener.wait_for('a shift field\'s step', r'^1$')

        click_window(title, 290, 330)  # (a plain click only focuses the sphere)
        listener.mark()
        keys('Left')
        listener.wait_for('a key turn', r'^notification .*' + said['turned'])

        listener.mark()
        keys('p')
        probe = listener.wait_for('the keyboard probe', r'^notification z = ')
        assert re.search(r'w = M\(z\) = ', probe), 'the probe reads no w: %r' % probe

        listener.mark()
        keys(said['plane'])
        listener.wait_for('the radio button\'s name', said['plane name'])
        listener.wait_for('the radio button\'s new state', r'^selected radio button')

        listener.mark()
        keys(said['mobius'])
        focus_window(said['mobius dialog'])
        keys(said['formula'], 'Tab', 'ctrl+a')
        typed('2z')
        keys('Return')
        listener.wait_for('the type line after a typed map', r'^notification (.|\n)*' + said['type line'], 30)

        listener.mark()
        focus_window(title)
        keys(said['mobius'])
        focus_window(said['mobius dialog'])
        keys(said['coefficients'], 'Tab', 'ctrl+a')
        typed('x')
        keys('Return')
        listener.wait_for('a dialog\'s fault', said['fault'])
        keys('Escape')

        listener.mark()
        focus_window(title)
        keys(said['function'])
        focus_window(said['function dialog'])
        keys('ctrl+a')
        typed('z^2')
        listener.wait_for('the formula read back', said['read back'])
        keys('Escape')
        focus_window(title)
        click_window(title, 290, 330)
        listener.mark()
        keys('p')
        probe = listener.wait_for('the keyboard probe with a function', r'^notification z = ')
        assert re.search(r'f\(z\) = ', probe), 'the probe reads no f(z): %r' % probe
        return 0
    except AssertionError as fault:
        print('%s: %s' % (language, fault), file=sys.stderr)
        return 1
    finally:
        for process in reversed(started):
            process.terminate()
        for process in reversed(started):
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
        if os.environ.get('ORCA_HEARS_KEEP'):
            print('log kept in', log, file=sys.stderr)
        else:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    sys.exit(listen(sys.argv[1], sys.argv[2]))
