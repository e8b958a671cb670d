#!/usr/bin/env python3
"""Writes the question download's completion sound: a short two-note chime (E5 then A5, 0.42 s),
each note a soft sine with a quiet octave overtone, a quick rise and a gentle fade, so that it is
pleasant on small laptop speakers. 16-bit mono PCM at 44.1 kHz, written to
app/assets/audio/done.wav (the output is committed, run this after changing the sound).

    python3 tools/brand/make_sound.py
"""

import math
import pathlib
import struct
import wave

OUT = pathlib.Path(__file__).resolve().parent.parent.parent / "app" / "assets" / "audio" / "done.wav"
RATE = 44100
LENGTH = 0.42
NOTES = ((659.25, 0.0), (880.0, 0.12))  # frequency in hertz, start in seconds
VOLUME = 0.32


def sample(t):
    total = 0.0
    for frequency, start in NOTES:
        age = t - start
        if age < 0:
            continue
        attack = min(1.0, age / 0.008)
        fade = math.exp(-age * 9.0)
        # The end of the file fades to silence so that nothing clicks.
        tail = min(1.0, (LENGTH - t) / 0.03)
        tone = math.sin(2 * math.pi * frequency * age) + 0.25 * math.sin(4 * math.pi * frequency * age)
        total += attack * fade * tail * tone
    return VOLUME * total / 1.25


def main():
    OUT.parent.mkdir(parents=True, exist_ok=True)
    frames = b"".join(struct.pack("<h", round(32767 * max(-1.0, min(1.0, sample(i / RATE)))))
                      for i in range(int(RATE * LENGTH)))
    with wave.open(str(OUT), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


if __name__ == "__main__":
    main()
