/*
 * Adds act accounts to a monthly trial balance by replacing the seventh digit of chart accounts
 * with each registered digit. Groups and digits must be added before Executar, which wraps the
 * private executar in one transaction. That routine restores the chart's accounts, optionally
 * deletes those of the groups, creates the missing codes and recalculates, reporting progress to
 * observers along the way.
 */
#include "monthly/balance/cria_ato_cooperativo_mensal_service.h"

#include "framework/data/kv_data.h"
#include "framework/system/kv_exception.h"
#include "monthly/balance/balancete_mensal_dao.h"
#include "monthly/balance/balancete_mensal_service.h"

#include <algorithm>

using namespace Qt::StringLiterals;

// Positions count from zero, so left(6) and mid(7) skip exactly the seventh character: 411111091
// with digit 2 becomes 411111291. The length is kept, so the same code serves eight- and
// nine-digit accounts.
QString TCriaAtoCooperativoMensalService::ContaDoAto(const QString &conta, const QString &digito)
{
    return conta.left(6) + digito + conta.mid(7);
}

void TCriaAtoCooperativoMensalService::executar(const QString &id)
{
    TSubjectInfo &info = SubjectInfo();
    info.GlobalMax = 4;
    info.GlobalPosition = 0;
    info.GlobalText = u"Progresso 1 de 4"_s;
    info.Text = u"Restaurando Contas Excluídas"_s;
    NotifyObservers();
    TBalanceteMensalService balancete(id);
    // Restoring rebuilds the rows from the chart, so it has to come before the deletion below,
    // which it would otherwise undo.
    balancete.RestaurarContasExcluidas(id, true);

    TBalanceteMensalDAO dao;
    if (ExcluiConta7Digito0) {
        TKVQueryPtr apagar = TBalanceteMensalDAO::Consulta(
            u"DELETE FROM balancete_mensal WHERE competencia_mensal_id = :pcompetencia_mensal_id"
            " AND CHAR_LENGTH(conta) IN (8, 9) AND conta STARTING WITH :pgrupo"_s,
            id);
        // One statement is reused with a new prefix for each group; prefixes of other lengths are
        // skipped here and in the selection below. Deleted accounts whose seventh digit is not
        // among m_digitos are not created again by this routine.
        for (const QString &g : m_grupos)
            if (g.size() == 1 || g.size() == 3) {
                apagar->SetParam(u"pgrupo"_s, g);
                apagar->ExecSQL(u"excluir as contas do grupo %1"_s.arg(g));
            }
    }

    const QString plano = TBalanceteMensalService::PlanoContaDoPeriodo(id);
    QList<TBalanceteMensalDAO::TContaPlano> sinteticas;
    // Groups may overlap: with both 4 and 411 chosen, an account under 411 is found twice but kept
    // once, so the progress maximum counts distinct accounts.
    for (const QString &g : m_grupos)
        if (g.size() == 1 || g.size() == 3)
            for (const auto &c : TBalanceteMensalDAO::ContasDoPlano(plano, 8, g))
                if (!std::any_of(
                        sinteticas.cbegin(), sinteticas.cend(), [&c](const auto &s) { return s.Conta == c.Conta; }))
                    sinteticas.append(c);
    std::sort(sinteticas.begin(), sinteticas.end(), [](const auto &a, const auto &b) { return a.Conta < b.Conta; });
    info.Max = static_cast<int>(sinteticas.size());
    info.Position = 0;
    NotifyObservers();
    info.GlobalText = u"Progresso 3 de 4"_s;
    info.Text = u"Criando contas Atos Cooperativos"_s;
    info.GlobalPosition = 2;
    NotifyObservers();

    // An account already present keeps its row and amounts, so running the creation again adds
    // only what is missing.
    const auto incluir = [&](const QString &conta, const QString &descricao) {
        if (!dao.ExisteConta(id, conta))
            dao.IncluirContaZerada(id, conta, descricao);
    };
    for (const auto &a : sinteticas) {
        const QList<TBalanceteMensalDAO::TContaPlano> analiticas = TBalanceteMensalDAO::ContasDoPlano(
            plano, 9, a.Conta);
        for (const TDigitos &d : m_digitos) {
            incluir(ContaDoAto(a.Conta, d.Digito), a.Descricao + u" - "_s + d.Descricao);
            for (const auto &n : analiticas)
                incluir(ContaDoAto(n.Conta, d.Digito), n.Descricao + u" - "_s + d.Descricao);
        }
        // Position is raised before the test, so observers hear at the 30th account, the 60th and
        // so on.
        if (++info.Position % Notificar == 0)
            NotifyObservers();
    }

    info.GlobalText = u"Progresso 4 de 4"_s;
    info.Text = u"Recalculando Saldos"_s;
    info.GlobalPosition = 3;
    info.Position = 0;
    NotifyObservers();
    balancete.RecalcularSaldo(id);
    info.GlobalPosition = 4;
    NotifyObservers();
}

bool TCriaAtoCooperativoMensalService::Executar(const QString &CompetenciaMensalID)
{
    // The transaction lives inside the try block, so on an error it is destroyed uncommitted
    // before the handler raises the new message.
    try {
        TKVTransaction tx;
        executar(CompetenciaMensalID);
        tx.Commit();
    } catch (const std::exception &e) {
        throw EKVError(u"Ocorreu um erro durante a criação das contas de Atos Cooperativos. "_s + u"\r\n"_s +
                       QString::fromUtf8(e.what()));
    }
    return true;
}
