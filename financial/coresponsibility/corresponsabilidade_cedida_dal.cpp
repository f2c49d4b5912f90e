/*
 * Two sums come from different sources: one asks the balancete for a list of accounts widened by
 * ContasComVariantes, the other builds an SQL sum over CorrespCedida from a list of months and an
 * identifier mapped by IdentificadorBase. An empty list ends either path before a query is made.
 * The class keeps no state of its own; GetMesesCompetenciaAtual produces a month list in the form
 * GetTotalQuadro takes.
 */
#include "financial/coresponsibility/corresponsabilidade_cedida_dal.h"

#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"
#include "periods/balance/balancete_entity.h"

#include <algorithm>

using namespace Qt::StringLiterals;

QStringList TCorresponsabilidadeCedidaDAL::ContasComVariantes(const QStringList &Contas)
{
    QStringList contas;
    for (const QString &conta : Contas) {
        contas << conta;
        // Just the seventh character changes: 213511011 yields 213511111, 213511211 and 213511711.
        for (const QChar digito : {u'1', u'2', u'7'})
            contas << conta.left(6) + digito + conta.mid(7);
    }
    return contas;
}

TKVCurrency TCorresponsabilidadeCedidaDAL::GetTotalBalancete(const QStringList &Contas)
{
    if (Contas.isEmpty())
        return {};
    return TBalanceteDAL().GetSFConta(ContasComVariantes(Contas), QString());
}

QString TCorresponsabilidadeCedidaDAL::IdentificadorBase(const QString &Identificador)
{
    const QString tipo = Identificador.toUpper();
    if (tipo == u"EVENTO"_s)
        return u"NOVOS_AVISOS_MES"_s;
    if (tipo == u"GLOSA"_s)
        return u"BAIXA_GLOSA_MES"_s;
    if (tipo == u"RECUPERACAO"_s)
        return u"OUTROS_OCCORIDO_MES"_s;
    // Other identifiers pass through in upper case, so a stored base name can also be given
    // directly.
    return tipo;
}

TKVCurrency TCorresponsabilidadeCedidaDAL::GetTotalQuadro(const QString &Identificador,
                                                          const QStringList &slCompetencia)
{
    if (slCompetencia.isEmpty())
        return {};
    const QString base = IdentificadorBase(Identificador);
    QStringList meses;
    for (qsizetype i = 0; i < slCompetencia.size(); ++i)
        meses << u":pMes%1"_s.arg(i);
    // Number 0 takes the base itself and 1 to 13 the suffixed names, so GLOSA covers
    // BAIXA_GLOSA_MES and BAIXA_GLOSA_MES_1 to BAIXA_GLOSA_MES_13. This bound and that of the
    // binding loop must change together.
    QStringList identificadores;
    for (int i = 0; i <= 13; ++i)
        identificadores << u":pIdentificador%1"_s.arg(i);
    TKVQueryPtr q = KVData::CreateQuery(
        u"SELECT SUM(valor) as Total FROM CorrespCedida WHERE ID_OPERADORA = :pid_operadora"_s
        u" AND AnoMes in ("_s +
        meses.join(u", "_s) + u") AND IDENTIFICADOR in ("_s + identificadores.join(u", "_s) + u")"_s);
    q->SetParam(u"pid_operadora"_s, QuadroValor::OperadoraAtual());
    for (qsizetype i = 0; i < slCompetencia.size(); ++i)
        q->SetParam(u"pMes%1"_s.arg(i), slCompetencia[i]);
    q->SetParam(u"pIdentificador0"_s, base);
    for (int i = 1; i <= 13; ++i)
        q->SetParam(u"pIdentificador%1"_s.arg(i), QString(base + u"_%1"_s.arg(i)));
    q->Open(u"somar a corresponsabilidade cedida de %1"_s.arg(base));
    return q->Eof() ? TKVCurrency() : QuadroValor::FromField(q->FieldValue(0));
}

void TCorresponsabilidadeCedidaDAL::GetMesesCompetenciaAtual(QStringList &slCompetencia)
{
    QStringList meses = QuadroValor::MesesDoTrimestre(QuadroValor::TrimestreAtual());
    std::reverse(meses.begin(), meses.end());
    // What the caller's list already holds stays in front of the new months.
    slCompetencia << meses;
}
