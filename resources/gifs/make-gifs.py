#!/usr/bin/env python3
"""Draws the small animated GIFs that `./dev run` serves to the GIF search.

Run once from this folder; the GIFs are committed. Python's standard library
only: each frame is drawn pixel by pixel and written with a plain LZW coder.
"""
import math
import random
import struct

SIZE = 96
FRAMES = 12
DELAY = 8  # hundredths of a second

PALETTE = [
    (18, 24, 38), (255, 255, 255), (94, 209, 184), (255, 99, 132), (255, 205, 86),
    (54, 162, 235), (153, 102, 255), (255, 159, 64), (46, 204, 113), (231, 76, 60),
    (41, 55, 84), (200, 230, 255), (120, 40, 60), (240, 240, 200), (80, 80, 80), (0, 0, 0),
]


def lzw(pixels, min_size):
    clear, end = 1 << min_size, (1 << min_size) + 1
    out, bits, nbits = bytearray(), 0, 0
    size = min_size + 1

    def emit(code):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    table = {(i,): i for i in range(clear)}
    emit(clear)
    word = (pixels[0],)
    for p in pixels[1:]:
        grown = word + (p,)
        if grown in table:
            word = grown
            continue
        emit(table[word])
        if len(table) + 2 < 4096:
            table[grown] = len(table) + 2
            if len(table) + 2 > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear)
            table = {(i,): i for i in range(clear)}
            size = min_size + 1
        word = (p,)
    emit(table[word])
    emit(end)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def write_gif(name, frames):
    data = bytearray(b"GIF89a" + struct.pack("<HHBBB", SIZE, SIZE, 0xF3, 0, 0))
    for r, g, b in PALETTE:
        data += bytes((r, g, b))
    data += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"  # loop forever
    for frame in frames:
        data += b"\x21\xF9\x04\x04" + struct.pack("<H", DELAY) + b"\x00\x00"
        data += b"\x2C" + struct.pack("<HHHHB", 0, 0, SIZE, SIZE, 0)
        coded = lzw(frame, 4)
        data += b"\x04"
        for i in range(0, len(coded), 255):
            chunk = coded[i:i + 255]
            data += bytes((len(chunk),)) + chunk
        data += b"\x00"
    data += b"\x3B"
    with open(name, "wb") as f:
        f.write(data)


def draw(shade):
    """Frames from shade(frame, x, y) -> palette index."""
    return [[shade(t, x, y) for y in range(SIZE) for x in range(SIZE)] for t in range(FRAMES)]


def ball(t, x, y):
    phase = t / FRAMES
    height = abs(math.sin(phase * math.pi))
    cy = 80 - 58 * height
    squash = 1.0 if height > 0.2 else 0.75
    dx, dy = (x - 48) / 14, (y - cy) / (14 * squash)
    if dx * dx + dy * dy <= 1:
        return 4 if dx < -0.3 and dy < -0.3 else 7
    return 14 if y > 94 else 0


def heart(t, x, y):
    scale = 30 + 6 * math.sin(t / FRAMES * 2 * math.pi)
    u, v = (x - 48) / scale, -(y - 50) / scale
    inside = (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0
    return 3 if inside else 10


def wheel(t, x, y):
    dx, dy = x - 48, y - 48
    r = math.hypot(dx, dy)
    if r > 42:
        return 0
    if r < 6:
        return 1
    angle = (math.atan2(dy, dx) + t / FRAMES * 2 * math.pi / 6) % (2 * math.pi)
    return (2, 3, 4, 5, 6, 8)[int(angle / (2 * math.pi) * 6) % 6]


random.seed(7)
PIECES = [(random.randrange(SIZE), random.randrange(SIZE), random.choice((2, 3, 4, 5, 6, 8)), random.randint(2, 5))
          for _ in range(40)]


def confetti(t, x, y):
    for px, py, colour, speed in PIECES:
        # One or two heights per loop, so that the last frame leads back to the first.
        cy = (py + (1 + speed % 2) * t * SIZE // FRAMES) % SIZE
        if abs(x - px) <= 2 and abs(y - cy) <= 1:
            return colour
    return 0


def waves(t, x, y):
    level = 48 + 10 * math.sin((x / SIZE + t / FRAMES) * 2 * math.pi)
    if y < level - 14:
        return 11
    if y < level:
        return 5
    return 2 if (y - level) < 6 else 10


# Each mood of the picker finds some by its word in the file name (the server
# searches titles); together they fill more than one page of the trending list.
GIFS = (
    ("Balle_qui_rebondit.gif", ball), ("Coeur_qui_bat.gif", heart), ("Roue_des_couleurs.gif", wheel),
    ("Pluie_de_confettis.gif", confetti), ("Vagues.gif", waves),
    ("GG_la_roue.gif", wheel), ("GG_en_confettis.gif", confetti),
    ("Bravo_confettis.gif", confetti), ("Bravo_petit_coeur.gif", heart),
    ("Mdr_la_balle.gif", ball), ("Mdr_qui_tourne.gif", wheel),
    ("Rage_en_vagues.gif", waves), ("Rage_au_coeur.gif", heart),
    ("Victory_confettis.gif", confetti), ("Victory_spin.gif", wheel),
    ("Fail_de_la_balle.gif", ball), ("Fail_tempete.gif", waves),
    ("Choqué_coeur.gif", heart), ("Salut_la_vague.gif", waves), ("Salut_coeur.gif", heart),
    ("Let's_play_la_roue.gif", wheel), ("Dodo_en_mer.gif", waves), ("Dodo_balle.gif", ball),
)

for name, shade in GIFS:
    write_gif(name, draw(shade))
