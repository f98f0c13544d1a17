#!/usr/bin/env python3
"""Lists every dialog class of the game, for the catalogue test (tests/support/DialogClasses.h).

    dialog_classes.py SOURCE_ROOT TABLE.cpp

A dialog class is one that derives, directly or through others, from `ui::Modal` or `DialogByLua`, or one named
Dialog... that derives from the engine's `Layer`. Each row also
says whether the class declares its own opener, a static `open`.
"""

import os
import re
import sys

ROOTS = ("Modal", "DialogByLua")
ACCESS = re.compile(r"^(public|protected|private|virtual)\s+")
DECLARATION = re.compile(r"\b(?:class|struct)\s+(\w+)(?:\s+final)?\s*:(?!:)\s*([^{;]*)\{")


def base_names(clause):
    # Template arguments go first, so that their commas do not split the list.
    while "<" in clause:
        clause = re.sub(r"<[^<>]*>", "", clause)
    names = []
    for base in clause.split(","):
        base = base.strip()
        while ACCESS.match(base):
            base = ACCESS.sub("", base)
        if base:
            names.append(base.split("::")[-1].strip())
    return names


def declarations(root):
    for folder, _, files in os.walk(root):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as source:
                text = re.sub(r"//[^\n]*", "", source.read())
            for match in DECLARATION.finditer(text):
                yield (match.group(1), base_names(match.group(2)), os.path.relpath(path, os.path.dirname(root)),
                       body_of(text, match.end() - 1))


def body_of(text, start):
    """The text of the braces that open at `start`."""
    depth = 0
    for index in range(start, len(text)):
        depth += {"{": 1, "}": -1}.get(text[index], 0)
        if depth == 0:
            return text[start:index]
    return text[start:]


OPENER = re.compile(r"\bstatic\b[^;{}()]*\bopen\s*\(")


def dialog_classes(root):
    bases, where, openers = {}, {}, set()
    for name, names, path, body in declarations(root):
        bases.setdefault(name, set()).update(names)
        where.setdefault(name, path)
        if OPENER.search(body):
            openers.add(name)

    def is_dialog(name, seen=()):
        if name in seen:
            return False
        return any(base in ROOTS or is_dialog(base, seen + (name,)) for base in bases.get(name, ()))

    def is_layer(name, seen=()):
        if name in seen:
            return False
        return any(base == "Layer" or is_layer(base, seen + (name,)) for base in bases.get(name, ()))

    # A screen that takes its touches as a layer of its own, not as a modal, is a dialog all the same.
    layers = {name for name in bases if name.startswith("Dialog") and is_layer(name)}
    found = {name for name in bases if is_dialog(name)} | {root for root in ROOTS if root in where} | layers
    found.discard("Modal")
    return sorted((name, where[name], name in openers) for name in found)


def main():
    source_root, table = sys.argv[1:]
    rows = "".join(f'        {{"{name}", "{path}", {str(opener).lower()}}},\n'
                   for name, path, opener in dialog_classes(source_root))
    text = ('#include "support/DialogClasses.h"\n\n'
            "const std::vector<DialogClass>& dialogClasses()\n{\n"
            "    static const std::vector<DialogClass> classes{\n" + rows + "    };\n    return classes;\n}\n")
    os.makedirs(os.path.dirname(table), exist_ok=True)
    if not os.path.exists(table) or open(table, encoding="utf-8").read() != text:
        with open(table, "w", encoding="utf-8") as out:
            out.write(text)


if __name__ == "__main__":
    main()
