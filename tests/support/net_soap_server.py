#!/usr/bin/python3
"""Loopback stand-in for the regulator's SOAP services, for the transmission tests.

Listens on 127.0.0.1 only, over TLS with a certificate made at start-up (its PEM
is copied to --cert-out so that a test can trust it), prints "PORT <n>" and
stops when its standard input closes or after --lifetime seconds.

Serves the three service descriptions, demands HTTP Basic credentials on the
endpoints, checks every envelope (each endpoint's body element, the children of
"enviar", their order, the hash and that "usuario" is the HTTP user) and answers
as --scenario says. Every request is appended to --record as one JSON line; with
--capture the last POST as it came (request line, header lines, body) is also
written to that file.

With --mode proxy it is instead a CONNECT proxy (plain HTTP) that demands its
own Basic credentials and tunnels to 127.0.0.1 only.
"""
import argparse
import base64
import hashlib
import json
import os
import select
import shutil
import socket
import ssl
import subprocess
import sys
import tempfile
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
import net_hostile_replies

from lxml import etree

ARGS = None
LOCK = threading.Lock()
DROPPED = False
SOAP = "http://schemas.xmlsoap.org/soap/envelope/"
WSDL = "http://schemas.xmlsoap.org/wsdl/"
WSDL_SOAP = "http://schemas.xmlsoap.org/wsdl/soap/"

DESCRIPTIONS = {
    "/srvDiopsCadastral?WSDL": ("diopsCadastral", "diopsCadastral_Port", "/srvDiopsCadastral"),
    "/padroes/diops/schemas/diopsFinanceiro.wsdl": ("diopsFinanc", "diopsFinanc_Port", "/srvDiopsFinanceiro"),
    "/diops/financeiro/v2024/service?wsdl": ("DiopsFinanceiroWSService", "DiopsFinanceiroWSPort",
                                             "/diops/financeiro/v2024/service"),
}


def ns_schema():
    return ARGS.ns_base + "/padroes/diops/schemas"


def ns_legacy():
    return ARGS.ns_base + "/diops/ws"


def ns_financial():
    return ARGS.ns_base + "/ws/diops/financeiro"


def record(entry):
    with LOCK:
        with open(ARGS.record, "a", encoding="utf-8") as f:
            f.write(json.dumps(entry, ensure_ascii=False) + "\n")


def basic_user(header, user, password):
    """(user sent, whether it matches) of a Basic header."""
    if not header or not header.startswith("Basic "):
        return None, False
    try:
        sent = base64.b64decode(header[6:]).decode("utf-8")
    except Exception:
        return None, False
    name, _, secret = sent.partition(":")
    return name, (name == user and secret == password)


def envelope(body):
    return ('<?xml version="1.0" encoding="UTF-8"?><soapenv:Envelope xmlns:soapenv="%s"><soapenv:Body>%s'
            '</soapenv:Body></soapenv:Envelope>' % (SOAP, body)).encode("utf-8")


def fault(text, detail=""):
    return envelope("<soapenv:Fault><faultcode>soapenv:Server</faultcode><faultstring>%s</faultstring>"
                    "<detail>%s</detail></soapenv:Fault>" % (text, detail))


def receipt(element, errors=(), alerts=()):
    s = ns_schema()
    items = ("".join("<s:alerta>%s</s:alerta>" % escape(a) for a in alerts)
             + "".join("<s:erro>%s</s:erro>" % escape(e) for e in errors))
    return envelope(
        '<r:%s xmlns:r="%s" xmlns:s="%s"><s:identificacaoTransacao><s:tipoTransacaoRecebida>ENVIO_DIOPS_CADASTRAL'
        '</s:tipoTransacaoRecebida><s:sequencialTransacao>4242</s:sequencialTransacao>'
        '<s:dataRegistroTransacao>2026-01-10</s:dataRegistroTransacao><s:horaRegistroTransacao>10:00:00'
        '</s:horaRegistroTransacao></s:identificacaoTransacao>%s<s:epilogo><s:hash>0</s:hash></s:epilogo></r:%s>'
        % (element, ns_legacy(), s, items, element))


def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


