"""Where the generator's inputs and its cache lie."""
import os
from pathlib import Path

SOURCES = Path(__file__).resolve().parent.parent
FONT = Path("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")


def cache_folder():
    """One folder for all checkouts of this user."""
    return Path(os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache") / "vxgame-pack"
