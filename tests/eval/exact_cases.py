#!/usr/bin/python3
"""Random display texts and the result equals must show for each, computed
independently with Python's exact fractions.

Prints one case a line: the display text, a tab, the shown text. The texts
use the keys "0"-"9", ".", "+", "-", "×", "÷", "(", ")", "√", "^" and the
space bar; the values of "√n" and "a^b" are the texts of the double square root
and power (C's pow), as the translation writes them, and spaces may
stand between these markers and their operands.

usage: exact_cases.py SEED COUNT
"""

import math
import random
import sys
from fractions import Fraction

SHOWN_DIGITS = 15


class DivisionByZero(Exception):
    pass


def shown_text(value: Fraction) -> str:
    """The exact value rounded once to 15 significant digits, halves away
    from zero; plain from 1e-7 up to 1e15, else the error text."""
    if value == 0:
        return "0"
    negative = value < 0
    magnitude = -value if negative else value
    exponent = len(str(magnitude.numerator)) - len(str(magnitude.denominator))
    while magnitude >= Fraction(10) ** exponent * 10:
        exponent += 1
    while magnitude < Fraction(10) ** exponent:
        exponent -= 1
    scaled = magnitude / Fraction(10) ** (exponent - SHOWN_DIGITS + 1)
    digits = scaled.numerator // scaled.denominator
    if scaled - digits >= Fraction(1, 2):
        digits += 1
    if digits == 10**SHOWN_DIGITS:
        digits //= 10
        exponent += 1
    if not -7 <= exponent < 15:
        return "出错"
    text = str(digits).rstrip("0") or "0"
    if exponent < 0:
        out = "0." + "0" * (-exponent - 1) + text
    elif len(text) <= exponent + 1:
        out = text + "0" * (exponent + 1 - len(text))
    else:
        out = text[: exponent + 1] + "." + text[exponent + 1 :]
    return "-" + out if negative else out


def numeral(rng: random.Random):
    """A numeral of 1-17 digits, with or without a fraction, sometimes with
    leading zeros; its text and exact value."""
    # Mostly short numerals, so that most values are of ordinary size.
    count = min(17, 1 + int(rng.expovariate(0.35)))
    digits = "".join(rng.choice("0123456789") for _ in range(count))
    if rng.random() < 0.5 and count > 1:
        point = rng.randint(0, count)
        text = digits[:point] + "." + digits[point:]
        value = Fraction(int(digits), 10 ** (count - point))
    else:
        text = digits
        value = Fraction(int(digits))
    return text, value


def spaces(rng: random.Random) -> str:
    # Spaces only: a tab separates the display from the result.
    return rng.choice(["", "", "", " ", "  "])


def root(rng: random.Random):
    n = rng.randint(2, 10**rng.randint(1, 8))
    return "√" + spaces(rng) + str(n), Fraction(repr(math.sqrt(n)))


def power(rng: random.Random):
    base = rng.randint(0, 30)
    exponent = rng.randint(-6, 12)
    text = f"{base}{spaces(rng)}^{spaces(rng)}{exponent}"
    if base == 0 and exponent < 0:
        raise DivisionByZero
    return text, Fraction(repr(math.pow(base, exponent)))


def operand(rng: random.Random, depth: int):
    r = rng.random()
    if depth > 0 and r < 0.25:
        text, value = expression(rng, depth - 1)
        return "(" + text + ")", value
    if r < 0.35:
        return root(rng)
    if r < 0.45:
        return power(rng)
    return numeral(rng)


def signed_operand(rng: random.Random, depth: int):
    text, value = operand(rng, depth)
    if rng.random() < 0.15:
        return "-" + text, -value
    return text, value


def product(rng: random.Random, depth: int):
    """Operands joined by "×" and (mostly) "÷"."""
    text, value = signed_operand(rng, depth)
    for _ in range(rng.randint(0, 3)):
        op = rng.choice("÷÷×")
        right_text, right = signed_operand(rng, depth)
        if op == "÷":
            if right == 0:
                raise DivisionByZero
            value /= right
        else:
            value *= right
        text += op + right_text
    return text, value


def expression(rng: random.Random, depth: int):
    """Products joined by "+" and "-"; a sign never follows another sign, so
    the text never holds the "--" or "++" token."""
    text, value = product(rng, depth)
    for _ in range(rng.randint(0, 2)):
        op = rng.choice("+-")
        right_text, right = product(rng, depth)
        if right_text.startswith("-"):
            right_text, right = right_text[1:], -right
        text += op + right_text
        value = value + right if op == "+" else value - right
    return text, value


def tie(rng: random.Random):
    """An exact half at the 16th significant digit, reached by a division:
    T ÷ 10^s with T of 16 digits ending in 5, written as (T·m) ÷ (10^s·m)."""
    t = rng.randint(10**14, 10**15 - 1) * 10 + 5
    s = rng.randint(0, 22)
    m = rng.randint(1, 999)
    text = f"{t * m}÷{10**s * m}"
    value = Fraction(t, 10**s)
    if rng.random() < 0.3:
        text, value = "-" + text, -value
    return text, value


def long_sum():
    """1÷3+1÷7+1÷11+…: its exact denominator passes any bound of a few
    thousand digits, so it checks the value carried on past the bound."""
    terms = range(3, 3 + 4 * 1200, 4)
    return "+".join(f"1÷{k}" for k in terms), sum(Fraction(1, k) for k in terms)


def main():
    seed, count = int(sys.argv[1]), int(sys.argv[2])
    rng = random.Random(seed)
    cases = [long_sum()]
    while len(cases) < count:
        try:
            if rng.random() < 0.1:
                cases.append(tie(rng))
            else:
                cases.append(expression(rng, rng.randint(0, 4)))
        except DivisionByZero:
            pass
    for text, value in cases:
        print(f"{text}\t{shown_text(value)}")


if __name__ == "__main__":
    main()
