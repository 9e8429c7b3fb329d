#!/usr/bin/env python3
"""Makes the sample patterns of samples/: silicon measured with a copper tube.

Each line of silicon (a = 5.43102 A) gives a K-alpha-1 peak and a K-alpha-2 peak of half its
height at their true angles, on a sloping background, with counting noise. The same pattern is
written in the three free ASCII layouts: X Y, Y alone, and X Y Z with Z = sqrt(Y).
Run it from anywhere: python3 samples/make_samples.py
"""
import math
import os
import random

A = 5.43102
KA1, KA2 = 1.540562, 1.544390
START, STEP, COUNT = 10.0, 0.02, 4001
# hkl and relative intensities of the diamond-structure lines up to 90 degrees.
LINES = [((1, 1, 1), 100), ((2, 2, 0), 55), ((3, 1, 1), 30), ((4, 0, 0), 6), ((3, 3, 1), 11),
         ((4, 2, 2), 12), ((5, 1, 1), 6)]


def two_theta(d, wavelength):
    return 2 * math.degrees(math.asin(wavelength / (2 * d)))


def pseudo_voigt(x, centre, fwhm, eta=0.5):
    dx = (x - centre) / (fwhm / 2)
    return eta / (1 + dx * dx) + (1 - eta) * math.exp(-math.log(2) * dx * dx)


def poisson(rng, mean):
    if mean < 30:
        limit, k, p = math.exp(-mean), 0, 1.0
        while True:
            p *= rng.random()
            if p <= limit:
                return k
            k += 1
    return max(0, round(rng.gauss(mean, math.sqrt(mean))))


def pattern():
    rng = random.Random(1999)
    points = []
    for i in range(COUNT):
        x = START + i * STEP
        y = 260.0 - 1.6 * x + 900.0 / x
        for (h, k, l), intensity in LINES:
            d = A / math.sqrt(h * h + k * k + l * l)
            fwhm = 0.08 + 0.0008 * x
            for wavelength, share in ((KA1, 1.0), (KA2, 0.5)):
                y += 60.0 * intensity * share * pseudo_voigt(x, two_theta(d, wavelength), fwhm)
        points.append((round(x, 2), poisson(rng, y)))
    return points


def write(name, rows):
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), name)
    with open(path, "w", newline="") as f:
        f.writelines(row + "\r\n" for row in rows)


def main():
    points = pattern()
    write("silicon_xy.txt", ["%.2f %d" % p for p in points])
    write("silicon_y.txt", ["%d" % y for _, y in points])
    write("silicon_xyz.txt", ["%.2f, %d, %.3f" % (x, y, math.sqrt(max(y, 1))) for x, y in points])


if __name__ == "__main__":
    main()
