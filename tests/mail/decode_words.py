#!/usr/bin/python3
"""Decodes each RFC 2047 encoded word of a message's Subject on its own.

Argument: a file holding a bare message. Prints one JSON object: "words", one
entry per encoded word of the raw Subject field with its charset, whether
Python's email package decodes its bytes in that charset alone ("whole") and
the text; and "subject", the whole field decoded by the email package.
"""

import email
import email.header
import email.policy
import json
import re
import sys


def main():
    with open(sys.argv[1], "rb") as f:
        message = email.message_from_bytes(f.read(), policy=email.policy.compat32)
    raw = message.get("Subject", "")
    words = []
    for word in re.findall(r"=\?[^?]+\?[bBqQ]\?[^?]*\?=", raw):
        [(data, charset)] = email.header.decode_header(word)
        try:
            words.append({"charset": charset, "whole": True, "text": data.decode(charset)})
        except UnicodeDecodeError:
            words.append({"charset": charset, "whole": False, "text": ""})
    subject = str(email.header.make_header(email.header.decode_header(raw)))
    json.dump({"words": words, "subject": subject}, sys.stdout, ensure_ascii=False)
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
