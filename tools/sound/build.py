#!/usr/bin/python3
"""Synthesises the game's music and sound effects.

Run with the system interpreter: /usr/bin/python3 tools/sound/build.py
Needs sox, lame and oggenc. Output is deterministic (fixed seeds, fixed Ogg
serial numbers), so re-running only changes files whose recipe changed.
"""
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 44100
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "assets", "music")

# Effects are matched to this RMS level (dBFS) so that no click is louder than a coin.
EFFECT_RMS_DB = -20.0
MUSIC_RMS_DB = -23.0


def note_freq(semitone_from_a4):
    return 440.0 * 2 ** (semitone_from_a4 / 12.0)


# D major pentatonic (gong-shang-jue-zhi-yu on D), in semitones from A4.
PENTA = [-7, -5, -3, 0, 2]  # D4 E4 F#4 A4 B4


def penta(degree):
    octave, step = divmod(degree, 5)
    return note_freq(PENTA[step] + 12 * octave)


class Track:
    def __init__(self, seconds):
        self.buf = [0.0] * int(seconds * RATE)

    def add(self, start, samples, gain=1.0):
        i0 = int(start * RATE)
        buf = self.buf
        n = min(len(samples), len(buf) - i0)
        for i in range(n):
            buf[i0 + i] += samples[i] * gain


def pluck(freq, seconds, rng, decay=0.996):
    """Karplus-Strong string: a zither-like pluck."""
    period = max(2, int(RATE / freq))
    ring = [rng.uniform(-1, 1) for _ in range(period)]
    # Soften the attack so the pluck is round rather than metallic.
    for _ in range(2):
        ring = [(ring[i] + ring[i - 1]) * 0.5 for i in range(period)]
    out = []
    idx = 0
    for _ in range(int(seconds * RATE)):
        a = ring[idx]
        b = ring[(idx + 1) % period]
        ring[idx] = decay * 0.5 * (a + b)
        out.append(a)
        idx = (idx + 1) % period
    return out


def tone(freq, seconds, attack=0.01, release=0.2, harmonics=((1, 1.0),), vibrato=0.0):
    n = int(seconds * RATE)
    out = []
    rel_start = max(0.0, seconds - release)
    phase = 0.0
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) if attack > 0 else 1.0
        if t > rel_start:
            env *= max(0.0, 1.0 - (t - rel_start) / release)
        f = freq * (1 + vibrato * math.sin(2 * math.pi * 5.0 * t))
        phase += 2 * math.pi * f / RATE
        s = 0.0
        for h, amp in harmonics:
            s += amp * math.sin(phase * h)
        out.append(s * env)
    return out


def sweep(f0, f1, seconds, attack=0.005, shape="exp"):
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        x = i / max(1, n - 1)
        f = f0 * (f1 / f0) ** x if shape == "exp" else f0 + (f1 - f0) * x
        phase += 2 * math.pi * f / RATE
        env = min(1.0, (i / RATE) / attack) * (1 - x) ** 2
        out.append(math.sin(phase) * env)
    return out


def noise(seconds, rng, lowpass=0.2, env_power=2.0, attack=0.002):
    n = int(seconds * RATE)
    out = []
    y = 0.0
    for i in range(n):
        x = i / max(1, n - 1)
        y += lowpass * (rng.uniform(-1, 1) - y)
        env = min(1.0, (i / RATE) / attack) * (1 - x) ** env_power
        out.append(y * env)
    return out


def write_wav(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.9 / peak
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s * scale)) * 32767)) for s in samples))


def rms_db(path):
    res = subprocess.run(["sox", path, "-n", "stats"], capture_output=True, text=True, check=True)
    for line in res.stderr.splitlines():
        if line.startswith("RMS lev dB"):
            return float(line.split()[3])
    raise RuntimeError("no RMS from sox for " + path)


