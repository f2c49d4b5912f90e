#pragma once
// Discrimination rows of the IN 20 tax accounts (Tributo_Saldo): by tax and period of
// competence, with the instalments of a refinancing programme. Every operation works on
// the current operator and quarter of the application variables.
#include "financial/in20/tributo_saldo_base_entity.h"
#include "framework/data/kv_data_query.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

class TTributo_SaldoDAL : public TTributo_SaldoBaseDAL {
public:
    // Deletes the account's rows.
    void ExcluirContaTributo(const QString &Conta);
    // One more than the account's largest sequence; 1 when it has none.
    int GetSequencia(const QString &ID_Conta);
    // Stores the model as the account's next row (the model's own sequence is ignored).
    void Inserir(const TTributo_SaldoModel &model);
    // Deletes every row of the quarter.
    void LimparTabela();
    // Stores the model under that sequence; the operator, quarter and account are the
    // model's; an empty REFIS date is stored as emptyRefis (the empty date or null).
    static void InserirComSequencia(const TTributo_SaldoModel &model, int sequencia, const QVariant &emptyRefis);
};

class TTributo_SaldoBLL : public TTributo_SaldoBaseBLL {
public:
    // Type, name, period of competence within the quarter, and the instalments and
    // amounts paid against their totals; every broken rule adds its alert.
    bool IsValid(TTributo_SaldoModel &model, bool isInserting) override;
};

using TTributo_Saldo = TKVEntityFacade<TTributo_SaldoModel, TTributo_SaldoDAL, TTributo_SaldoBLL>;

namespace TributoSaldo {
// The four tax types in the order the windows offer them, with their descriptions.
struct TipoImposto {
    QString Valor;
    QString Descricao;
};
const QList<TipoImposto> &TiposImposto();
// A statement with :pid_operadora and :pid_trimestre bound to the current operator and quarter.
TKVQueryPtr ConsultaDoTrimestre(const QString &sql);
// The empty date value the import and the copy store for "no date".
QDate DataVazia();
} // namespace TributoSaldo
