#pragma once
// The composition of balances with programmes or funds of the current operator and
// quarter (ComposicaoPFCDA), in its two parts: "FCP" (funds the operator takes part
// in) and "FCA" (funds it administers). The rows of a part, the captions of the
// quarter's chart, the delete question, the copy of the previous quarter and the
// entry rules of the edit dialog.
#include "framework/system/kv_system_currency.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

struct TComposicaoPFCDALinha {
    int ComposicaoPFCDAID = -1;
    QString Identificador; // digits: 6 (ANS registration) or 14 (CNPJ)
    QString ProgramaFundo;
    TKVCurrency SaldoCredor;
    TKVCurrency SaldoDevedor;
};

namespace ComposicaoPFCDAQuadro {

QList<TComposicaoPFCDALinha> Carregar(const QString &PartFundo);
// The identifier with the CNPJ mask (14 characters) or the registration mask (6); empty otherwise.
QString IdentificadorFormatado(const QString &Identificador);
// Two-line captions: the identifier's column, then the credit and the debit balance
// with the account of the chart of the quarter.
QString TituloIdentificador(const QString &PartFundo);
QString TituloSaldoCredor(const QString &PartFundo, const QString &Trimestre);
QString TituloSaldoDevedor(const QString &PartFundo, const QString &Trimestre);

QString PerguntaExcluir(const TComposicaoPFCDALinha &Linha);
void Excluir(int ComposicaoPFCDAID);
// The part's rows of the current quarter replaced by copies of the previous
// quarter's (new keys, both balances 0), in one transaction.
void CopiarTrimestreAnterior(const QString &PartFundo);

// The dialog's first refusal as message and title (both empty when the row may be
// saved). PorRegistro: the identifier is an ANS registration, else a CNPJ; Digitos:
// the typed identifier's digits.
std::pair<QString, QString> Validar(bool PorRegistro, const QString &Digitos, const QString &ProgramaFundo);
// A new row (ID -1) takes the next key; an existing one is updated.
void Salvar(const QString &PartFundo, const TComposicaoPFCDALinha &Linha);

} // namespace ComposicaoPFCDAQuadro
