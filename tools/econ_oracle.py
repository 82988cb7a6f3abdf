#!/usr/bin/env python3
"""Reference tables for the economy tests, computed independently of the C++ code.

Money text is worked out in exact decimal arithmetic; single-precision steps are rounded with
`struct`. Run from the repository root: `python3 tools/econ_oracle.py` rewrites
tests/economy/cases/*.json. Numbers are written as repr strings so that infinities, NaN and
every double round-trip exactly.
"""

import json
import math
import os
import struct
from decimal import Decimal, ROUND_DOWN, ROUND_HALF_UP, getcontext

getcontext().prec = 200
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "economy", "cases")


def f32(x):
    """Rounds a double to the nearest single-precision value."""
    return struct.unpack("<f", struct.pack("<f", x))[0]


def num(x):
    return repr(float(x))


# --- money text ----------------------------------------------------------------------------

def money_rows():
    t = {n: f32(10.0 ** n) for n in range(12, 37, 3)}
    rows = [(1e3, 1e3, 3, "k"), (1e6, 1e6, 6, "m"), (1e9, 1e9, 9, "b")]
    letters = ["aa", "bb", "cc", "dd", "ee", "ff", "gg", "hh"]
    for i, s in enumerate(letters):
        n = 12 + 3 * i
        rows.append((t[n], t[n], None, s))
    rows.append((t[36], 1e36, 36, "ii"))
    rows.append((1e39, 1e39, 39, "ij"))
    for p, s in [(42, "jj"), (45, "kk"), (48, "ll"), (51, "nn"), (54, "oo"), (57, "pp"),
                 (61, "qq"), (64, "rr"), (67, "ss"), (70, "tt"), (73, "uu"), (76, "vv"),
                 (79, "ww"), (82, "xx"), (85, "yy"), (88, "zz")]:
        rows.append((float("1e%d" % p), float("1e%d" % p), p, s))
    return rows


ROWS = money_rows()


def money_text(value, rounded):
    if math.isnan(value) or value >= 1e91 or value <= -1e91:
        return ""
    power, divisor, suffix = 0, 1.0, ""
    for lower, div, p, s in ROWS:
        if value >= lower:
            power, divisor, suffix = p, div, s
    if power is not None:
        exact = Decimal(repr(abs(value))).scaleb(-power)
    else:
        exact = Decimal(repr(abs(value) / divisor))
    x = exact.quantize(Decimal("0.01"), rounding=ROUND_DOWN)
    if rounded:
        x = x.quantize(Decimal("1"), rounding=ROUND_HALF_UP)
        text = "%d" % int(x)
    else:
        text = format(x, "f")
    if value < 0 and x != 0:
        text = "-" + text
    return text + suffix


def format_price(value):
    v = math.floor(value)
    if v > 1000:
        return v - math.fmod(v, 10)
    return max(v, 1)


def money_cases():
    below = lambda x: math.nextafter(x, 0.0)
    values = [0.0, -0.0, 0.29, 19.99, 999.999, below(1000.0), 1000.0, 1150.0, 8200.0, 12345.0,
              999999.0, below(1e6), 2.675e6, 999999995903.0, ROWS[3][0], 1e12, ROWS[4][0],
              ROWS[8][0], 1e36, 1e39, 2.5e40, 1e60, 9.99e60, 1e61, 1e85, 1e90, below(1e91),
              1e91, 5e91, math.inf, -math.inf, math.nan, -1e91, -5678.0, -0.001, -1e12, 5e-324,
              15.0, 12999.0, 0.5, 0.49, 2.5, -0.4, -2.5, 1500.0, 0.005, 1.005, 123.456,
              4.35, 0.07, 1e15, 3.3e21, 7.77e44, 1.23456e77]
    for lower, _, _, _ in ROWS:
        values += [lower, below(lower), lower * 1.5]
    cases = []
    for v in values:
        cases.append({"value": num(v), "text": money_text(v, False),
                      "round": money_text(v, True)})
    prices = [{"value": num(v), "price": num(format_price(v))}
              for v in [1234.9, 999.5, 0.3, 1000.5, 1001.0, -5.0, 1000.0, 1010.0, 77777.7, 1e20]]
    return {"format": cases, "price": prices}


# --- curves ---------------------------------------------------------------------------------

