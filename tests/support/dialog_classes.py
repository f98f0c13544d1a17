#!/usr/bin/env python3
"""Lists every dialog class of the game, for the catalogue test (tests/support/DialogClasses.h).

    dialog_classes.py SOURCE_ROOT TABLE.cpp

A dialog class is one that derives, directly or through others, from `ui::Modal` or `DialogByLua`.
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
                yield match.group(1), base_names(match.group(2)), os.path.relpath(path, os.path.dirname(root))


def dialog_classes(root):
    bases, where = {}, {}
    for name, names, path in declarations(root):
        bases.setdefault(name, set()).update(names)
        where.setdefault(name, path)

    def is_dialog(name, seen=()):
        if name in seen:
            return False
        return any(base in ROOTS or is_dialog(base, seen + (name,)) for base in bases.get(name, ()))

    found = {name for name in bases if is_dialog(name)} | {root for root in ROOTS if root in where}
    found.discard("Modal")
    return sorted((name, where[name]) for name in found)


def main():
    source_root, table = sys.argv[1:]
    rows = "".join(f'        {{"{name}", "{path}"}},\n' for name, path in dialog_classes(source_root))
    text = ('#include "support/DialogClasses.h"\n\n'
            "const std::vector<DialogClass>& dialogClasses()\n{\n"
            "    static const std::vector<DialogClass> classes{\n" + rows + "    };\n    return classes;\n}\n")
    os.makedirs(os.path.dirname(table), exist_ok=True)
    if not os.path.exists(table) or open(table, encoding="utf-8").read() != text:
        with open(table, "w", encoding="utf-8") as out:
            out.write(text)


if __name__ == "__main__":
    main()
