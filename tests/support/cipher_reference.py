"""The mail-password cipher written out on its own, for the tests to check
the program's deciphering against: XOR with two repeating keys, the
configured key and the first four bytes of the stored text, whose positions
go back to the first byte on reaching their text's length (so the last byte
of each never takes part). Positions past the end of a text give 0; a byte
that deciphers to 0 is left out; a character that is no hexadecimal digit
counts as 0 and a final unpaired one as a 0 byte.

  cipher_reference.py encipher PASSWORD_HEX KEY_HEX PREFIX_HEX
      prints the stored text (hex digits in capitals after the prefix)
  cipher_reference.py vectors COUNT SEED
      prints COUNT lines "STORED_HEX KEY_HEX PASSWORD_HEX": random stored
      texts (hex bodies, odd bodies, stray characters, short and empty keys)
      with the password this file deciphers from them
"""

import random
import sys

HEX = "0123456789abcdefABCDEF"


def digit(byte):
    char = chr(byte)
    return int(char, 16) if char in HEX else 0


def key_stream(text):
    """The bytes a text contributes, one per password byte, forever."""
    position = 1
    while True:
        yield text[position - 1] if position <= len(text) else 0
        position += 1
        if position == len(text):
            position = 1


def decipher(stored, key):
    prefix, body = stored[:4], stored[4:]
    keys, prefixes = key_stream(key), key_stream(prefix)
    password = bytearray()
    for pos in range(0, len(body), 2):
        pair = body[pos:pos + 2]
        value = digit(pair[0]) * 16 + digit(pair[1]) if len(pair) == 2 else 0
        byte = value ^ next(keys) ^ next(prefixes)
        if byte:
            password.append(byte)
    return bytes(password)


def encipher(password, key, prefix):
    keys, prefixes = key_stream(key), key_stream(prefix)
    body = "".join("%02X" % (b ^ next(keys) ^ next(prefixes)) for b in password)
    return prefix + body.encode("ascii")


def vectors(count, seed):
    rng = random.Random(seed)
    for _ in range(count):
        prefix = bytes(rng.randrange(1, 256) for _ in range(rng.choice([0, 1, 3, 4, 4, 4])))
        pairs = rng.randrange(0, 40)
        body = bytearray(rng.choice(b"0123456789abcdefABCDEF") for _ in range(2 * pairs))
        for _ in range(rng.choice([0, 0, 1, 3])):
            if body:
                body[rng.randrange(len(body))] = rng.choice(b"gZ-\xff\xd6 ")
        if rng.random() < 0.2:
            body.append(rng.choice(b"0123456789abcdef"))
        key = bytes(rng.randrange(1, 256) for _ in range(rng.choice([0, 1, 2, 3, 15, 16, 17])))
        stored = prefix + bytes(body) if len(prefix) == 4 else prefix
        yield stored, key, decipher(stored, key)


def main(argv):
    if argv[1] == "encipher":
        password, key, prefix = (bytes.fromhex(a) for a in argv[2:5])
        sys.stdout.write(encipher(password, key, prefix).decode("latin-1"))
    elif argv[1] == "vectors":
        for stored, key, password in vectors(int(argv[2]), int(argv[3])):
            print(stored.hex() or "-", key.hex() or "-", password.hex() or "-")
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
