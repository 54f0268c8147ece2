#!/usr/bin/python3
"""A real SMTP server for the mail tests (aiosmtpd), and the reader of what it took.

  smtp_sink.py serve DIR [--refuse TEXT]... [--login USER:PASSWORD]
      Listens on 127.0.0.1 at a free port, prints the port on the first line of its
      output, and serves until its standard input closes. Every message is kept in
      DIR/NNNN/ (see parse); a recipient address containing one of the TEXTs is refused
      with "550 5.1.1 <address>: Recipient address rejected: user unknown". With --login
      the server takes mail only after a login with that user name and password.
  smtp_sink.py parse FILE.eml DIR
      Reads a message with Python's own e-mail parser and writes DIR/subject.txt,
      DIR/to.txt, DIR/from.txt, DIR/body.txt and each attachment under its file name.
"""
import email
import email.policy
import os
import socket
import sys
import threading


def parse(raw, folder, envelope=None):
    os.makedirs(folder, exist_ok=True)
    msg = email.message_from_bytes(raw, policy=email.policy.default)

    def put(name, text):
        with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
            f.write(text)

    put("subject.txt", str(msg["subject"] or ""))
    put("to.txt", str(msg["to"] or ""))
    put("from.txt", str(msg["from"] or ""))
    body = msg.get_body(preferencelist=("plain",))
    put("body.txt", body.get_content().replace("\r\n", "\n") if body is not None else "")
    for part in msg.iter_attachments():
        name = os.path.basename(part.get_filename() or "attachment.bin")
        with open(os.path.join(folder, name), "wb") as f:
            f.write(part.get_content())
    if envelope is not None:
        put("envelope-from.txt", envelope.mail_from)
        put("envelope-to.txt", "\n".join(envelope.rcpt_tos))
    with open(os.path.join(folder, "message.eml"), "wb") as f:
        f.write(raw)


def serve(folder, refused, login):
    from aiosmtpd.controller import Controller
    from aiosmtpd.smtp import AuthResult

    class Handler:
        def __init__(self):
            self.count = 0
            self.lock = threading.Lock()

        async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
            if any(t in address for t in refused):
                return "550 5.1.1 <%s>: Recipient address rejected: user unknown" % address
            envelope.rcpt_tos.append(address)
            return "250 OK"

        async def handle_DATA(self, server, session, envelope):
            with self.lock:
                self.count += 1
                n = self.count
            parse(envelope.original_content or envelope.content, os.path.join(folder, "%04d" % n), envelope)
            return "250 Message accepted for delivery"

    probe = socket.socket()
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
    probe.close()
    options = {}
    if login:
        user, _, password = login.partition(":")

        def authenticator(server, session, envelope, mechanism, auth_data):
            ok = auth_data.login.decode() == user and auth_data.password.decode() == password
            return AuthResult(success=ok, handled=False)

        options = dict(authenticator=authenticator, auth_required=True, auth_require_tls=False)
    controller = Controller(Handler(), hostname="127.0.0.1", port=port, **options)
    controller.start()
    print(port, flush=True)
    sys.stdin.read()
    controller.stop()


def main(argv):
    if len(argv) >= 3 and argv[1] == "serve":
        refused = [argv[i + 1] for i in range(3, len(argv) - 1) if argv[i] == "--refuse"]
        logins = [argv[i + 1] for i in range(3, len(argv) - 1) if argv[i] == "--login"]
        os.makedirs(argv[2], exist_ok=True)
        serve(argv[2], refused, logins[0] if logins else None)
    elif len(argv) == 4 and argv[1] == "parse":
        with open(argv[2], "rb") as f:
            parse(f.read(), argv[3])
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
