#!/usr/bin/python3
"""HTTP test server for the network tests, on 127.0.0.1 only.

Prints "PORT <n>" once listening on an ephemeral port. Stops by itself after
--lifetime seconds or as soon as its standard input closes (the test ended).
API routes (POST /apis/<route>) answer as the tests need; GET /files/<name>
serves files of --files; with --tls it serves HTTPS with a self-signed
certificate made at start-up (which clients must refuse).
"""
import argparse
import base64
import json
import os
import ssl
import subprocess
import sys
import tempfile
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
import net_hostile_replies

ARGS = None

OPERATOR = {
    "operadoraid": "123456", "cnpj": "11222333000181", "razaosocial": "Operadora Exemplo S.A.",
    "nomefantasia": "Exemplo Saude", "ddd": 11, "uf": "SP", "cidade": "São Paulo",
    "dataregistro": "2001-05-10", "inativa": "N",
}
ADDRESS = {
    "CEPID": 7, "CEP": "01310100", "UF": "SP", "UFID": 35, "Cidade": "São Paulo",
    "Bairro": "Bela Vista", "Logradouro": "Avenida Paulista", "MunicipioID": 3550308,
    "Municipio": "São Paulo", "DDD": "11", "Extra": "ignored",
}
HTML_PAGE = ("<!DOCTYPE html><html><head><title>Bloqueio</title></head>"
             "<body><h1>Acesso   bloqueado</h1>\n\n\n\n<p>Tente mais tarde</p></body></html>")


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, status, body, content_type="application/json; charset=utf-8", headers=None):
        data = body.encode("utf-8") if isinstance(body, str) else body
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        for name, value in (headers or {}).items():
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(data)

    def route(self):
        path = self.path
        proxied = False
        if path.startswith("http://") or path.startswith("https://"):
            proxied = True
            if ARGS.proxy_user is not None:
                expected = "Basic " + base64.b64encode(
                    f"{ARGS.proxy_user}:{ARGS.proxy_password}".encode()).decode()
                if self.headers.get("Proxy-Authorization") != expected:
                    self.reply(407, "proxy", "text/plain", {"Proxy-Authenticate": 'Basic realm="p"'})
                    return None, proxied
            path = "/" + path.split("/", 3)[3] if path.count("/") >= 3 else "/"
        return path, proxied

    def do_GET(self):
        path, _ = self.route()
        if path is None:
            return
        if path in HOSTILE_GET:
            HOSTILE_GET[path](self)
            return
        if path.startswith("/redirect/"):
            self.reply(302, "", "text/plain", {"Location": "/files/" + path[len("/redirect/"):]})
            return
        if path.startswith("/files/") and ARGS.files:
            name = os.path.basename(path[len("/files/"):])
            full = os.path.join(ARGS.files, name)
            if os.path.isfile(full):
                with open(full, "rb") as f:
                    self.reply(200, f.read(), "application/octet-stream")
                return
        self.reply(404, "nao encontrado", "text/plain")

    def do_POST(self):
        path, proxied = self.route()
        if path is None:
            return
        raw = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        if ARGS.user is not None:
            expected = "Basic " + base64.b64encode(f"{ARGS.user}:{ARGS.password}".encode()).decode()
            if self.headers.get("Authorization") != expected:
                self.reply(401, "unauthorized", "text/plain", {"WWW-Authenticate": 'Basic realm="api"'})
                return
        try:
            body = json.loads(raw.decode("ascii"))  # the client writes ASCII only
        except Exception as exc:  # noqa: BLE001 - reported to the test
            self.reply(400, f"corpo invalido: {exc}", "text/plain")
            return
        route = path[len("/apis/"):] if path.startswith("/apis/") else path
        params = body.get("params") or {}
        method = body.get("method")
        if route == "test/echo":
            headers = {k.lower(): v for k, v in self.headers.items()}
            result = {"body": body, "raw": raw.decode("ascii"), "path": path, "headers": headers,
                      "via_proxy": proxied}
            self.reply(200, json.dumps({"result": result}, ensure_ascii=False),
                       headers={"x-kelvora-request-id": "req-42", "X-Extra": "sim"})
        elif route == "foltra/enviadiops":
            # The relay: names the parameters it got, in order, and the bytes of "xml"
            # decoded; the receipt's quotes come escaped, as the relay server sends them.
            xml = params.get("xml", "")
            well_formed = all(item.isdigit() and int(item) < 256 for item in xml.split(" ")[:-1]) and xml.endswith(" ")
            decoded = bytes(int(item) for item in xml.split()).decode("cp1252") if well_formed else "?"
            label = "" if params.get("registroans") == "000000" else "N\u00famero do Recibo:  12345 <br/>"
            receipt = ('<html><p class=\\"recibo\\">' + label + "</p><!--method=" + str(method) +
                       ";keys=" + ",".join(params.keys()) + ";xml=" + decoded + "--></html>")
            self.reply(200, json.dumps({"result": receipt}))
        elif route == "test/error":
            self.reply(500, "falha interna", "text/plain")
        elif route == "test/forbidden":
            self.reply(403, "proibido", "text/plain")
        elif route == "test/slow":
            time.sleep(5)
            self.reply(200, '{"result": null}')
        elif route == "test/html":
            self.reply(200, HTML_PAGE, "text/html")
        elif route == "test/firewall":
            self.reply(200, HTML_PAGE, "text/html", {"X-Cache": "MISS from cache-1"})
        elif (route, method, str(params.get("operadoraid", params.get("cep", params.get("id_aplicativo"))))) in (
                ("nimbrel/ans_operadora", "getansoperadora", "403403"), ("core/endereco", "GetCEP", "40340340"),
                ("site/aplicativo", "UltimaVersao", "firewall")):
            self.reply(200, HTML_PAGE, "text/html", {"X-Cache": "MISS from cache-1"})
        elif route == "nimbrel/ans_operadora" and method == "getansoperadora":
            oid = params.get("operadoraid")
            if oid == "123456":
                result = OPERATOR
            elif oid == "111111":
                result = dict(OPERATOR, operadoraid="111111", dataregistro="")
            else:
                result = None
            self.reply(200, json.dumps({"result": result}, ensure_ascii=False))
        elif route == "core/endereco" and method == "GetCEP":
            result = ADDRESS if params.get("cep") == "01310100" else None
            self.reply(200, json.dumps({"result": result}, ensure_ascii=False))
        elif route == "site/aplicativo" and method == "UltimaVersao":
            search = params.get("search")
            if not isinstance(search, dict) or search.get("fields") != "versao" or search.get("count") != 200:
                self.reply(400, "search invalido", "text/plain")
                return
            app = params.get("id_aplicativo")
            if app == "diops" and params.get("tipo_versao") == "R":
                result = {"versao": "4.8.0.0"}
            elif app == "semversao":
                result = {"outra": "x"}
            else:
                result = None
            self.reply(200, json.dumps({"result": result}))
        else:
            self.reply(404, "rota desconhecida", "text/plain")


