#pragma once
// The built-in classification of the event accounts of the chart (codes beginning with
// 411): four tables, one per span of quarters, built from the rules of their blocks, and
// the filters over them. Every account of a table has 0 in the 7th position; the filters
// add its nine variants with 1 to 9 there.
#include "periods/classification/foltra_types.h"

#include <QList>
#include <QString>
#include <QStringList>

struct TContaClassificada {
    QString Conta;      // nine digits: 411, group, coverage, pricing, 0, category, kind
    QString Cobertura;  // "MH" or "OD"
    QString Modalidade; // "PRE" or "POS"
    QString Tipo;       // "E", "G", "CO" or "OTR"
    QString Marca;      // "", "SUS" (refund to the public health system) or "OFP" (other forms of payment)

    // "account;coverage;pricing;type;mark", the last field empty when there is no mark.
    QString Linha() const;
};

// What the PESL settings select: coverage "MH", "OD" or "AM" (both); pricing "PRE", "POS"
// or blank (both); plan 1 drops the rows marked SUS or OFP, 2 those marked OFP, 3 those
// marked SUS, any other value none; and the type the rows must have. Compared trimmed and
// without regard to case.
struct TFiltroClassificacao {
    QString Cobertura;
    QString Modalidade;
    int Plano = 0;
    QString Segmentacao;
};

class TClassificacaoContas {
public:
    // The table in force in the quarter (YYYYQQ, compared as text): A before 201701
    // (96 rows), B up to 201804 (176), C up to 202104 (768), D from 202201 (828).
    static const QList<TContaClassificada> &DoTrimestre(const QString &trimestre);

    // Appends, for each matching row in table order, its account (or with linhaInteira the
    // whole row) and then its nine variants (with linhaInteira each followed by ";" and the
    // row's other four fields). The list is neither cleared nor rid of duplicates.
    static void
    Listar(QStringList &sl, const TFiltroClassificacao &filtro, const QString &trimestre, bool linhaInteira);

    // The accounts whose type, pricing and coverage are among the given ones (exact texts)
    // and that carry a mark (comMarca) or none, in table order, followed by the nine
    // variants of each of them in the same order.
    static QStringList Contas(const QList<TTipoConta> &tipos,
                              const QList<TTipoContaModalidade> &modalidades,
                              const QList<TTipoContaCobertura> &coberturas,
                              bool comMarca,
                              const QString &trimestre);

    // Characters 1-6 of the account, the digit, characters 8 onward.
    static QString Variante(const QString &conta, int digito);
};
