/*
 * Holds the current operator's five answers in memory between reading the row and storing it.
 * Abrir, Cancelar and RestaurarPadrao all refill them through ler, which also sets m_id, where 0
 * means that no row was found. SetValor changes memory alone, and Gravar writes the answers to the
 * row once all are filled and the row is being edited.
 */
#include "financial/pesl/mov_pesl_validacao_parametros.h"

#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"
#include "periods/balance/balancete_entity.h"
#include "periods/pesl/mov_pesl_parametrizacao_model.h"
#include "periods/pesl/mov_pesl_validacao_entity.h"

using namespace Qt::StringLiterals;

const std::array<QString, TMovPESLValidacaoParametros::Colunas> &TMovPESLValidacaoParametros::NomesDasColunas()
{
    // The order must match the enum Coluna: ler stores each column at its position here, and Valor
    // reads it by the enum value.
    static const std::array<QString, Colunas> nomes{
        u"Modalidade"_s, u"Cobertura"_s, u"RessarcimentoSUS"_s, u"OutrasFormasPagamento"_s, u"OutrasRecCop"_s};
    return nomes;
}

void TMovPESLValidacaoParametros::ler()
{
    TKVQueryPtr linha = TMovPESLValidacaoDAL::LinhaAtual();
    // Cleared before the test, so a missing row does not leave the previous key or answers behind.
    m_id = 0;
    m_valores = {};
    if (linha->Eof())
        return;
    m_id = linha->FieldByName(u"MovPESLValidacaoID"_s).toLongLong();
    for (int c = 0; c < Colunas; ++c)
        m_valores[size_t(c)] = linha->FieldByName(NomesDasColunas()[size_t(c)]).toString().trimmed();
}

void TMovPESLValidacaoParametros::Abrir()
{
    ler();
    if (m_id == 0) {
        TMovPESLValidacaoDAL().SalvarOperadora(QuadroValor::OperadoraAtual());
        // The second read picks up the key of the row just appended, which Gravar needs for its
        // update.
        ler();
    }
    m_editando = true;
}

void TMovPESLValidacaoParametros::Cancelar()
{
    ler();
    m_editando = false;
}

bool TMovPESLValidacaoParametros::Completo() const
{
    for (const QString &v : m_valores)
        if (v.isEmpty())
            return false;
    return true;
}

QString TMovPESLValidacaoParametros::Gravar()
{
    // Tested before the editing flag, so missing answers are reported even when nothing would be
    // stored.
    if (!Completo())
        return u"Todos os campos devem ser preenchidos"_s;
    if (!m_editando)
        return QString();
    TKVTransaction tx;
    if (m_id == 0) {
        TMovPESLValidacaoDAL().SalvarOperadora(QuadroValor::OperadoraAtual());
        // ler is needed for the new row's key but overwrites the answers in memory, so they are
        // set aside and put back.
        const auto valores = m_valores;
        ler();
        m_valores = valores;
    }
    TKVQueryPtr q = KVData::CreateQuery(
        u"update MovPESLValidacao set Modalidade = :pModalidade, Cobertura = :pCobertura, RessarcimentoSUS = :pSUS, "
        "OutrasFormasPagamento = :pOutrasFormas, OutrasRecCop = :pOutrasRecCop, OperadoraID = :pOperadoraID "
        "where MovPESLValidacaoID = :pID"_s);
    q->SetParam(u"pModalidade"_s, Valor(Modalidade));
    q->SetParam(u"pCobertura"_s, Valor(Cobertura));
    q->SetParam(u"pSUS"_s, Valor(RessarcimentoSUS));
    q->SetParam(u"pOutrasFormas"_s, Valor(OutrasFormasPagamento));
    q->SetParam(u"pOutrasRecCop"_s, Valor(OutrasRecCop));
    q->SetParam(u"pOperadoraID"_s, QuadroValor::OperadoraAtual());
    q->SetParam(u"pID"_s, m_id);
    q->ExecSQL(u"gravar a parametrização da movimentação PESL"_s);
    tx.Commit();
    return QString();
}

void TMovPESLValidacaoParametros::RestaurarPadrao()
{
    // The defaults are stored at once and replace unsaved changes; a later Cancelar reads them
    // back, not the earlier answers.
    TMovPESLValidacaoDAL().SetDefault(QuadroValor::OperadoraAtual());
    ler();
    m_editando = true;
}

QStringList TMovPESLValidacaoParametros::ContasDaCobertura(const QString &cobertura)
{
    TMovPESLParametrizacaoModel model;
    model.Cobertura = cobertura;
    model.Modalidade = u"PRE"_s;
    model.Plano = 0;
    QStringList contas;
    TBalanceteBLL().GetListaContasMHeOD(contas, model, u"E"_s, QuadroValor::TrimestreAtual());
    return contas;
}
