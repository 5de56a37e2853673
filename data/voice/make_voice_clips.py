#!/usr/bin/env python3
"""Writes the spoken-digit clips and the lead-in of the draw announcement.

Run once by hand (needs espeak-ng); the WAV files it writes are kept in the repository and
carried inside the program, so neither the build nor the program runs espeak-ng.
Each clip is Mandarin speech at 16 kHz, 16-bit mono, with the silence espeak-ng leaves around
the word cut off: a digit lasts well under the 500 ms between two digits, the lead-in under the
1000 ms before the first digit.
"""
import os
import struct
import subprocess
import sys
import wave

CLIPS = [("digit0", "零"), ("digit1", "一"), ("digit2", "二"), ("digit3", "三"), ("digit4", "四"),
         ("digit5", "五"), ("digit6", "六"), ("digit7", "七"), ("digit8", "八"), ("digit9", "九"),
         ("leadin", "开奖")]
RATE = 16000
THRESHOLD = 300


def speak(text, path):
    subprocess.run(["espeak-ng", "-v", "cmn", "-s", "230", "-w", path, text], check=True)
    with wave.open(path) as w:
        n = w.getnframes()
        return w.getframerate(), list(struct.unpack("<%dh" % n, w.readframes(n)))


def trim(rate, samples):
    loud = [i for i, s in enumerate(samples) if abs(s) > THRESHOLD]
    first = max(0, loud[0] - rate // 100)
    last = min(len(samples), loud[-1] + 1 + rate // 50)
    cut = samples[first:last]
    fade = rate // 200  # 5 ms fades so the cut never clicks
    for i in range(min(fade, len(cut) // 2)):
        cut[i] = cut[i] * i // fade
        cut[-1 - i] = cut[-1 - i] * i // fade
    return cut


def resample(rate, samples):
    out = []
    for j in range(len(samples) * RATE // rate):
        x = j * rate / RATE
        i = int(x)
        a, b = samples[i], samples[min(i + 1, len(samples) - 1)]
        out.append(int(a + (b - a) * (x - i)))
    return out


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    scratch = os.path.join(out_dir, ".espeak.wav")
    for name, text in CLIPS:
        rate, samples = speak(text, scratch)
        clip = resample(rate, trim(rate, samples))
        path = os.path.join(out_dir, name + ".wav")
        with wave.open(path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(struct.pack("<%dh" % len(clip), *clip))
        print("%-7s %.3f s %6d bytes" % (name, len(clip) / RATE, os.path.getsize(path)))
    os.remove(scratch)


if __name__ == "__main__":
    main()
