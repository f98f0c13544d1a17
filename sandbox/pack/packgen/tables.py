"""Reads the picture and text tables into rows."""
import itertools
import re
from dataclasses import dataclass, field

# The string tables in the order of their numbers.
STRING_TABLES = ("comm_str", "game_str", "family_male", "npc_say", "family_female", "male", "female",
                 "help_str", "section", "award_str", "tip_str", "teamclass_str")

_GROUP = re.compile(r"\{([^{}]*(?:,|\.\.)[^{}]*)\}")
_RANGE = re.compile(r"(\d+)\.\.(\d+)")
_ESCAPES = {"n": "\n", "s": " ", "\\": "\\"}


class TableError(Exception):
    """A fault in a table; the message begins with the file and line."""


@dataclass(frozen=True)
class Row:
    """One picture, sheet frame or group of files to make."""
    path: str
    size: tuple
    kind: str
    options: tuple = ()
    colour: str = ""
    caption: str = ""
    place: str = field(default="", compare=False, repr=False)

    @property
    def key(self):
        return self.path

    def option(self, name, default=None):
        """The value of `name=value`, as the type of the default; a bare `name` is true."""
        value = dict(self.options).get(name)
        if value is None:
            return default
        if isinstance(default, bool):
            return True
        return value if default is None else type(default)(value)


@dataclass(frozen=True)
class Text:
    """One entry of a string table."""
    file: str
    id: int
    text: str
    place: str = field(default="", compare=False, repr=False)

    @property
    def key(self):
        return f"{self.file}:{self.id}"


def _choices(group):
    values = []
    for item in group.split(","):
        if span := _RANGE.fullmatch(item.strip()):
            digits = len(span[1]) if span[1].startswith("0") else 1
            values += [f"{n:0{digits}}" for n in range(int(span[1]), int(span[2]) + 1)]
        else:
            values.append(item.strip())
    return values


def expand(pattern, *columns):
    """Yields the pattern and the columns once for each combination of the pattern's groups.

    In a column, $1 is the value of the first group, and a group steps along with the pattern's
    first group of the same length.
    """
    groups = [_choices(group) for group in _GROUP.findall(pattern)]
    if not groups:
        yield (pattern, *columns)
        return
    lengths = [len(group) for group in groups]
    for picks in itertools.product(*map(range, lengths)):
        values = [group[pick] for group, pick in zip(groups, picks)]

        def in_step(match):
            choices = _choices(match[1])
            if len(choices) not in lengths:
                raise ValueError(f"{match[0]} is as long as no group of {pattern}")
            return choices[picks[lengths.index(len(choices))]]

        def numbered(text):
            for number, value in enumerate(values, 1):
                text = text.replace(f"${number}", value)
            return text

        remaining = iter(values)
        path = numbered(_GROUP.sub(lambda _: next(remaining), pattern))
        yield (path, *(numbered(_GROUP.sub(in_step, column)) for column in columns))


def _unescape(text):
    return re.sub(r"\\([ns\\])", lambda match: _ESCAPES[match[1]], text)


def _inside_pack(path):
    if not path or path.startswith("/") or ".." in path.split("/"):
        raise ValueError(f'"{path}" is not a path inside the pack')
    return path


def _size(text):
    if text in ("", "-"):
        return (0, 0)
    if match := re.fullmatch(r"([1-9]\d*)(?:x([1-9]\d*))?", text):
        return (int(match[1]), int(match[2] or match[1]))
    raise ValueError(f'"{text}" is not a size such as 120x48')


def string_file(table):
    """The file of a string table given by number, name or path."""
    if table.isdigit() and int(table) < len(STRING_TABLES):
        table = STRING_TABLES[int(table)]
    if table in STRING_TABLES:
        return f"str/{table}.txt"
    if "/" in table:
        return _inside_pack(table)
    raise ValueError(f'"{table}" is not a string table')


def _picture_rows(line, place):
    columns = [column.strip() for column in line.split("|", 4)]
    if len(columns) < 3 or not columns[2]:
        raise ValueError("expected: path | size | kind | colour | caption")
    columns += [""] * (5 - len(columns))
    for path, size, kind, colour, caption in expand(*columns):
        name, *words = kind.split()
        options = tuple(sorted(word.partition("=")[::2] for word in words))
        yield Row(_inside_pack(path), _size(size), name, options, colour, _unescape(caption), place)


def _text_rows(line, place):
    columns = [column.strip() for column in line.split("|", 2)]
    if len(columns) < 3:
        raise ValueError("expected: table | id | text")
    for number, text in expand(*columns[1:]):
        if not number.isdigit() or int(number) < 1:
            raise ValueError(f'"{number}" is not an id; ids count from 1')
        if not text or ";" in text:
            raise ValueError("a text can neither be empty nor hold a semicolon")
        yield Text(string_file(columns[0]), int(number), _unescape(text), place)


def _parse(content, name, rows_of_line):
    rows = []
    for number, line in enumerate(content.splitlines(), 1):
        if line.strip() and not line.lstrip().startswith("#"):
            place = f"{name}:{number}"
            try:
                rows += rows_of_line(line, place)
            except ValueError as error:
                raise TableError(f"{place}: {error}") from None
    return rows


def parse_pictures(content, name):
    return _parse(content, name, _picture_rows)


def parse_texts(content, name):
    return _parse(content, name, _text_rows)


def read_folder(folder, parse):
    """The rows of every table below the folder."""
    return [row for table in sorted(folder.rglob("*.txt"))
            for row in parse(table.read_text("utf-8"), str(table.relative_to(folder.parent)))]


def unique(rows):
    """The rows without repetitions; rows that define one thing differently are an error."""
    first, clashes = {}, []
    for row in rows:
        known = first.setdefault(row.key, row)
        if known != row:
            clashes.append(f"{row.place}: {row.key} differs from {known.place}")
    if clashes:
        raise TableError("\n".join(clashes))
    return list(first.values())


def string_tables(texts):
    """The content of each string file. The game finds texts by position, so gaps get a marker."""
    files = {string_file(table): {} for table in STRING_TABLES}
    for text in texts:
        files.setdefault(text.file, {})[text.id] = text.text
    return {file: "".join(f"{n}:{entries.get(n, f'#{n}')};\n" for n in range(1, max(entries, default=0) + 1))
            for file, entries in files.items()}
