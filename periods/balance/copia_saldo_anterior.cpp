/*
 * Rewrites the opening balances of the current quarter's detail accounts from the closing balances
 * of a source quarter. Inside one transaction it zeroes those openings, reads the source rows into
 * memory and then updates the accounts one at a time, notifying observers at each. Only
 * saldo_anterior is written, so debits, credits and saldo_final stay as they were.
 */
#include "periods/balance/copia_saldo_anterior.h"

#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"
#include "framework/period/competencia.h"
#include "framework/system/kv_system_strings.h"
#include "periods/balance/balancete_entity.h"

#include <QList>

using namespace Qt::StringLiterals;

namespace {

struct TSaldoFonte {
    QString conta;
    TKVCurrency saldoFinal;
};

// Appended to both the zeroing and the source query, so the two cover the same kinds of account.
const QString kAnaliticas = u" and char_length(id_conta) in (9, 13)"_s;

} // namespace

void TCopiaSaldoAnterior::Execute(const QString &TrimestreCopiar)
{
    const QString operadora = QuadroValor::OperadoraAtual();
    const QString trimestre = QuadroValor::TrimestreAtual();
    // A source made of blanks counts as empty. A chosen one in display form, such as 2023/04,
    // loses its slash to match id_trimestre, 202304.
    const QString fonte = KVString::Trim(TrimestreCopiar).isEmpty() ? TCompetenciaTrimestral::GetAnterior(trimestre)
                                                                    : TZQCompetenciaBase::ExcluirBarra(TrimestreCopiar);
    TKVTransaction tx;
    // Zeroing comes first because the loop below visits only accounts with some amount in the
    // source; the others would keep an old opening balance. In quarter 01 this is also what leaves
    // the result accounts at 0.
    TBalanceteDAL::Consulta(u"update balancete set saldo_anterior = 0"
                            " where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s +
                                kAnaliticas,
                            operadora,
                            trimestre)
        ->ExecSQL(u"zerar os saldos anteriores"_s);

    // Result accounts start the year at zero.
    const bool inicioDoAno = trimestre.right(2) == u"01"_s;
    TKVQueryPtr origem = TBalanceteDAL::Consulta(
        u"select id_conta, saldo_final from balancete where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s +
            kAnaliticas + u" and (saldo_anterior <> 0 or debito <> 0 or credito <> 0 or saldo_final <> 0)"_s +
            (inicioDoAno ? u" and left(id_conta, 1) < '3'"_s : QString()) + u" order by id_conta"_s,
        operadora,
        fonte);
    origem->Open(u"ler os saldos do trimestre de origem"_s);
    QList<TSaldoFonte> saldos;
    for (; !origem->Eof(); origem->Next())
        saldos.append({origem->FieldByName(u"id_conta"_s).toString(),
                       QuadroValor::FromField(origem->FieldByName(u"saldo_final"_s))});
    origem.reset();

    SubjectInfo().Max = static_cast<int>(saldos.size());
    TKVQueryPtr upd = TBalanceteDAL::Consulta(u"update balancete set saldo_anterior = :psaldo_anterior"
                                              " where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"
                                              " and id_conta = :pid_conta"_s,
                                              operadora,
                                              trimestre);
    // An account absent from the current quarter matches no row in the update; none is inserted
    // for it.
    for (int i = 0; i < saldos.size(); ++i) {
        SubjectInfo().Position = i + 1;
        NotifyObservers();
        upd->SetParam(u"psaldo_anterior"_s, saldos[i].saldoFinal.ToDecimalText(2));
        upd->SetParam(u"pid_conta"_s, saldos[i].conta);
        upd->ExecSQL(u"copiar o saldo da conta %1"_s.arg(saldos[i].conta));
    }
    tx.Commit();
}