def get_trickle(handler):
    net_hostile_replies.trickle(handler, "text/plain", b".")


def get_flood(handler):
    net_hostile_replies.flood(handler, "text/plain", b"x" * 65536)


def get_delay(handler):
    """The reply after 3 s of silence."""
    time.sleep(3)
    handler.reply(200, "tarde", "text/plain")


HOSTILE_GET = {"/trickle": get_trickle, "/flood": get_flood, "/delay": get_delay,
               "/endless-header": net_hostile_replies.endless_header,
               "/huge-headers": net_hostile_replies.huge_headers,
               "/not-http": net_hostile_replies.not_http, "/bad-chunks": net_hostile_replies.bad_chunks,
               "/ok": lambda handler: handler.reply(200, "ok", "text/plain")}


def make_certificate(folder):
    cert = os.path.join(folder, "cert.pem")
    key = os.path.join(folder, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key,
                    "-out", cert, "-days", "1", "-subj", "/CN=127.0.0.1",
                    "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return cert, key


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--user")
    parser.add_argument("--password", default="")
    parser.add_argument("--proxy-user")
    parser.add_argument("--proxy-password", default="")
    parser.add_argument("--files")
    parser.add_argument("--tls", action="store_true")
    parser.add_argument("--lifetime", type=float, default=60)
    parser.add_argument("--cert-out", help="with --tls, copy the certificate there for the client to trust")
    ARGS = parser.parse_args()

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    workdir = tempfile.TemporaryDirectory()
    if ARGS.tls:
        cert, key = make_certificate(workdir.name)
        if ARGS.cert_out:
            with open(cert, "rb") as src, open(ARGS.cert_out, "wb") as dst:
                dst.write(src.read())
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        server.socket = context.wrap_socket(server.socket, server_side=True)

    def stop_when_stdin_closes():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=stop_when_stdin_closes, daemon=True).start()
    threading.Timer(ARGS.lifetime, lambda: os._exit(0)).start()
    print(f"PORT {server.server_address[1]}", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
