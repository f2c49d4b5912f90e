/*
 * Loads the built-in cash-flow lines into TB_FluxoCaixa and finds the code of an identifier there.
 * The BLL supplies the lines from the resource; both public load methods pass through insertLines,
 * which differs only in whether the code column is written. Rows already in the table are not
 * removed, so a second load adds the lines again under new ids.
 */
#include "entities/reference/tb_fluxo_caixa_entity.h"

#include "entities/reference/layout_code_list.h"
#include "framework/data/kv_data.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"

bool TTB_FluxoCaixaBLL::IsValid(TTB_FluxoCaixaModel &model, bool isInserting)
{
    // The result of the generated checks is not used; what counts is the alert list, so an alert
    // already in it also makes the model invalid.
    TTB_FluxoCaixaBaseBLL::IsValid(model, isInserting);
    return m_alerts.Count() == 0;
}

void TTB_FluxoCaixaBLL::GetSLTabela(QStringList &sl)
{
    sl << KVLayoutCodeList::Lines(QString::fromLatin1(KVLayoutCodeList::FluxoCaixaResource));
}

void TTB_FluxoCaixaDAL::AtualizarTabela() { insertLines(false); }

void TTB_FluxoCaixaDAL::AtualizarTabela2() { insertLines(true); }

void TTB_FluxoCaixaDAL::insertLines(bool withCode)
{
    // The list is read before the transaction begins, so a missing or malformed resource raises
    // without the database being touched.
    QStringList lines;
    TTB_FluxoCaixaBLL().GetSLTabela(lines);

    TKVTransaction transaction;
    // The next id is asked for once and counted up in memory: if it is 75, the first line gets 75,
    // the second 76 and so on. Another writer adding rows meanwhile could take the same numbers.
    qint64 id = KVData::GetNextId(QStringLiteral("TB_FluxoCaixa"), QStringLiteral("TB_FluxoCaixaID"));
    TKVQueryPtr ins = KVData::CreateQuery();
    if (withCode)
        ins->SQL << QStringLiteral("Insert into TB_FluxoCaixa (TB_FluxoCaixaID, Ano, ID_Identificador, ID_Sequencia, "
                                   "Descricao, codigo)")
                 << QStringLiteral(
                        "values (:pTB_FluxoCaixaID, :pAno, :pID_Identificador, :pID_Sequencia, :pDescricao, :pCodigo)");
    else
        ins->SQL << QStringLiteral(
                        "Insert into TB_FluxoCaixa (TB_FluxoCaixaID, Ano, ID_Identificador, ID_Sequencia, Descricao)")
                 << QStringLiteral(
                        "values (:pTB_FluxoCaixaID, :pAno, :pID_Identificador, :pID_Sequencia, :pDescricao)");
    for (const QString &line : std::as_const(lines)) {
        // The list is new for each line, so no field of the line before can remain. Positions
        // follow KVLayoutCodeList::Lines: 0 code, 1 sequence, 2 identifier, 3 description, 4 year.
        QStringList f;
        KVString::Split(line, f, u';');
        ins->SetParam(QStringLiteral("pTB_FluxoCaixaID"), id);
        ins->SetParam(QStringLiteral("pID_Sequencia"), f.value(1));
        ins->SetParam(QStringLiteral("pID_Identificador"), f.value(2));
        ins->SetParam(QStringLiteral("pDescricao"), f.value(3));
        ins->SetParam(QStringLiteral("pAno"), f.value(4));
        if (withCode) {
            ins->SetParam(QStringLiteral("pCodigo"), f.value(0));
            try {
                ins->ExecSQL(QStringLiteral("gravar a linha do fluxo de caixa"));
            } catch (const EKVError &) {
                // The message becomes the bare line, which tells the caller which one was refused;
                // the database's own message is dropped. Leaving here skips the Commit, so the
                // lines before it are not kept either.
                throw EKVError(line);
            }
        } else {
            ins->ExecSQL(QStringLiteral("gravar a linha ") + line);
        }
        ++id;
    }
    // Reached only when every line has been inserted.
    transaction.Commit();
}

QString TTB_FluxoCaixaDAL::GetCodigoFromIdentificador(const QString &Identificador)
{
    return KVLayoutCodeList::CodigoDoIdentificador(QStringLiteral("TB_FluxoCaixa"),
                                                   Identificador,
                                                   QStringLiteral("ler o código do identificador do fluxo de caixa"));
}
