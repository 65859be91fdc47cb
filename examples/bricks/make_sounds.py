#!/usr/bin/env python3
"""Makes the bricks example's sounds, 16-bit stereo WAV files at 48 kHz, into a folder:
  make_sounds.py FOLDER
  brick.wav   a brick breaking: a bright two-note chime over a short click
  paddle.wav  the ball off the paddle: a low, soft knock
  lost.wav    a ball lost: a falling sweep
  music.wav   eight seconds of bass and arpeggio that loop without a seam (made into Ogg
              Vorbis by the build)
The same folder is made every time: the click's noise comes from a fixed seed."""
import math
import pathlib
import random
import struct
import sys

RATE = 48000


def write_wav(path, frames):
    """frames: (left, right) pairs in -1..1."""
    samples = bytearray()
    for left, right in frames:
        for value in (left, right):
            samples += struct.pack("<h", int(round(max(-1.0, min(1.0, value)) * 32767)))
    header = b"RIFF" + struct.pack("<I", 36 + len(samples)) + b"WAVEfmt "
    header += struct.pack("<IHHIIHH", 16, 1, 2, RATE, RATE * 4, 4, 16)
    header += b"data" + struct.pack("<I", len(samples))
    path.write_bytes(header + samples)


def mono(values):
    return [(value, value) for value in values]


def brick():
    noise = random.Random(7)
    values = []
    for i in range(int(0.12 * RATE)):
        t = i / RATE
        chime = 0.35 * (math.sin(2 * math.pi * 1568 * t) + math.sin(2 * math.pi * 2349 * t))
        click = noise.uniform(-0.4, 0.4) if t < 0.004 else 0.0
        values.append((chime + click) * math.exp(-t * 35))
    return mono(values)


def paddle():
    values = []
    for i in range(int(0.07 * RATE)):
        t = i / RATE
        values.append(0.6 * math.sin(2 * math.pi * 392 * t) * math.exp(-t * 60))
    return mono(values)


def lost():
    values = []
    phase = 0.0
    length = 0.45
    for i in range(int(length * RATE)):
        t = i / RATE
        phase += 2 * math.pi * (440 - 330 * t / length) / RATE
        values.append(0.5 * math.sin(phase) * (1 - t / length))
    return mono(values)


def note(hz, seconds, gain):
    """A plucked note that dies away to nothing within its length, so that notes laid end to
    end, and the loop's end against its start, never click."""
    count = int(seconds * RATE)
    return [gain * math.sin(2 * math.pi * hz * i / RATE) * (1 - i / count) ** 2
            for i in range(count)]


def music():
    beat = 0.25  # 120 beats a minute, in quavers
    bass = [110.0, 87.31, 130.81, 98.0]  # A2 F2 C3 G2, a bar each
    chords = [[220.0, 261.63, 329.63], [174.61, 220.0, 261.63],
              [261.63, 329.63, 392.0], [196.0, 246.94, 293.66]]
    bar = int(8 * beat * RATE)
    left = [0.0] * (bar * 4)
    right = [0.0] * (bar * 4)
    for index, (root, chord) in enumerate(zip(bass, chords)):
        start = index * bar
        for i, value in enumerate(note(root, 8 * beat, 0.3)):
            left[start + i] += value
            right[start + i] += value
        for step in range(8):
            # The arpeggio rises and falls, leaning left and right in turn.
            pitch = chord[[0, 1, 2, 1][step % 4]] * 2
            at = start + int(step * beat * RATE)
            lean = 0.7 if step % 2 else 0.3
            for i, value in enumerate(note(pitch, beat, 0.18)):
                left[at + i] += value * (1 - lean)
                right[at + i] += value * lean
    return list(zip(left, right))


def main():
    folder = pathlib.Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    for name, make in (("brick", brick), ("paddle", paddle), ("lost", lost), ("music", music)):
        write_wav(folder / f"{name}.wav", make())


if __name__ == "__main__":
    main()
