#pragma once
// What a send window tells the user of the regulator's reply: the receipt offered
// when the filing was accepted; when it was not, the text of the failure under a
// heading that says whose it is (the server's reply, the failed connection's, the
// program's); nothing for a failure without text. The receipt viewer itself is the
// window's to open.
#include "transmission/request/zq_envia_diops_types.h"

#include <QFile>
#include <QString>

namespace ZQEnviaDIOPSResposta {

// The first line of the message of a send that did not go, by whose text follows it.
QString Cabecalho(TZQOrigemRetorno origem);

// Shows the reply through the message door. True when the user asked to see the
// receipt and the response names its file; the folders and images of the receipt are
// then in place under the response's receipt folder. A receipt asked for but not
// named is said, with pastaMostrada (the folder the user typed).
bool Informar(const TZQEnviaDIOPSResponse &response, const QString &pastaMostrada);

} // namespace ZQEnviaDIOPSResposta

// Removes the XML file of a send when the scope ends, however it ends, unless the
// installation keeps the XML files. The name is read at the end: it may be set later.
class TZQApagaArquivoXMLEnvio {
public:
    TZQApagaArquivoXMLEnvio(const QString &arquivo, bool manter) : m_arquivo(arquivo), m_manter(manter) {}
    ~TZQApagaArquivoXMLEnvio()
    {
        if (!m_manter && !m_arquivo.isEmpty())
            QFile::remove(m_arquivo);
    }
    TZQApagaArquivoXMLEnvio(const TZQApagaArquivoXMLEnvio &) = delete;
    TZQApagaArquivoXMLEnvio &operator=(const TZQApagaArquivoXMLEnvio &) = delete;

private:
    const QString &m_arquivo;
    const bool m_manter;
};
