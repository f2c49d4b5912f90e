#pragma once
// The co-responsibility segregation of a quarter (table SegregacaoCorresp): three rows
// per operator and quarter, the events of the operator's own beneficiaries (code 82),
// those of beneficiaries served in co-responsibility (83) and their total (-1), each
// with the notified expenses (DespesaESAvisado) and the disallowances, recoveries and
// PEONA variation (PEONA). Amounts are exact.
#include "framework/system/kv_system_currency.h"

#include <QList>
#include <QString>

class TSegregacaoCorresp {
public:
    static constexpr int CodigoBeneficiarioOperadora = 82;
    static constexpr int CodigoCorresponsabilidade = 83;
    static constexpr int CodigoTotal = -1;

    struct TLinha {
        qint64 Id = 0;
        int Codigo = 0;
        QString Descricao;
        TKVCurrency DespesaESAvisado;
        TKVCurrency PEONA;
    };

    // Replaces the operator's rows of the quarter by the rows 82, 83 and -1, amounts 0,
    // with consecutive keys from the next free one. One transaction, which joins the
    // caller's.
    void CreateTemplate(const QString &ID_Operadora, const QString &ID_Trimestre);

    // The quarter's rows in stored order with their descriptions (codes 82 and 83 from
    // the movement catalogue of the quarter's year); the three rows are created first
    // when the quarter has none.
    QList<TLinha> Carregar(const QString &ID_Operadora, const QString &ID_Trimestre);

    // Stores an amount of row 82 or 83 in column DespesaESAvisado or PEONA and the
    // column's new sum in the total row. Any other row or column raises and changes
    // nothing. One transaction.
    void Gravar(const QString &ID_Operadora,
                const QString &ID_Trimestre,
                int Codigo,
                const QString &Coluna,
                const TKVCurrency &Valor);

    static bool Editavel(int Codigo)
    {
        return Codigo == CodigoBeneficiarioOperadora || Codigo == CodigoCorresponsabilidade;
    }
    static QString DescricaoTotal();
};
