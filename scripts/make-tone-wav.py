#!/usr/bin/env python3
"""Writes a 16-bit stereo WAV of whole cycles of two tones, for the tests' and examples' Ogg files
(made from it with oggenc):  make-tone-wav.py OUT SECONDS [LEFT_HZ RIGHT_HZ [RATE]]"""
import math
import struct
import sys


def main():
    out, seconds = sys.argv[1], float(sys.argv[2])
    left_hz = float(sys.argv[3]) if len(sys.argv) > 3 else 480.0
    right_hz = float(sys.argv[4]) if len(sys.argv) > 4 else 240.0
    rate = int(sys.argv[5]) if len(sys.argv) > 5 else 48000
    frames = int(seconds * rate)
    samples = bytearray()
    for i in range(frames):
        for hz, amplitude in ((left_hz, 0.5), (right_hz, 0.3)):
            value = amplitude * math.cos(2 * math.pi * hz * i / rate)
            samples += struct.pack("<h", int(round(value * 32767)))
    header = b"RIFF" + struct.pack("<I", 36 + len(samples)) + b"WAVEfmt "
    header += struct.pack("<IHHIIHH", 16, 1, 2, rate, rate * 4, 4, 16)
    header += b"data" + struct.pack("<I", len(samples))
    with open(out, "wb") as file:
        file.write(header + samples)


if __name__ == "__main__":
    main()
