/*
 * Builds act accounts in the current quarter's balancete by putting each chosen digit in the
 * seventh position of the chart's 8- and 9-digit accounts. The object is first filled with group
 * prefixes and digits; Executar then restores the deleted accounts, runs CriarContaAtoCooperativa
 * under a progress window and recalculates the balances. The same group condition and parameters
 * serve both the optional deletion and the reading of the chart. Errors in the creation travel as
 * exceptions to Executar, which shows them and returns false.
 */
#include "periods/accounts/cria_conta_ato_cooperativo.h"

#include "entities/accounting/plano_conta_periodo_entity.h"
#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"
#include "framework/system/kv_exception.h"
#include "periods/accounts/conta_balancete_regras.h"
#include "periods/balance/balancete_entity.h"
#include "periods/balance/foltra_ui.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"

#include <QScopeGuard>
#include <QSet>

using namespace Qt::StringLiterals;

void TCriaContaAtoCooperativo::AddGrupo(const QString &grupo)
{
    if (grupo.size() != 1 && grupo.size() != 3)
        throw EKVError(u"Grupo de contas inválido: "_s + grupo);
    m_grupos << grupo;
}

void TCriaContaAtoCooperativo::AddDigitos(std::unique_ptr<TDigitos> Digito) { m_digitos.push_back(std::move(Digito)); }

// "(left(c, 3) = :pgrupo0 or left(c, 1) = :pgrupo1 ...)": the prefixes are values.
QString TCriaContaAtoCooperativo::condicaoGrupos(const QString &coluna) const
{
    // Groups 311 and 4 give "(left(id_conta, 3) = :pgrupo0 or left(id_conta, 1) = :pgrupo1)". An
    // empty list would leave bare parentheses, which is not valid SQL, so CriarContaAtoCooperativa
    // returns before it gets here.
    QStringList partes;
    for (int i = 0; i < m_grupos.size(); ++i)
        partes << u"left(%1, %2) = :pgrupo%3"_s.arg(coluna).arg(m_grupos.at(i).size()).arg(i);
    return u"("_s + partes.join(u" or "_s) + u")"_s;
}

void TCriaContaAtoCooperativo::bindGrupos(TKVQuery &q) const
{
    // Parameter i must hold prefix i, the numbering condicaoGrupos wrote, so m_grupos may not
    // change between building the text and binding it.
    for (int i = 0; i < m_grupos.size(); ++i)
        q.SetParam(u"pgrupo"_s + QString::number(i), m_grupos.at(i));
}

void TCriaContaAtoCooperativo::ExcluirContasDosGrupos()
{
    TKVQueryPtr q = TBalanceteDAL::Consulta(
        u"delete from balancete where id_operadora = :pid_operadora and "
        u"id_trimestre = :pid_trimestre and char_length(id_conta) in (8, 9) and "_s +
            condicaoGrupos(u"id_conta"_s),
        QuadroValor::OperadoraAtual(),
        QuadroValor::TrimestreAtual());
    bindGrupos(*q);
    q->ExecSQL(u"excluir as contas dos grupos"_s);
}

