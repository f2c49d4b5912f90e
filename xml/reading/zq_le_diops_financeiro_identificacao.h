#pragma once
// The identification of a filed financial XML of either layout, read from its
// identification element. The readers of the layouts and the quarter test of a file
// share these rules.
#include "xml/reading/kv_xml_properties.h"

#include <QString>

class TKVXMLNode;

namespace ZQLeDIOPSFinanceiro {

// Identification of the layout before 2016 (element "identificador").
class TIdentificador : public TKVPublicado {
public:
    QString RegistroANS, RazaoSocial, CNPJ, Periodo, Transacao;
    QList<TKVPropriedade> Propriedades() override;
};

// Maps the element (nullptr: not found) into identificador and returns the quarter
// of its period. Raises the missing-identification error naming prefixo +
// "identificador", the date error for a period not "yyyy-mm-dd", and, once the
// quarter is known, the error naming the file when the transaction is not
// "ENVIO_DIOPS_FINANCEIRO".
QString LerIdentificacao(const TKVXMLNode *elemento,
                         const QString &prefixo,
                         const QString &arquivo,
                         TIdentificador &identificador,
                         QString &competencia);

} // namespace ZQLeDIOPSFinanceiro

namespace ZQxmlFinanceiro2016 {

// Identification of the layouts from 2016 (element "identificacao").
class TIdentificador : public TKVPublicado {
public:
    QString Registro, CNPJ, Ano, Trimestre, Mes, Transacao;
    QList<TKVPropriedade> Propriedades() override;
};

// Maps the element into identificador and returns Ano followed by Trimestre padded
// with zeros to two digits. Raises the missing-identification error naming prefixo +
// "identificacao".
QString LerIdentificacao(const TKVXMLNode *elemento, const QString &prefixo, TIdentificador &identificador);

} // namespace ZQxmlFinanceiro2016

namespace ZQLeDIOPSFinanceiroIdentificacao {
// "A TAG de identificação do xml não foi encontrada." … "TAG: " + tag.
QString MensagemTagAusente(const QString &tag);
// "O arquivo " + arquivo + " não é um arquivo XML Financeiro do DIOPS".
QString MensagemNaoFinanceiro(const QString &arquivo);
} // namespace ZQLeDIOPSFinanceiroIdentificacao
