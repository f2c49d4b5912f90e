#pragma once
// The HTML receipt of an accepted filing: its text, its file name under the
// receipt folder, its images, and the newest receipt of the older Java client.
// Receipt files are Windows-1252 with CR LF line ends; the page declares that
// encoding, and a character Windows-1252 cannot hold is written as its character
// reference ("&#8800;"), so that nothing the regulator wrote is lost.
#include "transmission/request/zq_envia_diops_types.h"

#include <QString>

class TZQEnviaDIOPSRecibo {
public:
    QString TextoRecibo;

    // Creates <pasta>/Recibo and <pasta>/Recibo/Imagens where missing.
    bool CriarSubpastas(const QString &pastaRecibo);
    // Writes each receipt image that is missing; an existing file stays as it is.
    // Raises EKVError when an image cannot be written.
    void ExtrairImagens(const QString &pastaRecibo);
    void GerarTextoRecibo(const TZQEnviaDIOPSRequest &request, const TZQEnviaDIOPSResponse &response);
    // <pasta>/Recibo/RECIBO_ANS_<kind>_<protocol>.HTML. The protocol is server
    // text: characters a file name cannot hold are dropped, and when nothing is
    // left the date and time stand in its place.
    QString GerarNomeArquivoRecibo(const TZQEnviaDIOPSRequest &request);
    // Replaces the file as a whole, each character outside Windows-1252 as its
    // character reference; false when it cannot be written.
    bool SalvarArquivo(const QString &nomeArquivo);
    // A byte-order mark decides the encoding, else Windows-1252. Raises EKVError
    // when the file is missing or unreadable.
    bool LerArquivo(const QString &nomeArquivo);
    QString ObterUltimoArquivoGerado(const QString &pastaRecibo, TTipoXML tipoXML);

    // The file names the HTML refers to, under Recibo.
    static QString ImagemLogo() { return QStringLiteral("Imagens/Logo1.png"); }
    static QString ImagemImprimir() { return QStringLiteral("Imagens/bt_imprimir_consumidor.png"); }
    // The protocol as a file name may carry it: characters a file name cannot
    // hold dropped; the date and time when nothing is left.
    static QString ProtocoloParaArquivo(const QString &protocolo);
    // Decodes a text file's bytes: UTF-8 or UTF-16 by their byte-order mark, else Windows-1252.
    static QString DecodificarTexto(const QByteArray &bytes);
};