bool TCriaContaAtoCooperativo::CriarContaAtoCooperativa()
{
    if (m_grupos.isEmpty())
        return true;
    TKVTransaction tx;
    // The deletion has to come before the insertions: run later, it would also remove the 8- and
    // 9-digit accounts this run adds, since they keep the group prefix.
    if (m_excluiConta7Digito0)
        ExcluirContasDosGrupos();

    ContaBalanceteRegras::TContasExistentes existentes;
    const QString plano = TPlanoContaPeriodoDAL().GetPlanoContaIDFromPeriodo(QuadroValor::TrimestreAtual());
    QStringList origens, descricoes;
    {
        TKVQueryPtr q = KVData::CreateQuery(u"select id_conta, descricao from PlanoContaEstrutura where PlanoContaID = "
                                            u":pPlanoContaID and char_length(id_conta) = 8 and "_s +
                                            condicaoGrupos(u"id_conta"_s) + u" order by id_conta"_s);
        q->SetParam(u"pPlanoContaID"_s, plano);
        bindGrupos(*q);
        q->Open(u"ler as contas de 8 dígitos do plano de contas"_s);
        for (; !q->Eof(); q->Next()) {
            origens << q->FieldValue(0).toString();
            descricoes << q->FieldValue(1).toString();
        }
    }
    auto inserir = [&existentes](const QString &conta, const QString &descricao) {
        existentes.Inserir(conta, descricao);
    };
    TSubjectInfo &info = SubjectInfo();
    info.Max = int(origens.size());
    for (int i = 0; i < origens.size(); ++i) {
        const QString &s = origens.at(i);
        info.Position = i + 1;
        info.VarText = QString::number(i + 1);
        QStringList filhas, descricoesFilhas;
        ContaBalanceteRegras::ContasDoPlano(s, 9, filhas, descricoesFilhas);
        for (const auto &digito : m_digitos) {
            const QString sufixo = u" - "_s + digito->m_descricao;
            // Position 7 is index 6: 41110101 with digit 2 becomes 411101 + 2 + 1 = 41110121. A
            // 9-digit account keeps its last two digits instead, so 411101013 becomes 411101213.
            inserir(s.left(6) + digito->m_digito + s.mid(7, 1), descricoes.at(i) + sufixo);
            for (int f = 0; f < filhas.size(); ++f)
                inserir(filhas.at(f).left(6) + digito->m_digito + filhas.at(f).mid(7, 2),
                        descricoesFilhas.at(f) + sufixo);
        }
        // With 450 source accounts the window is told at 200 and 400; the call after the loop
        // reports the final position, 450.
        if ((i + 1) % NotificarCada == 0)
            NotifyObservers();
    }
    NotifyObservers();
    tx.Commit();
    return true;
}

QString TCriaContaAtoCooperativo::VerificarEscolha(const QStringList &grupos,
                                                   const QList<std::pair<QString, QString>> &digitos)
{
    QStringList erros;
    if (grupos.isEmpty())
        erros << u"Marque um ou mais grupos a serem incluídos"_s;
    if (digitos.isEmpty())
        erros << u"Marque um ou mais digítos a serem incluídos"_s;
    for (const auto &[digito, descricao] : digitos)
        if (descricao.trimmed().isEmpty())
            erros << u"Informe a descrição para o digíto "_s + digito;
    return erros.join(u"\r\n"_s);
}

bool TCriaContaAtoCooperativo::Executar(const QString &textoProgresso)
{
    if (!TFOLTRAUI::RestaurarContasExcluidas(true))
        return false;
    try {
        std::unique_ptr<IObserver> janela = TFOLTRAUI::NovaJanelaProgresso(
            {u"Criar contas dos Atos Cooperativos"_s, textoProgresso, true});
        if (janela)
            AddObserver(janela.get());
        // Declared after janela, so it runs first on leaving the block, by exception too, and the
        // observer is detached before the window it points to is destroyed.
        const auto sair = qScopeGuard([this, &janela] {
            if (janela)
                DeleteObserver(janela.get());
        });
        CriarContaAtoCooperativa();
    } catch (const std::exception &e) {
        KVWindows::MessageBox(u"Ocorreu um erro durante a criação das contas de Atos Cooperativos. "_s + u"\r\n"_s +
                                  QString::fromUtf8(e.what()),
                              u"Erro"_s,
                              KVMsg::IconStop);
        return false;
    }
    // Reached only after the creation has committed, so the balances are worked out with the new
    // accounts in place.
    TFOLTRAUI::RecalcularSaldo(QuadroValor::OperadoraAtual(), QuadroValor::TrimestreAtual());
    KVWindows::MessageBox(u"Criação das contas de Atos Cooperativos foi concluída com sucesso !"_s,
                          u"Concluído"_s,
                          KVMsg::IconInformation);
    return true;
}
