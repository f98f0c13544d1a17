"""The kinds of row. Every module in this folder is loaded and registers its kinds with the decorators below."""
import importlib
import pkgutil
from dataclasses import dataclass
from typing import Callable


@dataclass(frozen=True)
class Kind:
    make: Callable
    is_picture: bool


_kinds = {}


def _registrar(is_picture):
    def register(make):
        name = make.__name__.rstrip("_")
        if name in _kinds:
            raise ValueError(f"{make.__module__} and {_kinds[name].make.__module__} both define the kind {name}")
        _kinds[name] = Kind(make, is_picture)
        return make
    return register


# The function's name is the kind's. A picture kind turns a row into a Canvas or a Pillow image,
# a files kind into {path: image, bytes or text}.
picture = _registrar(is_picture=True)
files = _registrar(is_picture=False)


def load():
    """Every kind by name."""
    for module in pkgutil.iter_modules(__path__):
        importlib.import_module(f"{__name__}.{module.name}")
    return _kinds