def price_curve(base, coeff, delta, level):
    """Upgrade price at a curve point: each step's factor is held at 1 or more."""
    if level <= 0:
        return 0.0
    price = base
    for l in range(2, level + 1):
        price = price * max(coeff + delta * (l - 2), 1.0)
    return price


def experience(base, cycle, coef, level):
    if level < 2:
        return 0.0
    exp = base
    for l in range(3, level + 1):
        exp = cycle[(l - 3) % len(cycle)] * exp
    return exp * coef


def evolves(level, k):
    return (level - 1) // k if level > 0 and k != 0 else 0


def role_value(base, inc, evo, level, k, neutral):
    """Crew role sum in single precision: base + inc * plain + evo * evolves."""
    if level <= 0:
        return neutral
    e = evolves(level, k)
    plain = level - e - 1
    a = f32(f32(inc) * f32(plain))
    b = f32(f32(evo) * f32(e))
    return f32(f32(f32(base) + a) + b)


def curve_cases():
    curves = {"default": (25.0, 2.0, -0.03125), "vehicle": (25.0, 1.32, -0.001),
              "crew": (25.0, 1.4, -0.002), "lighthouse": (25.0, 2.0, -0.01),
              "reward": (2.0, 1.5, -0.004)}
    prices = []
    for name, (b, c, d) in curves.items():
        for level in range(0, 71):
            prices.append({"curve": name, "basePrice": num(b), "coeff": num(c), "delta": num(d),
                           "level": level, "price": num(price_curve(b, c, d, level))})
    exp = []
    for base, cycle in [(100.0, [2.0, 3.0]), (5.0, [1.7, 1.55, 1.45])]:
        for level in range(0, 51):
            exp.append({"base": num(base), "cycle": [num(x) for x in cycle], "level": level,
                        "exp": num(experience(base, cycle, 1.0, level))})
    # Level reward of continent_1: ranges 1-16, 17-32, 33-48 starting at their first level.
    rewards = []
    for level in range(2, 49):
        frm = 1 if level <= 16 else 17 if level <= 32 else 33
        index = frm + max(level - frm + 1 - 1, 0)
        rewards.append({"level": level, "reward": num(price_curve(2.0, 1.5, -0.004, index))})
    ferries = []
    for fid, base, mult, delta, value in [("upgrade_income", 10.0, 1.35, -0.001, 5.0),
                                          ("upgrade_capacity", 100.0, 3.0, -0.05, 2.0),
                                          ("upgrade_duration", 150.0, 3.0, -0.05, 3.0),
                                          ("upgrade_duration", 25.0, 2.0, -0.03125, 10.0)]:
        vm = f32(0.9)
        for level in range(0, 61):
            v = value * vm ** (level - 1) if fid == "upgrade_duration" else value * level
            ferries.append({"id": fid, "priceBase": num(base), "mult": num(mult),
                            "delta": num(delta), "baseValue": num(value), "level": level,
                            "price": num(price_curve(base, mult, delta, level)), "value": num(v)})
    crew = []
    for role, base, inc, evo, k, neutral in [("captain", 0.05, 0.005, 0.03, 10, 0.0),
                                             ("cashier", 1.1, 0.02, 0.1, 10, 1.0),
                                             ("mechanic", 0.05, 0.005, 0.05, 10, 0.0),
                                             ("mechanic", 0.5, 0.1, 0.0, 0, 0.0),
                                             ("mechanic", 0.1, 0.05, 0.0, 0, 0.0)]:
        for level in range(0, 31):
            v = role_value(base, inc, evo, level, k, neutral)
            row = {"role": role, "base": num(base), "inc": num(inc), "evo": num(evo), "k": k,
                   "level": level, "value": num(v), "isEvolve": level > 0 and k != 0 and level % k == 0,
                   "evolves": evolves(level, k)}
            if role == "mechanic":
                row["priceCoeff"] = num(1.0 if level <= 0 else max(f32(1.0 - v), f32(0.1)))
            crew.append(row)
    return {"prices": prices, "experience": exp, "rewards": rewards, "ferries": ferries,
            "crew": crew}


def main():
    os.makedirs(OUT, exist_ok=True)
    tables = {"money": money_cases(), "curves": curve_cases()}
    for name, data in tables.items():
        with open(os.path.join(OUT, name + ".json"), "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