def finish(samples, name, fmt, target_db, reverb=None, tmp=None, loop=False):
    raw = os.path.join(tmp, name + ".raw.wav")
    write_wav(raw, samples)
    shaped = os.path.join(tmp, name + ".fx.wav")
    fx = ["sox", "-R", raw, shaped]
    if reverb:
        fx += ["gain", "-6", "reverb"] + [str(v) for v in reverb]
        if loop:
            fx += ["trim", "0", str(len(samples) / RATE)]
    subprocess.run(fx, check=True)
    gain = target_db - rms_db(shaped)
    leveled = os.path.join(tmp, name + ".lvl.wav")
    subprocess.run(["sox", "-R", shaped, leveled, "gain", "%.2f" % gain, "gain", "-l", "0"], check=True)
    out = os.path.join(OUT, name + "." + fmt)
    if fmt == "ogg":
        subprocess.run(["oggenc", "-Q", "-q", "4", "--serial", "1701", "-o", out, leveled], check=True)
    else:
        subprocess.run(["lame", "--quiet", "-b", "128", "--noreplaygain", "-m", "m", leveled, out], check=True)
    print("wrote", os.path.relpath(out, ROOT))


def music(rng):
    """A calm loop for the tea garden: zither melody over a soft drone, 72 s."""
    bpm = 72
    beat = 60.0 / bpm
    bars = 22  # 4 beats a bar → 73.3 s
    length = bars * 4 * beat
    tr = Track(length + 0.5)
    # Drone on D and A, breathing slowly.
    for bar in range(0, bars, 2):
        t0 = bar * 4 * beat
        for f, g in ((note_freq(-19), 0.10), (note_freq(-12), 0.06)):
            tr.add(t0, tone(f, 8 * beat + 0.6, attack=1.5, release=2.0,
                            harmonics=((1, 1.0), (2, 0.25), (3, 0.08)), vibrato=0.002), g)
    # Melody: phrases built from pentatonic steps, ending on D so the loop closes.
    phrases = [
        [(3, 1), (4, 1), (5, 2), (4, 1), (3, 1), (2, 2)],
        [(1, 1), (2, 1), (3, 1), (5, 1), (4, 3), (None, 1)],
        [(5, 1), (6, 1), (7, 2), (6, 1), (5, 0.5), (4, 0.5), (3, 2)],
        [(2, 1), (3, 1), (1, 1), (0, 1), (0, 3), (None, 1)],
    ]
    t = 0.0
    order = [0, 1, 2, 3, 0, 2, 1, 3, 2, 0, 1, 3]
    for p in order:
        for deg, beats in phrases[p]:
            if t >= length - 4 * beat:
                break
            if deg is not None:
                f = penta(deg)
                tr.add(t, pluck(f, min(3.0, beats * beat + 1.2), rng, decay=0.9985), 0.35)
                if rng.random() < 0.3:  # a grace note an octave below
                    tr.add(t + 0.02, pluck(f / 2, 1.5, rng, decay=0.998), 0.12)
            t += beats * beat
    # Sparse low plucks keep time without a drum.
    for bar in range(bars):
        tr.add(bar * 4 * beat, pluck(penta(-5 if bar % 2 else -3), 2.5, rng, decay=0.999), 0.18)
    # Fade the tail into the head so the loop has no seam.
    n = len(tr.buf)
    fade = int(1.0 * RATE)
    for i in range(fade):
        tr.buf[n - fade + i] *= 1 - i / fade
    return tr.buf


