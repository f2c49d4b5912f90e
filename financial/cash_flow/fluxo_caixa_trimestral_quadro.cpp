/*
 * Keeps the lines of one operator and quarter in memory and answers the window's questions about
 * them from that copy, so Carregar has to run before cells are edited, painted or saved. A save
 * goes from the typed text to a signed amount, to the stored row and to the recomputed totals.
 * Both ways of writing end by loading again, because the totals change in the database and not in
 * m_linhas.
 */
#include "financial/cash_flow/fluxo_caixa_trimestral_quadro.h"

#include "entities/quadros/fluxo_caixa_entity.h"
#include "financial/quadro_celula.h"
#include "financial/quadro_linhas.h"
#include "financial/valor_digitado.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"
#include "framework/system/kv_exception.h"

#include <QStringList>

using namespace Qt::StringLiterals;

TFluxoCaixaTrimestralQuadro::TFluxoCaixaTrimestralQuadro(const QString &operadora, const QString &trimestre)
    : m_operadora(operadora), m_trimestre(trimestre)
{
}

QString TFluxoCaixaTrimestralQuadro::AnoLayout(const QString &trimestre)
{
    // The comparison is of text and matches time order only because a quarter is four year digits
    // plus two quarter digits: "201504" gives "2008", "201601" gives "2016".
    return trimestre <= u"201504"_s ? u"2008"_s : u"2016"_s;
}

bool TFluxoCaixaTrimestralQuadro::LinhaTotal(const QString &sequencia)
{
    static const QStringList totais{u"A00"_s, u"B00"_s, u"C00"_s, u"T00"_s};
    return totais.contains(sequencia.trimmed());
}

void TFluxoCaixaTrimestralQuadro::Carregar()
{
    TKVQueryPtr q = KVData::CreateQuery();
    q->SQL << u"select T1.id_sequencia, T1.codigo, T1.valor, T1.id_identificador, T2.Descricao"_s
           << u" from Fluxo_Caixa T1 inner join TB_FluxoCaixa T2 on T1.ID_Sequencia = T2.ID_Sequencia"_s
           << u" where T1.id_operadora = :pid_operadora and T1.id_trimestre = :pid_trimestre and T2.Ano = :pAno"_s
           << u" order by T1.id_sequencia"_s;
    TZQLib::AtribuiOperadoraTrimestre(*q, m_operadora, m_trimestre);
    q->SetParam(u"pAno"_s, AnoLayout(m_trimestre));
    // Filled aside and moved in at the end, so a query that raises leaves the previous lines in
    // place.
    std::vector<TFluxoCaixaTrimestralLinha> linhas;
    for (q->Open(u"ler o fluxo de caixa trimestral"_s); !q->Eof(); q->Next()) {
        TFluxoCaixaTrimestralLinha l;
        l.identificador = q->FieldByName(u"id_identificador"_s).toString();
        l.sequencia = q->FieldByName(u"id_sequencia"_s).toString();
        l.codigo = q->FieldByName(u"codigo"_s).toString();
        l.descricao = q->FieldByName(u"Descricao"_s).toString();
        l.valor = QuadroLinhas::Valor(q->FieldByName(u"valor"_s));
        l.total = LinhaTotal(l.sequencia);
        linhas.push_back(std::move(l));
    }
    m_linhas = std::move(linhas);
}

bool TFluxoCaixaTrimestralQuadro::PodeEditar(int linha, const QString &coluna) const
{
    return QuadroLinhas::ValorEditavel(m_linhas, linha, coluna);
}

TQuadroAparencia TFluxoCaixaTrimestralQuadro::Aparencia(int linha, const QString &coluna) const
{
    TQuadroAparencia a;
    const TFluxoCaixaTrimestralLinha *l = QuadroLinhas::NaPosicao(m_linhas, linha);
    if (!l)
        return a;
    const bool valor = coluna.compare(u"valor"_s, Qt::CaseInsensitive) == 0;
    a.total = l->total;
    a.entrada = valor;
    // An amount may be absent, so it is tested before it is read; an empty cell is never negative.
    // On a total line's valor cell total and entrada are both set.
    a.negativo = valor && l->valor && *l->valor < TKVCurrency();
    return a;
}

void TFluxoCaixaTrimestralQuadro::GravarValor(const QString &identificador, const QString &digitado)
{
    // This is a reference into m_linhas, which Carregar replaces at the end; do not use linha
    // after that call.
    const TFluxoCaixaTrimestralLinha &linha = QuadroLinhas::DoIdentificador(
        m_linhas, identificador, u"A linha \"%1\" não faz parte do Fluxo de Caixa Trimestral deste trimestre."_s);
    if (linha.total)
        throw EKVError(u"A linha \"%1\" é calculada e não recebe entrada de dados."_s.arg(linha.descricao));
    // The text is read and signed before the transaction opens, so a text that is no amount fails
    // without touching the database.
    const TKVCurrency valor = TFluxo_CaixaBLL::TrocarSinalPelaDescricao(linha.descricao, ValorDigitado::Ler(digitado));

    TKVTransaction transaction;
    QuadroCelula::GravarExistente(
        {u"fluxo_caixa"_s, m_operadora, m_trimestre, u"id_identificador"_s, identificador},
        u"valor"_s,
        valor,
        u"gravar o valor do fluxo de caixa trimestral"_s,
        u"A linha \"%1\" do Fluxo de Caixa Trimestral não existe mais neste trimestre."_s.arg(linha.descricao));
    // Runs after the new amount is stored and before Commit, so amount and totals are kept or lost
    // together.
    TFluxo_CaixaDAL().RecalcularTotais(m_operadora, m_trimestre);
    transaction.Commit();
    Carregar();
}

bool TFluxoCaixaTrimestralQuadro::DetalhadoPreenchido() const { return TFluxo_CaixaDAL().GetSomaTotalDosMensal(); }

void TFluxoCaixaTrimestralQuadro::TotalizarPeloDetalhado()
{
    // This changes stored rows only; without the reload below the window would go on showing the
    // old amounts.
    TFluxo_CaixaBLL().TotalizarPelosMensais();
    Carregar();
}
