#pragma once
// Reply handling shared by every route: the protocol number out of a reply,
// the receipt of one send, and the probable causes appended to an error.
#include "transmission/request/zq_envia_diops_types.h"

#include <QString>

class TZQEnviaDiopsLib {
public:
    // Lower-case text after the first "protocolo" (else "recibo") with every
    // occurrence of the word removed; empty when the reply says "Favor aguardar".
    static QString ObterProtocolo(const QString &retorno);
    // An empty (or blank) receipt folder becomes the user's data folder; then
    // its subfolders are created.
    static void GerarPastaRecibo(TZQEnviaDIOPSRequest &request);
    // Builds and writes the receipt; the response gets its file name and text
    // even when the file cannot be written.
    static void GerarRecibo(TZQEnviaDIOPSRequest &request, TZQEnviaDIOPSResponse &response);
    // The error, and after a blank line the first matching probable cause.
    static QString ObterCausaErroANS(const QString &erro);
    // Whether an error text a client reports (the Java client's, in English) is of a
    // connection that failed: refused, timed out, reset, unreachable, the service
    // description not loaded.
    static bool EhFalhaDeConexao(const QString &erro);
    // The relay's parameter text (each Windows-1252 byte in decimal followed by
    // a blank) back into text. Raises EKVError on anything that is not a byte.
    static QString ByteArrayStrToXML(const QString &byteArrayStr);
};
