"""Plucked notes. The files hold WAVE data whatever their names end in; the mixer goes by the content."""
import io
import random
import wave

import numpy

from packgen.art.palette import seed
from packgen.kinds import files

_RATE = 22050
_MIDDLE_C = 261.63
_PENTATONIC = (0, 2, 4, 7, 9, 12, 14, 16)
_BASS_LINE = (-12, -15, -10, -17)
_BEATS_PER_BAR = 8


def _pluck(semitones, seconds):
    time = numpy.arange(int(seconds * _RATE)) / _RATE
    phase = 2 * numpy.pi * _MIDDLE_C * 2 ** (semitones / 12) * time
    tone = sum(numpy.sin(phase * n) * numpy.exp(-time / seconds * (3 + 2 * n)) / n ** 1.5 for n in (1, 2, 3))
    return tone * numpy.minimum(1, time * 400) * (1 - time / seconds)


def _wave_file(notes, seconds, volume):
    """Mixes (start, samples) pairs; what rings past the end wraps round, so that a loop has no seam."""
    track = numpy.zeros(int(seconds * _RATE) + 1)
    for start, samples in notes:
        numpy.add.at(track, (int(start * _RATE) + numpy.arange(len(samples))) % len(track), samples)
    out = io.BytesIO()
    with wave.open(out, "wb") as file:
        file.setparams((1, 2, _RATE, 0, "NONE", ""))
        file.writeframes((track / abs(track).max() * volume * 32767).astype("<i2").tobytes())
    return out.getvalue()


@files
def sound(row):
    """The caption lists the notes, in semitones above middle C."""
    pitches, step, ring = [int(note) for note in (row.caption or "12").split()], row.option("step", 0.06), row.option("ring", 0.18)
    notes = [(n * step, _pluck(pitch, ring)) for n, pitch in enumerate(pitches)]
    return {row.path: _wave_file(notes, notes[-1][0] + ring, 0.45)}


@files
def music(row):
    """A loop of eight bars whose melody follows from the path; `step` is the length of a beat."""
    chance, step, degree, notes = random.Random(seed(row.path)), row.option("step", 0.34), 3, []
    beats = 2 * len(_BASS_LINE) * _BEATS_PER_BAR
    for beat in range(beats):
        bar, within = divmod(beat, _BEATS_PER_BAR)
        if within % 4 == 0:
            notes.append((beat * step, 0.7 * _pluck(_BASS_LINE[bar % len(_BASS_LINE)], step * 8)))
        if within % 2 == 0 or (within < 6 and chance.random() < 0.5):
            degree = min(len(_PENTATONIC) - 1, max(0, degree + chance.choice((-2, -1, -1, 1, 1, 2))))
            notes.append((beat * step, _pluck(_PENTATONIC[degree], step * 5)))
    return {row.path: _wave_file(notes, beats * step, 0.3)}
