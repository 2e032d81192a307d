#!/usr/bin/python3
"""SMTP server for the mail tests, built on aiosmtpd.

It listens on 127.0.0.1, prints its port on the first line of stdout once it
accepts connections, and ends when its stdin reaches end of file, so a test
process that dies cannot leave it behind.

Every received mail is written to the mail directory as mail-NNNN.json with
its envelope; every session event (connection, command, login, mail) is
appended to events.jsonl in the same directory, in the order they happen.
An event is written before the server answers the command it belongs to, so
a client that has read an answer can rely on the event being on disk.

Options change the server's behaviour to provoke the client's failure paths:
no AUTH offered, a restricted list of mechanisms, STARTTLS (offered, refused
or implicit from the first byte), refused logins, a refused first mail, a
server that stops answering, one that drops the connection, and a slow link.
"""

import argparse
import asyncio
import base64
import json
import os
import socket
import ssl
import sys
import warnings

from aiosmtpd.smtp import SMTP, AuthResult


class Journal:
    """Writes the events file and the mail files of one server run."""

    def __init__(self, directory):
        self.directory = directory
        self.events_path = os.path.join(directory, "events.jsonl")
        self.mail_count = 0

    def event(self, session_id, kind, **fields):
        record = {"session": session_id, "event": kind}
        record.update(fields)
        with open(self.events_path, "a", encoding="utf-8") as f:
            f.write(json.dumps(record, ensure_ascii=False) + "\n")
            f.flush()
            os.fsync(f.fileno())

    def mail(self, record):
        self.mail_count += 1
        name = "mail-%04d.json" % self.mail_count
        temporary = os.path.join(self.directory, "." + name + ".tmp")
        with open(temporary, "w", encoding="utf-8") as f:
            json.dump(record, f, ensure_ascii=False)
            f.flush()
            os.fsync(f.fileno())
        # The rename makes the mail appear complete or not at all.
        os.rename(temporary, os.path.join(self.directory, name))


class MailHandler:
    def __init__(self, options, journal):
        self.options = options
        self.journal = journal
        self.data_refused = False

    async def handle_EHLO(self, server, session, envelope, hostname, responses):
        session.host_name = hostname
        if self.options.no_auth:
            responses = [r for r in responses if not r[4:].startswith("AUTH")]
        return responses

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if self.options.reject_rcpt:
            return "550 5.1.1 Mailbox unavailable"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.options.refuse_first_data and not self.data_refused:
            # The whole mail has arrived and is thrown away, as a server that
            # is short of resources does.
            self.data_refused = True
            server.journal.event(server.session_id, "refused", reply=self.options.refuse_first_data)
            return self.options.refuse_first_data
        self.journal.mail({
            "session": server.session_id,
            "tls": server.is_tls(),
            "login": server.login_name,
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "data_b64": base64.b64encode(envelope.original_content).decode("ascii"),
        })
        server.journal.event(server.session_id, "mail")
        return "250 Message accepted for delivery"


class TestSMTP(SMTP):
    """One client session, with logging and the provoked faults."""

    sessions = 0

    def __init__(self, handler, options, journal, **kwargs):
        super().__init__(handler, **kwargs)
        self.options = options
        self.journal = journal
        self.session_id = 0
        self.login_name = None
        self.commands_answered = 0
        # Every command goes through one wrapper that logs it and applies the
        # hang and drop options before the real command runs.
        for name, method in list(self._smtp_methods.items()):
            self._smtp_methods[name] = self._wrap(name, method)

    def connection_made(self, transport):
        starting_tls = self.transport is not None
        super().connection_made(transport)
        if not starting_tls:
            TestSMTP.sessions += 1
            self.session_id = TestSMTP.sessions
            self.journal.event(self.session_id, "connect", tls=self.is_tls())

    def is_tls(self):
        return (self._tls_protocol is not None
                or self.transport.get_extra_info("ssl_object") is not None)

    def data_received(self, data):
        rate = self.options.read_rate
        if rate <= 0:
            super().data_received(data)
            return
        # A slow link: each chunk reaches the SMTP reader only when it would
        # have come through the link, one after the other; meanwhile the
        # transport takes no more, so the rest waits in the client's send
        # queue.
        now = self.loop.time()
        self._link_free = max(getattr(self, "_link_free", now), now) + len(data) / rate
        self.transport.pause_reading()
        self.loop.call_at(self._link_free, self._arrive, data)

    def _arrive(self, data):
        if self.transport is None or self.transport.is_closing():
            return
        super().data_received(data)
        if self._link_free <= self.loop.time() + 0.001:
            self.transport.resume_reading()

    async def push(self, status):
        if self.options.no_greeting:
            await asyncio.Event().wait()
        await super().push(status)

    def _wrap(self, name, method):
        async def run(arg):
            # The arguments of AUTH carry credentials; only the mechanism is kept.
            shown = (arg or "").split()[0] if name == "AUTH" and arg else arg
            self.journal.event(self.session_id, "command", command=name, arg=shown,
                               tls=self.is_tls())
            if self.options.hang_after >= 0 and self.commands_answered >= self.options.hang_after:
                # Read on, answer nothing: the client's reply wait has to end it.
                await asyncio.Event().wait()
            if name == "DATA" and self.options.stall_data:
                # Invites the data, then takes none of it.
                await self.push("354 End data with <CR><LF>.<CR><LF>")
                self.transport.pause_reading()
                await asyncio.Event().wait()
            if name == "STARTTLS" and self.options.refuse_starttls:
                await self.push("454 4.7.0 TLS not available due to temporary reason")
                self.commands_answered += 1
                return
            if name == self.options.drop_on:
                self.journal.event(self.session_id, "dropped")
                self.transport.close()
                return
            await method(arg)
            self.commands_answered += 1
            if name == self.options.drop_after and self.transport is not None:
                self.journal.event(self.session_id, "dropped")
                self.transport.close()
        return run

    def authenticate(self, server, session, envelope, mechanism, auth_data):
        login = auth_data.login.decode("utf-8", "replace")
        accepted = (not self.options.refuse_login
                    and login == self.options.user
                    and auth_data.password.decode("utf-8", "replace") == self.options.password)
        self.journal.event(self.session_id, "auth", mechanism=mechanism, login=login,
                           success=accepted, tls=self.is_tls())
        if accepted:
            self.login_name = login
        # Not "handled": aiosmtpd then answers a refusal with 535 itself.
        return AuthResult(success=accepted, handled=False)