class SoapHandler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, status, data, content_type="text/xml; charset=utf-8", headers=None):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        for name, value in (headers or {}).items():
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(data)

    def do_GET(self):
        if ARGS.scenario == "slow-wsdl":
            time.sleep(3)
        record({"method": "GET", "path": self.path, "authorization": "Authorization" in self.headers})
        if self.path not in DESCRIPTIONS:
            self.reply(404, b"not found", "text/plain")
            return
        service, port, path = DESCRIPTIONS[self.path]
        location = "https://127.0.0.1:%d%s" % (self.server.server_address[1], path)
        if ARGS.scenario == "wsdl-http":
            location = "http://127.0.0.1:%d%s" % (self.server.server_address[1], path)
        elif ARGS.scenario == "wsdl-otherhost":
            location = "https://localhost:%d%s" % (self.server.server_address[1], path)
        wsdl = ('<?xml version="1.0" encoding="UTF-8"?><wsdl:definitions xmlns:wsdl="%s" xmlns:soap="%s" '
                'name="%s"><wsdl:service name="%s"><wsdl:port name="%s" binding="b"><soap:address location="%s"/>'
                '</wsdl:port></wsdl:service></wsdl:definitions>' % (WSDL, WSDL_SOAP, service, service, port, location))
        self.reply(200, wsdl.encode("utf-8"))

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        data = self.rfile.read(length)
        global DROPPED
        if ARGS.scenario == "drop-first-post" and not DROPPED:
            # The first request on the connection kept from the description is read and
            # the connection dropped without a reply, as a server that closed an idle
            # one does: the client sends the request again, whole, on a new one.
            DROPPED = True
            record({"method": "DROPPED", "path": self.path, "length": len(data)})
            self.close_connection = True
            return
        if ARGS.capture:
            with open(ARGS.capture, "wb") as f:
                f.write(self.raw_requestline)
                for name, value in self.headers.items():
                    f.write(("%s: %s\r\n" % (name, value)).encode("latin-1"))
                f.write(b"\r\n" + data)
        user, authorized = basic_user(self.headers.get("Authorization"), ARGS.user, ARGS.password)
        entry = {"method": "POST", "path": self.path, "user": user, "authorized": authorized,
                 "proxy_authorization": "Proxy-Authorization" in self.headers,
                 "soapaction": self.headers.get("SOAPAction"), "content_type": self.headers.get("Content-Type"),
                 "problems": []}
        if not authorized:
            record(entry)
            self.reply(401, b"Unauthorized", "text/plain", {"WWW-Authenticate": 'Basic realm="ANS"'})
            return
        response = self.check(data, entry, user)
        record(entry)
        if entry["problems"]:
            self.reply(500, fault(escape("Mensagem invalida: " + "; ".join(entry["problems"]))))
            return
        if ARGS.scenario == "slow":
            time.sleep(1.5)
        if ARGS.scenario in HOSTILE:
            HOSTILE[ARGS.scenario](self)
            return
        status, body = response
        self.reply(status, body)

    def check(self, data, entry, user):
        problems = entry["problems"]
        if self.headers.get("SOAPAction") not in ('""', ""):
            problems.append("SOAPAction nao vazio")
        if not (self.headers.get("Content-Type") or "").startswith("text/xml"):
            problems.append("Content-Type")
        try:
            root = etree.fromstring(data, etree.XMLParser(resolve_entities=False, no_network=True))
        except etree.XMLSyntaxError as e:
            problems.append("XML: %s" % e)
            return 500, b""
        body = root.find("{%s}Body" % SOAP)
        if root.tag != "{%s}Envelope" % SOAP or body is None or len(body) != 1:
            problems.append("envelope")
            return 500, b""
        element = body[0]
        entry["body_element"] = element.tag
        entry["children"] = [c.tag for c in element]
        expected = {"/srvDiopsCadastral": "{%s}diopsCadastral" % ns_schema(),
                    "/srvDiopsFinanceiro": "{%s}diopsFinanc" % ns_schema(),
                    "/diops/financeiro/v2024/service": "{%s}enviar" % ns_financial()}.get(self.path)
        if element.tag != expected:
            problems.append("elemento %s em %s" % (element.tag, self.path))
            return 500, b""
        legacy = self.path != "/diops/financeiro/v2024/service"
        if not legacy:
            if entry["children"] != ["diops", "hash", "usuario"]:
                problems.append("filhos de enviar: %s" % entry["children"])
                return 500, b""
            raw = base64.b64decode(element[0].text or "", validate=True)
            entry["diops_b64"] = base64.b64encode(raw).decode("ascii")
            text = raw.decode("cp1252", errors="replace")
            ascii_text = "".join(c if ord(c) < 128 else "?" for c in text)
            digest = hashlib.sha1(ascii_text.encode("ascii")).hexdigest().upper()
            entry["hash"] = element[1].text
            entry["hash_ok"] = element[1].text == digest
            entry["usuario"] = element[2].text
            if not entry["hash_ok"]:
                problems.append("hash")
            if element[2].text != user:
                problems.append("usuario diferente do usuario HTTP")
        scenario = ARGS.scenario
        if scenario == "hash":
            return 500, fault("Fault", '<f:HashInvalido xmlns:f="%s">Hash do arquivo inv\u00e1lido</f:HashInvalido>'
                              % ns_legacy())
        if scenario == "versao":
            return 500, fault("Fault", '<f:VersaoInvalida xmlns:f="%s">Vers\u00e3o do leiaute inv\u00e1lida'
                              '</f:VersaoInvalida>' % ns_legacy())
        if scenario == "diopsexception":
            return 500, fault("Fault", '<f:diopsException xmlns:f="%s"><message>Periodo ja entregue</message>'
                              '</f:diopsException>' % ns_financial())
        if scenario == "noreceipt":
            return 200, envelope('<r:reciboCadastral xmlns:r="%s"/>' % ns_legacy())
        if legacy:
            name = "reciboCadastral" if self.path == "/srvDiopsCadastral" else "reciboFinanc"
            if scenario == "erro":
                return 200, receipt(name, ["Conta 1234 <sem> saldo & fim", "Segundo erro"], ["Um alerta"])
            return 200, receipt(name)
        if scenario == "aguardar":
            result = "Favor aguardar o processamento do arquivo anterior. Protocolo 5"
        elif scenario == "erro":
            result = "Arquivo com erros: <b>conta 1</b>"
        else:
            result = "Arquivo recebido com sucesso. Protocolo 987654"
        return 200, envelope('<ns2:enviarResponse xmlns:ns2="%s"><result>%s</result></ns2:enviarResponse>'
                             % (ns_financial(), escape(result)))


