#pragma once
// The regulator's current financial service (financial filings from 2016 and
// the monthly filing): operation "enviar" of DiopsFinanceiroWS.
#include "framework/net/kv_net_upload.h"
#include "transmission/soap/zq_wsdiops_arquivo.h"
#include "transmission/soap/zq_wsdiops_soap.h"

namespace ZQWSDIOPSFinanceiro2024 {

TZQWSDIOPSServico Servico();

// The request: <enviar> of the financial service namespace with the unqualified
// children diops (base64 of the filing's bytes), hash and usuario, in this order,
// in the UTF-8 envelope. Its bytes are made as they are read, the base64 from the
// filing's pieces, so that the request is never held whole beside the filing.
class TRequisicao : public KVNetCurl::IUploadSource {
public:
    TRequisicao(TZQWSDIOPSArquivo arquivo, const QString &usuario);

    qint64 Size() const override;
    qint64 Read(qint64 position, char *data, qint64 max) const override;
    // The whole request joined (a copy, for small filings).
    QByteArray Bytes() const;

private:
    // The base64 text of the filing from position on, up to max characters.
    qint64 lerBase64(qint64 position, char *data, qint64 max) const;

    TZQWSDIOPSArquivo m_arquivo;
    QByteArray m_inicio; // up to <diops>
    QByteArray m_fim;    // from </diops> to the envelope's end
    qint64 m_base64 = 0;
};

// The text of the reply's "result".
QString LerResposta(const QByteArray &reply);

} // namespace ZQWSDIOPSFinanceiro2024
