"""The command line."""
import argparse
import fnmatch
import re
import sys
from pathlib import Path

from packgen import output, tables
from packgen.paths import SOURCES


def _where(wanted):
    """Prints the rows that define the given paths or texts; fails when one is not defined."""
    rows = (tables.read_folder(SOURCES / "pictures", tables.parse_pictures)
            + tables.read_folder(SOURCES / "texts", tables.parse_texts))
    status = 0
    for name in wanted:
        text = re.fullmatch(r"(\w+):([\d*?]+)", name)
        pattern = f"{tables.string_file(text[1])}:{text[2]}" if text else name
        found = [row for row in rows if any(fnmatch.fnmatchcase(key, pattern) for key in (row.key, *row.key.split(":")))]
        for row in found:
            detail = row.text if isinstance(row, tables.Text) else "{}x{} {} {} {}".format(
                *row.size, row.kind, row.colour, row.caption)
            print(f"{row.place}: {row.key} = {detail}")
        if not found:
            print(f"{name}: not defined")
            status = 1
    return status


def _contact_sheet(table, picture):
    from packgen.contact import contact_sheet

    file = Path(table) if table.endswith(".txt") else SOURCES / "pictures" / f"{table}.txt"
    contact_sheet(tables.parse_pictures(file.read_text("utf-8"), file.name)).save(picture)


def main():
    parser = argparse.ArgumentParser(description="Makes the sample resource pack.")
    action = parser.add_mutually_exclusive_group(required=True)
    action.add_argument("--out", metavar="FOLDER", type=Path, help="bring this pack folder up to date")
    action.add_argument("--where", metavar="PATH|TABLE:ID", nargs="+", help="find the rows that define these; * is allowed")
    action.add_argument("--contact-sheet", metavar=("TABLE", "FILE.png"), nargs=2, help="draw a table's pictures on one page")
    arguments = parser.parse_args()
    try:
        if arguments.where:
            return _where(arguments.where)
        if arguments.contact_sheet:
            _contact_sheet(*arguments.contact_sheet)
        else:
            output.build(arguments.out.resolve())
    except (tables.TableError, OSError) as error:
        print("\n".join(f"pack: error: {line}" for line in str(error).splitlines()), file=sys.stderr)
        return 1
    return 0