class ProxyHandler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_CONNECT(self):
        user, authorized = basic_user(self.headers.get("Proxy-Authorization"), ARGS.proxy_user, ARGS.proxy_password)
        record({"method": "CONNECT", "target": self.path, "proxy_user": user, "authorized": authorized,
                "authorization": "Authorization" in self.headers})
        host, _, port = self.path.rpartition(":")
        if not authorized:
            self.send_response(407)
            self.send_header("Proxy-Authenticate", 'Basic realm="proxy"')
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if host != "127.0.0.1":
            self.send_response(403)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        upstream = socket.create_connection((host, int(port)), timeout=10)
        self.send_response(200, "Connection established")
        self.end_headers()
        self.wfile.flush()
        sockets = [self.connection, upstream]
        try:
            while True:
                ready, _, _ = select.select(sockets, [], [], 10)
                if not ready:
                    break
                for s in ready:
                    chunk = s.recv(65536)
                    if not chunk:
                        return
                    (upstream if s is self.connection else self.connection).sendall(chunk)
        finally:
            upstream.close()
            self.close_connection = True


def hostile_trickle(handler):
    net_hostile_replies.trickle(handler, "text/xml; charset=utf-8", b" ")


def hostile_flood(handler):
    net_hostile_replies.flood(handler, "text/xml; charset=utf-8", b"<a/>" * 16384)


def hostile_nest(handler):
    """A reply nested 100,000 levels deep."""
    handler.reply(200, b"<a>" * 100000 + b"</a>" * 100000)


def hostile_delay(handler):
    """The reply on the connection the description came on, after 3 s of silence."""
    time.sleep(3)
    handler.reply(200, envelope(""))


HOSTILE = {"trickle": hostile_trickle, "flood": hostile_flood, "nest": hostile_nest, "delay": hostile_delay,
           "endless-header": net_hostile_replies.endless_header, "huge-headers": net_hostile_replies.huge_headers}


def make_certificate(folder):
    cert = os.path.join(folder, "cert.pem")
    key = os.path.join(folder, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                    "-days", "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return cert, key


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--mode", default="soap", choices=["soap", "proxy"])
    parser.add_argument("--user", default="")
    parser.add_argument("--password", default="")
    parser.add_argument("--proxy-user", default="")
    parser.add_argument("--proxy-password", default="")
    parser.add_argument("--scenario", default="ok")
    parser.add_argument("--ns-base", default="http://ans.exemplo")
    parser.add_argument("--record", required=True)
    parser.add_argument("--cert-out")
    parser.add_argument("--capture")
    parser.add_argument("--lifetime", type=float, default=60)
    ARGS = parser.parse_args()

    workdir = tempfile.TemporaryDirectory()
    if ARGS.mode == "proxy":
        server = ThreadingHTTPServer(("127.0.0.1", 0), ProxyHandler)
    else:
        server = ThreadingHTTPServer(("127.0.0.1", 0), SoapHandler)
        cert, key = make_certificate(workdir.name)
        if ARGS.cert_out:
            shutil.copyfile(cert, ARGS.cert_out)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    server.daemon_threads = True

    def stop_when_stdin_closes():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=stop_when_stdin_closes, daemon=True).start()
    threading.Timer(ARGS.lifetime, lambda: os._exit(0)).start()
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
