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
import re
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


def curve_point(base, coeff, delta, start, step, upgrade_level):
    """Price of an upgrade level on a shared curve: start + step * max(u - 1, 0)."""
    return price_curve(base, coeff, delta, start + step * max(upgrade_level - 1, 0))


# --- stages and vehicles --------------------------------------------------------------------

def stage_current(stages, level):
    found = None
    for s in stages:
        if s > level:
            break
        found = s
    return found


def stage_next(stages, level):
    for s in stages:
        if s > level:
            return s
    return stages[-1] if stages else None


def stage_cases():
    cases = []
    for stages in [[1, 10, 25], [1, 10, 25, 40], [5], [3, 4], [1], []]:
        top = stages[-1] if stages else 3
        for level in range(-1, top + 3):
            cases.append({"stages": stages, "level": level,
                          "current": stage_current(stages, level),
                          "next": stage_next(stages, level),
                          "reached": sum(1 for s in stages if s <= level)})
    return cases


def vehicle_cases():
    # name, stages, curve (base, coeff, delta), start, step, rise, max, unlock, balance
    slots = [("authored", [1, 10, 25, 40], (25.0, 1.32, -0.001), 1, 1, 0.25, 50, 2, 15.0),
             ("defaults", [1, 10, 25], (25.0, 2.0, -0.03125), 0, 1, 0.05, 10, 0, 1.0),
             ("late_first_stage", [5, 12], (25.0, 1.32, -0.001), 30, 2, 0.1, 20, 5, 1e6),
             ("clamped_curve", [1, 10, 25, 40], (25.0, 2.0, -0.03125), 30, 1, 0.25, 50, 4, 1.0)]
    cases = []
    for name, stages, (b, c, d), start, step, rise, max_level, unlock, balance in slots:
        for level in range(0, max_level + 2):
            current = stage_current(stages, level)
            nxt = stage_next(stages, level)
            is_evolve = nxt is not None and nxt == level + 1
            factor = 2.0 if level == 0 else 3.0 if is_evolve else 2.0
            price = curve_point(b, c, d, start, step, level + 1) * balance * factor
            income = 0.0 if level <= 0 else 1.0 + rise * (level - 1)
            icon_stage = current if current is not None else stages[0]
            probes = []
            for money in [0.0, price, math.nextafter(price, -math.inf), 1e300]:
                for continent_level in sorted({max(unlock - 1, 0), unlock, 48}):
                    ok = ((money >= price or is_evolve) and level < max_level
                          and continent_level >= unlock)
                    probes.append({"money": num(money), "continentLevel": continent_level,
                                   "available": ok})
            cases.append({"slot": name, "stages": stages, "basePrice": num(b), "coeff": num(c),
                          "delta": num(d), "start": start, "step": step, "rise": num(rise),
                          "maxLevel": max_level, "unlock": unlock, "balance": num(balance),
                          "level": level, "price": num(price), "isEvolve": is_evolve,
                          "elolveLevel": sum(1 for s in stages if s <= level),
                          "incomeCoeff": num(income), "current": current, "next": nxt,
                          "icon": "icon_%d" % icon_stage, "probes": probes})
    return {"stages": stage_cases(), "vehicles": cases}


# --- passage-wide upgrades with and without a mechanic -------------------------------------

def mechanic_coeff(base, inc, evo, k, level):
    if level <= 0:
        return f32(1.0)
    percent = role_value(base, inc, evo, level, k, 0.0)
    return max(f32(1.0 - percent), f32(0.1))


def passage_wide_cases():
    lines = [("upgrade_income", 10.0, 1.35, -0.001, 60, 5.0),
             ("upgrade_capacity", 100.0, 3.0, -0.05, 10, 2.0),
             ("upgrade_duration", 150.0, 3.0, -0.05, 10, 3.0),
             ("upgrade_duration", 25.0, 2.0, -0.03125, 10, 10.0)]
    # None, then (base, inc, evo, K, levels).
    mechanics = [None, (0.05, 0.005, 0.05, 10, [0, 1, 10, 11, 30]),
                 (0.5, 0.1, 0.0, 0, [3, 6, 20]), (0.1, 0.05, 0.0, 0, [3])]
    cases = []
    for fid, base, mult, delta, max_level, value in lines:
        for mech in mechanics:
            for mlevel in ([None] if mech is None else mech[4]):
                m = 1.0 if mech is None else mechanic_coeff(mech[0], mech[1], mech[2], mech[3],
                                                            mlevel)
                for level in range(1, max_level + 1):
                    v = value * f32(0.9) ** (level - 1) if fid == "upgrade_duration" \
                        else value * level
                    row = {"id": fid, "priceBase": num(base), "mult": num(mult),
                           "delta": num(delta), "maxLevel": max_level, "baseValue": num(value),
                           "level": level, "price": num(m * price_curve(base, mult, delta, level)),
                           "value": num(v), "next": num(v if level == max_level else (
                               value * f32(0.9) ** level if fid == "upgrade_duration"
                               else value * (level + 1))),
                           "isAvailable": level < max_level}
                    if mech is not None:
                        row["mechanic"] = {"base": num(mech[0]), "inc": num(mech[1]),
                                           "evo": num(mech[2]), "k": mech[3], "level": mlevel,
                                           "coeff": num(m)}
                    cases.append(row)
    return cases


# --- continent upgrades ---------------------------------------------------------------------

