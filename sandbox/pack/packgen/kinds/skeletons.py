"""Animated pictures as skeletons."""
from packgen.art.rigs import rig
from packgen.kinds import controls, figures, files, icons, lettering, panels, scenery

_SUBJECTS = {kind.__name__: kind for kind in (
    scenery.glow, icons.icon, icons.emblem, lettering.caption, controls.button, panels.banner, panels.border,
    panels.disc, figures.figure)}


@files
def skeleton(row):
    """The picture of the kind `of`, playing a motion under each name of `animations`."""
    subject = _SUBJECTS.get(row.option("of", "glow"))
    if not subject:
        raise ValueError(f'a skeleton can be of: {" ".join(_SUBJECTS)}')
    return rig(row.path, subject(row), row.option("motion", "pulse"), row.option("seconds", 1.2),
               row.option("animations", "animation").split(","), row.option("skins", "default").split(","),
               row.option("atlas"))
