"""Turns rows into jobs, and runs those whose results the cache lacks."""
import functools
import hashlib
import marshal
import os
import re
from concurrent.futures import ProcessPoolExecutor
from dataclasses import dataclass

from packgen import formats, kinds
from packgen.paths import SOURCES, cache_folder
from packgen.tables import TableError

_IMPORT = re.compile(r"^from (packgen[\w.]*) import ([\w, ]*)", re.MULTILINE)
_FEW_JOBS = 8


@dataclass(frozen=True)
class Job:
    """One row, or all the frames of one sheet. The digest covers the rows and the code that draws them."""
    path: str
    rows: tuple
    digest: str


def _module_file(name):
    return SOURCES / (name.replace(".", "/") + ".py")


def _collect_code(name, found):
    if name in found or not _module_file(name).is_file():
        return
    found[name] = _module_file(name).read_text("utf-8")
    for module, members in _IMPORT.findall(found[name]):
        for imported in (module, *(f"{module}.{member.strip()}" for member in members.split(","))):
            _collect_code(imported, found)


@functools.cache
def _code_digest(module):
    """Covers a module and whatever it imports from this package."""
    found = {}
    _collect_code("packgen.formats", found)
    _collect_code(module, found)
    return hashlib.sha1(repr(sorted(found.items())).encode()).hexdigest()


def _describe(row, known):
    if row.kind not in known:
        raise TableError(f'{row.place}: unknown kind "{row.kind}"; there are: {" ".join(sorted(known))}')
    source = row.option("source")
    if source and not (SOURCES / source).is_file():
        raise TableError(f"{row.place}: there is no file {source}")
    return repr(row), _code_digest(known[row.kind].make.__module__), source and (SOURCES / source).read_bytes()


def plan(rows):
    known, by_file = kinds.load(), {}
    for row in rows:
        by_file.setdefault(row.path.partition(":")[0], []).append(row)
    return [Job(path, tuple(group), hashlib.sha1(repr([_describe(row, known) for row in group]).encode()).hexdigest())
            for path, group in by_file.items()]


def draw(row, known):
    """What one row makes, as {path: content}."""
    kind = known[row.kind]
    try:
        if kind.is_picture and row.size == (0, 0):
            raise ValueError("a picture needs a size")
        return {row.path: kind.make(row)} if kind.is_picture else kind.make(row)
    except ValueError as error:
        raise TableError(f"{row.place}: {row.path}: {error}") from None


@functools.cache
def _kinds():
    return kinds.load()


def _entry(job):
    return cache_folder() / job.digest[:2] / job.digest


def _run(job):
    made, frames = {}, {}
    for row in job.rows:
        for path, content in draw(row, _kinds()).items():
            if ":" in path:
                frames[path.partition(":")[2]] = content
            else:
                made[path] = content
    if frames:
        made |= formats.sheet(job.path, frames)
    entry = _entry(job)
    entry.parent.mkdir(parents=True, exist_ok=True)
    # Several builds may fill the cache at once.
    draft = entry.with_suffix(f".{os.getpid()}")
    draft.write_bytes(marshal.dumps({path: formats.encode(path, content) for path, content in made.items()}))
    draft.replace(entry)


def _run_unless_cached(job):
    if not _entry(job).exists():
        _run(job)


def run(jobs):
    """Makes sure that the cache holds the result of every job."""
    missing = [job for job in jobs if not _entry(job).exists()]
    if len(missing) <= _FEW_JOBS:
        for job in missing:
            _run(job)
        return
    with ProcessPoolExecutor(max(1, (os.cpu_count() or 1) // 2)) as pool:
        list(pool.map(_run_unless_cached, missing, chunksize=4))


def result(job):
    """The files of a job that has run, as {path: bytes}."""
    return marshal.loads(_entry(job).read_bytes())
