#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A man page names every option its program's --help gives, and no other.

    manpages_match_help.py PROGRAM MAN_PAGE
Ends with 0 when they agree; otherwise 1, naming the options either one lacks.
"""

import re
import subprocess
import sys


def options_of_help(program):
    """The long options, and the one-letter ones, that --help lists."""
    shown = subprocess.run([program, '--help'], capture_output=True, text=True, check=True,
                           env={'LANGUAGE': 'en', 'QT_QPA_PLATFORM': 'offscreen'}).stdout
    long_options = set(re.findall(r'^\s+(?:-\w, )?(--[a-z][a-z0-9-]*)', shown, re.M))
    short_options = set(re.findall(r'^\s+(-\w)\b', shown, re.M))
    return long_options, short_options


def text_of_man_page(path):
    with open(path, encoding='utf-8') as page:
        return re.sub(r'\\f[BIRP]', '', page.read()).replace('\\-', '-')


def main(program, man_page):
    long_in_help, short_in_help = options_of_help(program)
    text = text_of_man_page(man_page)
    long_in_page = set(re.findall(r'(?<![\w-])(--[a-z][a-z0-9-]*)', text))
    # (a one-letter option is looked for, not collected: "-1" or "-i" stand in formulas too)
    short_missing = {option for option in short_in_help if not re.search(r'(?<![\w-])%s\b' % option, text)}
    missing, unknown = (long_in_help - long_in_page) | short_missing, long_in_page - long_in_help
    if not missing and not unknown:
        return 0
    print('%s: missing %s; not in --help: %s' % (man_page, sorted(missing) or 'none', sorted(unknown) or 'none'),
          file=sys.stderr)
    return 1


if __name__ == '__main__':
    sys.exit(main(sys.argv[1], sys.argv[2]))