def effects(rng):
    fx = {}
    # 19: the common click — a short wooden tap.
    fx["19"] = [a * 0.7 + b for a, b in zip(tone(1800, 0.06, attack=0.001, release=0.05),
                                            noise(0.06, rng, lowpass=0.5, env_power=4))]
    # 5: a touch on the map — soft leaves rustling.
    fx["5"] = noise(0.35, rng, lowpass=0.15, env_power=1.5, attack=0.05)
    # 6: an empty plot — a soft earthy thump.
    fx["6"] = [a + 0.3 * b for a, b in zip(sweep(180, 70, 0.22), noise(0.22, rng, lowpass=0.05))]
    # 7: a bubble released — pop then a small bell.
    pop = sweep(900, 300, 0.05)
    bell = tone(penta(7), 0.45, attack=0.002, release=0.4, harmonics=((1, 1), (2.76, 0.3), (5.4, 0.1)))
    fx["7"] = pop + bell
    # 3: planting — a dig followed by a rising sparkle.
    dig = noise(0.12, rng, lowpass=0.08, env_power=2)
    sparkle = []
    for deg in (5, 7, 9):
        sparkle += tone(penta(deg), 0.09, attack=0.002, release=0.08, harmonics=((1, 1), (3, 0.2)))
    fx["3"] = dig + sparkle
    # 14: fertilizer — a shimmering sprinkle.
    tr = Track(0.7)
    for k in range(12):
        tr.add(k * 0.045, tone(2000 + rng.uniform(0, 1800), 0.12, attack=0.001, release=0.1), 0.5)
    tr.add(0, noise(0.7, rng, lowpass=0.6, env_power=2, attack=0.05), 0.25)
    fx["14"] = tr.buf
    # 13: land upgrade — a bright rising arpeggio.
    tr = Track(1.0)
    for k, deg in enumerate((0, 2, 4, 5, 7)):
        tr.add(k * 0.09, pluck(penta(deg + 5), 0.6, rng, decay=0.997), 0.6)
    fx["13"] = tr.buf
    # 18: a bee tapped — a buzz and a coin.
    buzz = [math.copysign(1, math.sin(2 * math.pi * 220 * i / RATE + 3 * math.sin(2 * math.pi * 30 * i / RATE))) * 0.3
            * (1 - i / (0.25 * RATE)) for i in range(int(0.25 * RATE))]
    coin = tone(2637, 0.3, attack=0.001, release=0.28, harmonics=((1, 1), (1.5, 0.4)))
    fx["18"] = buzz + coin
    # 16: leaving the game — two falling notes.
    fx["16"] = pluck(penta(7), 0.35, rng, decay=0.996) + pluck(penta(3), 0.7, rng, decay=0.997)
    # 2: the award box sold — coins tumbling.
    tr = Track(0.8)
    for k in range(7):
        f = rng.choice((2093, 2349, 2637, 3136))
        tr.add(k * 0.07 + rng.uniform(0, 0.02), tone(f, 0.25, attack=0.001, release=0.22,
                                                      harmonics=((1, 1), (2.4, 0.3))), 0.6)
    fx["2"] = tr.buf
    # 20: a level reached — a plucked run up to a ringing chord.
    tr = Track(1.6)
    for k, deg in enumerate((0, 2, 4, 7)):
        tr.add(k * 0.08, pluck(penta(deg + 5), 0.5, rng, decay=0.997), 0.55)
    for deg in (7, 9, 12):
        tr.add(0.34, tone(penta(deg + 5), 1.2, attack=0.004, release=1.0,
                          harmonics=((1, 1), (2, 0.25), (3, 0.1))), 0.35)
    fx["20"] = tr.buf
    return fx


def main():
    for tool in ("sox", "lame", "oggenc"):
        if subprocess.run(["which", tool], capture_output=True).returncode != 0:
            sys.exit("tools/sound/build.py needs %s (scripts/install-deps --tools)" % tool)
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        rng = random.Random(20261223)
        finish(music(rng), "bg", "mp3", MUSIC_RMS_DB, reverb=(40, 50, 80), tmp=tmp, loop=True)
        for name, samples in sorted(effects(random.Random(7)).items(), key=lambda kv: int(kv[0])):
            finish(samples, name, "ogg", EFFECT_RMS_DB, reverb=(20, 50, 30), tmp=tmp)


if __name__ == "__main__":
    main()
