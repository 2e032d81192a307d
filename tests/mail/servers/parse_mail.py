#!/usr/bin/python3
"""Decodes the mails that smtp_server.py received, for the C++ tests.

Arguments: mail files (mail-NNNN.json) or directories holding them. Prints
one JSON array on stdout, one object per mail in name order, with the
envelope, the raw header fields in their order, the decoded subject and body
and facts about the raw lines. A file given with --raw is read as a bare
message (no envelope) instead.
"""

import base64
import email
import email.header
import email.policy
import glob
import json
import os
import sys


def decode_header(value):
    return str(email.header.make_header(email.header.decode_header(value)))


def describe(data):
    message = email.message_from_bytes(data, policy=email.policy.compat32)
    head, _, raw_body = data.partition(b"\r\n\r\n")
    lines = data.split(b"\r\n")
    charset = message.get_content_charset()
    payload = message.get_payload(decode=True) or b""
    # Mail readers decode gb2312 as its superset GBK, and so does this test.
    codec = "gbk" if charset in ("gb2312", "gbk") else (charset or "us-ascii")
    try:
        body = payload.decode(codec)
        body_ok = True
    except (UnicodeDecodeError, LookupError):
        body = payload.decode("latin-1")
        body_ok = False
    return {
        "headers": [[k, v] for k, v in message.items()],
        "header_lines": [l.decode("latin-1") for l in head.split(b"\r\n")],
        "subject": decode_header(message.get("Subject", "")),
        "subject_raw": message.get("Subject", ""),
        "content_type": message.get_content_type(),
        "charset": charset or "",
        "transfer_encoding": message.get("Content-Transfer-Encoding", ""),
        "body": body,
        "body_decoded": body_ok,
        "body_bytes_b64": base64.b64encode(payload).decode("ascii"),
        "body_lines": [l.decode("latin-1") for l in raw_body.split(b"\r\n")],
        "max_line_length": max((len(l) for l in lines), default=0),
        "only_crlf": b"\n" not in data.replace(b"\r\n", b"") and b"\r" not in data.replace(b"\r\n", b""),
        "defects": [type(d).__name__ for d in message.defects],
    }


def main():
    args = sys.argv[1:]
    out = []
    if args and args[0] == "--raw":
        for path in args[1:]:
            with open(path, "rb") as f:
                out.append(describe(f.read()))
    else:
        files = []
        for a in args:
            if os.path.isdir(a):
                files.extend(sorted(glob.glob(os.path.join(a, "mail-*.json"))))
            else:
                files.append(a)
        for path in files:
            with open(path, encoding="utf-8") as f:
                record = json.load(f)
            described = describe(base64.b64decode(record["data_b64"]))
            described.update({
                "file": os.path.basename(path),
                "session": record["session"],
                "tls": record["tls"],
                "login": record["login"],
                "mail_from": record["mail_from"],
                "rcpt_tos": record["rcpt_tos"],
            })
            out.append(described)
    json.dump(out, sys.stdout, ensure_ascii=False)
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
