/*
 * Rebuilds TB_Lucro_Prejuizo from the built-in list and finds the code of an identifier in it.
 * Unlike the cash-flow load, this one empties the table first, so it can be repeated without
 * doubling rows, but rows added by other means are lost.
 */
#include "entities/reference/tb_lucro_prejuizo_entity.h"

#include "entities/reference/layout_code_list.h"
#include "framework/data/kv_data.h"
#include "framework/system/kv_system_strings.h"

void TTB_Lucro_PrejuizoBLL::GetSLTabela(QStringList &sl)
{
    sl << KVLayoutCodeList::Lines(QString::fromLatin1(KVLayoutCodeList::LucroPrejuizoResource));
}

void TTB_Lucro_PrejuizoDAL::AtualizarTabela()
{
    QStringList lines;
    // Reading the list comes first: if the resource cannot be read, the error is raised before
    // anything is deleted.
    TTB_Lucro_PrejuizoBLL().GetSLTabela(lines);

    // The delete and the inserts share this transaction; committing between them could leave the
    // table empty or half filled.
    TKVTransaction transaction;
    TKVQueryPtr del = KVData::CreateQuery(QStringLiteral("Delete From TB_Lucro_Prejuizo"));
    del->ExecSQL(QStringLiteral("limpar a tabela TB_Lucro_Prejuizo"));

    // The id column is required; a rebuilt table is numbered in list order.
    qint64 id = KVData::GetNextId(QStringLiteral("TB_Lucro_Prejuizo"), QStringLiteral("TB_Lucro_PrejuizoID"));
    TKVQueryPtr ins = KVData::CreateQuery();
    ins->SQL << QStringLiteral("insert into TB_Lucro_Prejuizo (TB_Lucro_PrejuizoID, Codigo, ID_Sequencia, "
                               "ID_Identificador, Descricao, Ano)")
             << QStringLiteral("values (:pID, :pCodigo, :pID_Sequencia, :pID_Identificador, :pDescricao, :pAno)");
    for (const QString &line : std::as_const(lines)) {
        // Fields are taken by the positions KVLayoutCodeList::Lines guarantees, with the code at 0
        // and the year at 4.
        QStringList f;
        KVString::Split(line, f, u';');
        ins->SetParam(QStringLiteral("pID"), id++);
        ins->SetParam(QStringLiteral("pCodigo"), f.value(0));
        ins->SetParam(QStringLiteral("pID_Sequencia"), f.value(1));
        ins->SetParam(QStringLiteral("pID_Identificador"), f.value(2));
        ins->SetParam(QStringLiteral("pDescricao"), f.value(3));
        ins->SetParam(QStringLiteral("pAno"), f.value(4));
        // The line is part of the action text, so an error can show which one failed.
        ins->ExecSQL(QStringLiteral("gravar a linha ") + line);
    }
    transaction.Commit();
}

QString TTB_Lucro_PrejuizoDAL::GetCodigoFromIdentificador(const QString &Identificador)
{
    return KVLayoutCodeList::CodigoDoIdentificador(
        QStringLiteral("TB_Lucro_Prejuizo"),
        Identificador,
        QStringLiteral("ler o código do identificador de lucros e prejuízos"));
}