def dotnet_text(format_string, *args):
    """A format text with {0}/{1} and optional :F<n> ("F" alone keeps two decimals). Fixed
    decimals round the exact binary value, halves away from zero (12.5 shows "13"); without a
    spec the shortest round-trip text, no trailing ".0"."""
    def one(m):
        v = args[int(m.group(1))]
        spec = m.group(2)
        if spec:
            decimals = int(spec[1:]) if len(spec) > 1 else 2
            q = Decimal(v).quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP)
            return format(q, "f")
        text = repr(float(v))
        return text[:-2] if text.endswith(".0") else text
    return re.sub(r"\{([01])(?::([Ff]\d*))?\}", one, format_string)


def continent_upgrade_cases():
    kinds = [("income", "authored", 0.0, 0.25, 20, 10.0, 10.0, "+{0:F0}% income"),
             ("income", "halves", 0.1, 0.125, 6, 7.5, 2.5, "{0:F0}|{0:F1}|{0}"),
             ("reset", "authored", 1.0, 0.2, 10, 20.0, 20.0, "+{0:F0}% doubloons"),
             ("reset", "defaults", 1.0, 0.2, 10, 0.0, 0.0, "{0}"),
             ("reset", "shifted", 1.5, 0.35, 4, 3.0, 0.5, "{0:F2} and {0}")]
    values_format = "{0:F0}% -> {1:F0}% ({0} to {1})"
    cases = []
    for kind, name, base, inc, max_level, pbase, pinc, desc in kinds:
        value = lambda l: base + inc * (l - 1)
        for level in range(0, max_level + 2):
            if kind == "income":
                d = dotnet_text(desc, value(level) * 100)
                vd = dotnet_text(values_format, value(level) * 100, value(level + 1) * 100)
            else:
                d = dotnet_text(desc, value(level) * 100 - 100)
                vd = dotnet_text(values_format, (value(level) - base) * 100,
                                 (value(level + 1) - base) * 100)
            cases.append({"kind": kind, "name": name, "base": num(base), "inc": num(inc),
                          "maxLevel": max_level, "priceBase": num(pbase),
                          "priceIncremention": num(pinc), "description": desc,
                          "valuesFormat": values_format, "level": level,
                          "price": num(pbase + pinc * (level - 1)), "value": num(value(level)),
                          "descriptionText": d, "valuesText": vd,
                          "levelAfterUpgrade": level + 1 if level < max_level else level,
                          "raised": level < max_level})
    return cases


# --- passage conditions ---------------------------------------------------------------------

def unlock_check(cond, level, passages):
    t = cond["$type"]
    if t == "PassageUnlockConditionFree":
        return True
    if t == "PassageUnlockConditionContinentLevel":
        return level >= cond["TargetLevel"]
    record = passages.get(cond["targetPassageId"])
    return record is True


def all_hold(conds, level, passages):
    if conds is None:
        return True
    result = True
    for c in conds:
        result = unlock_check(c, level, passages) and result
    return result


def condition_cases():
    free = {"$type": "PassageUnlockConditionFree"}
    lvl = lambda n: {"$type": "PassageUnlockConditionContinentLevel", "TargetLevel": n}
    prev = lambda p: {"$type": "PassageUnlockConditionPreviousPassageBought",
                      "targetPassageId": p}
    buy_free = {"$type": "PassageBuyFreeCondition"}
    soft = lambda p: {"$type": "PassageBuyConditionSoftCurrency", "Price": p}
    lists = [None, [], [free], [lvl(3)], [lvl(0)], [lvl(48)], [prev("passage_1")],
             [free, lvl(3)], [prev("passage_1"), lvl(5), lvl(3)], [lvl(12), prev("passage_2")]]
    buys = [None, [], [buy_free], [soft(100.0)], [soft(100.0), buy_free], [buy_free, buy_free],
            [soft(0.0)]]
    views = [(1, {}, 0.0), (2, {"passage_1": False}, 99.0), (3, {"passage_1": True}, 100.0),
             (5, {"passage_1": True, "passage_2": False}, 1e6),
             (12, {"passage_2": True}, -5.0), (48, {"passage_1": True, "passage_2": True}, 100.5)]
    cases = []
    for i, unlock in enumerate(lists):
        display = lists[(i + 3) % len(lists)]
        buy = buys[i % len(buys)]
        content = {}
        if unlock is not None:
            content["unlockConditions"] = unlock
        if display is not None:
            content["displayConditions"] = display
        if buy is not None:
            content["buyConditions"] = buy
        first_level = next((c["TargetLevel"] for c in (unlock or [])
                            if c["$type"] == "PassageUnlockConditionContinentLevel"), 0)
        for level, passages, money in views:
            checks, after = [], money
            for c in (buy or []):
                if c["$type"] == "PassageBuyFreeCondition":
                    checks.append(True)
                else:
                    checks.append(after >= c["Price"])
                    after = after - c["Price"]
            cases.append({"content": content, "level": level,
                          "passages": [{"id": k, "isBought": v} for k, v in passages.items()],
                          "money": num(money), "levelToUnlock": first_level,
                          "unlock": all_hold(unlock, level, passages),
                          "displayed": all_hold(display, level, passages),
                          "open": buy is None or any(
                              c["$type"] == "PassageBuyFreeCondition" for c in buy),
                          "buyChecks": checks, "moneyAfterBuys": num(after)})
    return cases


def main():
    os.makedirs(OUT, exist_ok=True)
    tables = {"money": money_cases(), "curves": curve_cases(), "vehicles": vehicle_cases(),
              "passage_wide": {"lines": passage_wide_cases()},
              "continent_upgrades": {"upgrades": continent_upgrade_cases()},
              "conditions": {"passages": condition_cases()}}
    for name, data in tables.items():
        with open(os.path.join(OUT, name + ".json"), "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
