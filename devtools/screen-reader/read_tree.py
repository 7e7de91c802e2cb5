#!/usr/bin/python3
"""Prints the program's accessibility tree as a screen reader gets it through at-spi2: each
shown object with its role, name, description and states, the tables' cells counted only."""
import sys
import time

import pyatspi

STATES = [pyatspi.STATE_FOCUSED, pyatspi.STATE_FOCUSABLE, pyatspi.STATE_ENABLED,
          pyatspi.STATE_CHECKED, pyatspi.STATE_SHOWING]


def program():
    for _ in range(40):
        for app in pyatspi.Registry.getDesktop(0):
            if app and app.name and ('vermo' in app.name.lower() or 'вермо' in app.name.lower()):
                return app
        time.sleep(0.5)
    return None


def walk(node, depth, out):
    role = node.getRoleName()
    if depth > 1 and not node.getState().contains(pyatspi.STATE_SHOWING):
        return
    states = ','.join(pyatspi.stateToString(s) for s in STATES if node.getState().contains(s))
    out.append('%s%s | %s | %s | %s' % ('  ' * depth, role, node.name, node.description, states))
    if role == 'table':
        out.append('%s  (%d cells)' % ('  ' * depth, node.childCount))
        return
    for child in node:
        if child is not None:
            walk(child, depth + 1, out)


app = program()
if app is None:
    sys.exit('the program is not on the accessibility bus')
lines = []
walk(app, 0, lines)
print('\n'.join(lines))
