/*
 * Adds and renames entries of the PlanoConta catalogue. Neither method opens a transaction of its
 * own, and neither touches the accounts of a chart.
 */
#include "entities/accounting/plano_conta_entity.h"

#include "framework/data/kv_data.h"

using namespace Qt::StringLiterals;

void TPlanoContaDAL::InserirNovo(const QString &PlanoContaID, const QString &Descricao)
{
    {
        // The inner block ends the life of the lookup query before the insert is created. An id
        // that is found returns without an error.
        TKVQueryPtr q = KVData::CreateQuery(
            u"select PlanoContaID from PlanoConta where PlanoContaID = :pPlanoContaID"_s);
        q->SetParam(u"pPlanoContaID"_s, PlanoContaID);
        q->Open(u"procurar o plano de contas "_s + PlanoContaID);
        if (!q->Eof())
            return;
    }
    TKVQueryPtr q = KVData::CreateQuery(
        u"Insert into PlanoConta (PlanoContaID, Descricao) values (:pPlanoContaID, :pDescricao)"_s);
    q->SetParam(u"pPlanoContaID"_s, PlanoContaID);
    q->SetParam(u"pDescricao"_s, Descricao);
    q->ExecSQL(u"incluir o plano de contas "_s + PlanoContaID);
}

void TPlanoContaDAL::CorrigirDescricaoRN(const QString &AntigoPlanoContaID,
                                         const QString &NovoPlanoContaID,
                                         const QString &NovaDescricao)
{
    TKVQueryPtr q = KVData::CreateQuery();
    q->SQL = QStringList{u"update PlanoConta set PlanoContaid = :pPlanoContaID, descricao = :pdescricao"_s,
                         u"where PlanoContaID = :pPlanoContaIDTrocar"_s};
    // The new id goes to pPlanoContaID and the old one to pPlanoContaIDTrocar, which selects the
    // row; exchanging them would look for the wrong chart. An old id that is not in the catalogue
    // updates no row.
    q->SetParam(u"pPlanoContaID"_s, NovoPlanoContaID);
    q->SetParam(u"pdescricao"_s, NovaDescricao);
    q->SetParam(u"pPlanoContaIDTrocar"_s, AntigoPlanoContaID);
    q->ExecSQL(u"corrigir o plano de contas "_s + AntigoPlanoContaID);
}