def parse_options():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--mail-dir", required=True)
    p.add_argument("--port", type=int, default=0)
    p.add_argument("--user", default="feedback@example.com")
    p.add_argument("--password", default="Test-Passw0rd!")
    p.add_argument("--no-auth", action="store_true", help="offer no AUTH in the EHLO reply")
    p.add_argument("--auth-mechs", default="LOGIN,PLAIN",
                   help="comma-separated mechanisms to offer (LOGIN, PLAIN)")
    p.add_argument("--tls-cert", help="certificate file; with --tls-key offers STARTTLS")
    p.add_argument("--tls-key")
    p.add_argument("--refuse-starttls", action="store_true",
                   help="offer STARTTLS (with --tls-cert) but answer it with 454")
    p.add_argument("--implicit-tls", action="store_true",
                   help="TLS from the first byte (with --tls-cert), as on port 465")
    p.add_argument("--refuse-first-data", default="",
                   help="the reply to the end of the first mail's data, e.g. '451 try later'")
    p.add_argument("--read-rate", type=float, default=0,
                   help="read at most this many bytes a second, with a small receive buffer")
    p.add_argument("--stall-data", action="store_true",
                   help="answer DATA with 354, then read nothing more (small receive buffer)")
    p.add_argument("--refuse-login", action="store_true", help="reject every login")
    p.add_argument("--reject-rcpt", action="store_true", help="refuse every recipient")
    p.add_argument("--no-greeting", action="store_true",
                   help="accept connections but never send the greeting")
    p.add_argument("--hang-after", type=int, default=-1,
                   help="answer this many commands, then answer nothing more")
    p.add_argument("--drop-on", default="",
                   help="close the connection when this command arrives, unanswered")
    p.add_argument("--drop-after", default="",
                   help="close the connection right after answering this command")
    options = p.parse_args()
    options.drop_on = options.drop_on.upper()
    options.drop_after = options.drop_after.upper()
    return options


def main():
    # aiosmtpd warns about its own deprecated attributes; the tests read stderr.
    warnings.filterwarnings("ignore", category=DeprecationWarning)
    options = parse_options()
    journal = Journal(options.mail_dir)
    handler = MailHandler(options, journal)

    tls_context = None
    if options.tls_cert:
        tls_context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        tls_context.load_cert_chain(options.tls_cert, options.tls_key)

    offered = {m.strip().upper() for m in options.auth_mechs.split(",") if m.strip()}
    excluded = [m for m in ("LOGIN", "PLAIN", "CRAM-MD5") if m not in offered]

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)

    def make_session():
        session = None

        def authenticator(*args):
            return session.authenticate(*args)

        session = TestSMTP(handler, options, journal, hostname="verimo-test-smtp",
                           tls_context=None if options.implicit_tls else tls_context,
                           auth_require_tls=False,
                           auth_exclude_mechanism=excluded, authenticator=authenticator,
                           loop=loop)
        return session

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    if options.read_rate > 0 or options.stall_data:
        # Set before listening, so that accepted connections inherit it: the
        # data then waits in the client's send queue, as on a slow link,
        # rather than in a large receive buffer here.
        listener.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 16384)
    listener.bind(("127.0.0.1", options.port))
    server = loop.run_until_complete(
        loop.create_server(make_session, sock=listener,
                           ssl=tls_context if options.implicit_tls else None))
    port = server.sockets[0].getsockname()[1]

    def stdin_readable():
        if not os.read(sys.stdin.fileno(), 4096):
            loop.stop()

    loop.add_reader(sys.stdin.fileno(), stdin_readable)
    print(port, flush=True)
    try:
        loop.run_forever()
    finally:
        server.close()


if __name__ == "__main__":
    main()
