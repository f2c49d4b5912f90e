/*
 * Rebuilds a period from its chart and, if asked, puts the saved amounts back on top. The rows
 * with amounts are copied to memory first because CriarBalancetePadrao deletes every row of the
 * period; they are then written back and the balances recalculated. An outer transaction spans all
 * the steps, although the methods called open their own.
 */
#include "monthly/balance/restaura_conta_excluida_mensal_service.h"

#include "entities/quadros/quadro_valor.h"
#include "monthly/balance/balancete_mensal_service.h"

#include <QList>

using namespace Qt::StringLiterals;

namespace {

// One non-zero amount is enough to keep a row, so an account whose debit and credit moved but
// which closed at zero is saved too.
QList<TBalanceteMensalEntity> contasComValores(const QString &id)
{
    TKVQueryPtr q = TBalanceteMensalDAO::Consulta(
        u"SELECT conta, descricao, saldo_inicial, debito, credito, saldo_final FROM balancete_mensal"
        " WHERE competencia_mensal_id = :pcompetencia_mensal_id"
        " AND (saldo_inicial <> 0 OR debito <> 0 OR credito <> 0 OR saldo_final <> 0)"_s,
        id);
    q->Open(u"guardar as contas com valores"_s);
    QList<TBalanceteMensalEntity> out;
    for (; !q->Eof(); q->Next())
        out.append({id,
                    q->FieldByName(u"conta"_s).toString(),
                    q->FieldByName(u"descricao"_s).toString(),
                    QuadroValor::FromField(q->FieldByName(u"saldo_inicial"_s)),
                    QuadroValor::FromField(q->FieldByName(u"credito"_s)),
                    QuadroValor::FromField(q->FieldByName(u"debito"_s)),
                    QuadroValor::FromField(q->FieldByName(u"saldo_final"_s))});
    return out;
}

} // namespace

// Only fills in the progress data; callers notify once the other counters are set. The text counts
// from one, so position 0 reads "Progresso 1 de 4".
void TRestauraContaExcluidaMensalService::passo(int posicao, const QString &texto)
{
    SubjectInfo().GlobalPosition = posicao;
    SubjectInfo().GlobalText = u"Progresso %1 de 4"_s.arg(posicao + 1);
    SubjectInfo().Text = texto;
}

void TRestauraContaExcluidaMensalService::Executar(const QString &CompetenciaMensalID, bool ManterSaldo)
{
    TBalanceteMensalService balancete(CompetenciaMensalID);
    TBalanceteMensalDAO dao;
    TSubjectInfo &info = SubjectInfo();
    info.GlobalMax = 4;
    TKVTransaction tx;

    passo(0, u"Copiando Valores"_s);
    QList<TBalanceteMensalEntity> guardadas;
    if (ManterSaldo) {
        info.Max = 100;
        info.Position = 50;
        NotifyObservers();
        guardadas = contasComValores(CompetenciaMensalID);
        info.Position = 100;
        NotifyObservers();
    }

    passo(1, u"Criando Balancete Padrão"_s);
    NotifyObservers();
    balancete.CriarBalancetePadrao();

    passo(2, u"Restaurando Valores"_s);
    // Without kept amounts the new rows are all zero, so there is nothing to write back or
    // recalculate and the work ends here.
    if (!ManterSaldo) {
        NotifyObservers();
        tx.Commit();
        return;
    }
    info.Max = static_cast<int>(guardadas.size());
    info.Position = 0;
    NotifyObservers();
    TKVQueryPtr incluir = TBalanceteMensalDAO::Consulta(
        u"INSERT INTO balancete_mensal(competencia_mensal_id, conta, descricao, saldo_inicial, debito, credito,"
        " saldo_final) VALUES(:pcompetencia_mensal_id, :pconta, :pdescricao, 0, 0, 0, 0)"_s,
        CompetenciaMensalID);
    for (int i = 0; i < guardadas.size(); ++i) {
        const TBalanceteMensalEntity &g = guardadas[i];
        // A saved account missing from the chart, such as an act account, has no row after the
        // rebuild. It is inserted with zeros and its saved description, so the update below has a
        // row to fill.
        if (!dao.ExisteConta(CompetenciaMensalID, g.Conta)) {
            incluir->SetParam(u"pconta"_s, g.Conta);
            incluir->SetParam(u"pdescricao"_s, g.Descricao);
            incluir->ExecSQL(u"incluir a conta %1"_s.arg(g.Conta));
        }
        dao.Update(g);
        info.Position = i + 1;
        if ((i + 1) % Notificar == 0)
            NotifyObservers();
    }
    info.Max = 100;
    info.Position = 0;
    NotifyObservers();

    passo(3, u"Recalculando Saldo"_s);
    NotifyObservers();
    balancete.RecalcularSaldo(CompetenciaMensalID);
    // The commit precedes the last notification, so observers see position 4 only when the result
    // is stored.
    tx.Commit();
    info.GlobalPosition = 4;
    NotifyObservers();
}
