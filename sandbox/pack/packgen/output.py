"""Brings the output folder up to date, touching only what changed."""
import hashlib
import json
import os

from packgen import tables
from packgen.paths import FONT, SOURCES

_FONT_PATH = "fonts/FZY3JW.TTF"


def _files_below(folder):
    for parent, folders, names in os.walk(folder):
        folders[:] = [name for name in folders if name != "__pycache__"]
        yield from (os.path.join(parent, name) for name in names if name != ".gitkeep")


def _stamp(file):
    status = os.stat(file)
    return f"{file} {status.st_mtime_ns} {status.st_size}"


def _digest(text):
    return hashlib.sha1(text.encode()).hexdigest()


class Output:
    """The pack folder, and a record beside it of which files each digest produced."""

    def __init__(self, folder):
        self._folder = folder
        self._record = folder.with_name(folder.name + ".json")
        self._sources = _digest("\n".join(sorted(map(_stamp, _files_below(SOURCES)))))
        self._present = {file[len(str(folder)) + 1:] for file in _files_below(folder)}
        if self._present and _FONT_PATH not in self._present:
            raise FileExistsError(f"{folder} is neither empty nor a pack; its files would be removed as stale")
        try:
            self._before = json.loads(self._record.read_text())
        except (OSError, ValueError):
            self._before = {"sources": "", "made": {}}
        self._made = {}
        self._owners = {}

    def is_current(self):
        return self._before["sources"] == self._sources and all(map(self.holds, self._before["made"]))

    def holds(self, digest):
        return digest in self._before["made"] and self._present.issuperset(self._before["made"][digest])

    def add(self, digest, place, produce):
        """Keeps the files of this digest, or writes the {path: bytes} that `produce` gives."""
        files = None if self.holds(digest) else produce()
        self._made[digest] = self._before["made"][digest] if files is None else list(files)
        for path in self._made[digest]:
            if path in self._owners:
                raise tables.TableError(f"{place}: {path} is also made by {self._owners[path]}")
            self._owners[path] = place
        if files:
            # A run that fails from here on must not leave a record that vouches for overwritten files.
            self._record.unlink(missing_ok=True)
            for path, content in files.items():
                (self._folder / path).parent.mkdir(parents=True, exist_ok=True)
                (self._folder / path).write_bytes(content)

    def copy(self, file, path, place):
        self.add(_digest(_stamp(file)), place, lambda: {path: file.read_bytes()})

    def finish(self):
        for stale in self._present - self._owners.keys():
            (self._folder / stale).unlink()
        self._record.write_text(json.dumps({"sources": self._sources, "made": self._made}))


def build(folder):
    output = Output(folder)
    if output.is_current():
        return
    from packgen import jobs  # Loading the drawing libraries takes longer than the check above.

    texts = tables.unique(tables.read_folder(SOURCES / "texts", tables.parse_texts))
    planned = jobs.plan(tables.unique(tables.read_folder(SOURCES / "pictures", tables.parse_pictures)))
    jobs.run([job for job in planned if not output.holds(job.digest)])

    output.copy(FONT, _FONT_PATH, "the font")
    for file in sorted(_files_below(SOURCES / "static")):
        path = os.path.relpath(file, SOURCES / "static")
        output.copy(SOURCES / "static" / path, path, f"static/{path}")
    for path, content in tables.string_tables(texts).items():
        output.add(_digest(path + content), "texts/", lambda: {path: content.encode()})
    for job in planned:
        output.add(job.digest, job.rows[0].place, lambda: jobs.result(job))
    output.finish()
