/*
 * Shows and edits the three monthly amounts of each cash flow row of one operator and quarter.
 * Loading marks the computed rows by their sequence code, and that mark closes them to input and
 * sets their look. A save looks the row up in the loaded copy, writes its months, has the totals
 * recomputed and loads again, so the rows must be loaded first.
 */
#include "financial/cash_flow/fluxo_caixa_mensal_quadro.h"

#include "entities/quadros/fluxo_caixa_entity.h"
#include "financial/quadro_celula.h"
#include "financial/quadro_linhas.h"
#include "financial/valor_digitado.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"
#include "framework/system/kv_exception.h"

#include <array>

using namespace Qt::StringLiterals;

TFluxoCaixaMensalQuadro::TFluxoCaixaMensalQuadro(const QString &operadora, const QString &trimestre)
    : m_operadora(operadora), m_trimestre(trimestre)
{
}

const QStringList &TFluxoCaixaMensalQuadro::ColunasMeses()
{
    static const QStringList colunas{u"Valor_Mes1"_s, u"Valor_Mes2"_s, u"Valor_Mes3"_s};
    return colunas;
}

QStringList TFluxoCaixaMensalQuadro::NomesMeses(const QString &trimestre)
{
    // Takes the two characters after the year: 200903 gives 03 and so July to September. Another
    // number gives an empty list, so check the size before indexing.
    const QString numero = trimestre.mid(4, 2);
    if (numero == u"01"_s)
        return {u"Janeiro"_s, u"Fevereiro"_s, u"Março"_s};
    if (numero == u"02"_s)
        return {u"Abril"_s, u"Maio"_s, u"Junho"_s};
    if (numero == u"03"_s)
        return {u"Julho"_s, u"Agosto"_s, u"Setembro"_s};
    if (numero == u"04"_s)
        return {u"Outubro"_s, u"Novembro"_s, u"Dezembro"_s};
    return {};
}

bool TFluxoCaixaMensalQuadro::LinhaTotal(const QString &sequencia)
{
    // Whole codes are compared after trimming, so "C" with trailing blanks is a total but "C01" is
    // not.
    static const QStringList totais{u"A00"_s, u"B00"_s, u"C00"_s, u"C"_s, u"T00"_s};
    return totais.contains(sequencia.trimmed());
}

void TFluxoCaixaMensalQuadro::Carregar()
{
    TKVQueryPtr q = KVData::CreateQuery();
    q->SQL << u"select id_sequencia, descricao, valor, id_operadora, id_trimestre, id_identificador,"_s
           << u" Valor_Mes1, Valor_Mes2, Valor_Mes3"_s
           << u" from Fluxo_Caixa where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s
           << u" order by id_sequencia"_s;
    TZQLib::AtribuiOperadoraTrimestre(*q, m_operadora, m_trimestre);
    std::vector<TFluxoCaixaMensalLinha> linhas;
    for (q->Open(u"ler o fluxo de caixa detalhado"_s); !q->Eof(); q->Next()) {
        TFluxoCaixaMensalLinha l;
        l.identificador = q->FieldByName(u"id_identificador"_s).toString();
        l.sequencia = q->FieldByName(u"id_sequencia"_s).toString();
        l.descricao = q->FieldByName(u"descricao"_s).toString();
        // The same index serves the column names and the array, so their order must agree.
        for (int m = 0; m < 3; ++m)
            l.meses[size_t(m)] = QuadroLinhas::Valor(q->FieldByName(ColunasMeses()[m]));
        l.total = LinhaTotal(l.sequencia);
        linhas.push_back(std::move(l));
    }
    m_linhas = std::move(linhas);
}

int TFluxoCaixaMensalQuadro::mes(const QString &coluna) const
{
    // Serves both as lookup and as test for a month column: valor_mes2 gives 1 in any case of
    // letters, and other names give -1.
    for (int m = 0; m < 3; ++m)
        if (coluna.compare(ColunasMeses()[m], Qt::CaseInsensitive) == 0)
            return m;
    return -1;
}

bool TFluxoCaixaMensalQuadro::PodeEditar(int linha, const QString &coluna) const
{
    const TFluxoCaixaMensalLinha *l = QuadroLinhas::NaPosicao(m_linhas, linha);
    return l && mes(coluna) >= 0 && !l->total;
}

TQuadroAparencia TFluxoCaixaMensalQuadro::Aparencia(int linha, const QString &coluna) const
{
    TQuadroAparencia a;
    const TFluxoCaixaMensalLinha *l = QuadroLinhas::NaPosicao(m_linhas, linha);
    if (!l)
        return a;
    const int m = mes(coluna);
    a.total = l->total;
    // Depends on the column alone, so a month cell of a computed row has both entrada and total
    // set; PodeEditar is what refuses input there.
    a.entrada = m >= 0;
    // An empty month is tested before it is dereferenced and does not count as negative.
    a.negativo = m >= 0 && l->meses[size_t(m)] && *l->meses[size_t(m)] < TKVCurrency();
    return a;
}

void TFluxoCaixaMensalQuadro::GravarValor(const QString &identificador, const QString &coluna, const QString &digitado)
{
    // The row may be an element of m_linhas, which Carregar replaces, so it must not be used after
    // the reload at the end.
    const TFluxoCaixaMensalLinha &linha = QuadroLinhas::DoIdentificador(
        m_linhas, identificador, u"A linha \"%1\" não faz parte do Fluxo de Caixa Detalhado deste trimestre."_s);
    if (linha.total)
        throw EKVError(u"A linha \"%1\" é calculada e não recebe entrada de dados."_s.arg(linha.descricao));
    const int editado = mes(coluna);
    if (editado < 0)
        throw EKVError(u"A coluna \"%1\" não recebe entrada de dados."_s.arg(coluna));

    // Works on a copy, so the loaded row keeps its amounts if reading the text or writing fails.
    std::array<std::optional<TKVCurrency>, 3> valores = linha.meses;
    valores[size_t(editado)] = ValorDigitado::Ler(digitado);
    TFluxo_CaixaBLL bll;
    TKVTransaction transaction;
    for (int m = 0; m < 3; ++m) {
        // Months without a value are skipped and stay null instead of becoming 0. The others are
        // written again even when only one was edited, each through the same sign step.
        if (!valores[size_t(m)])
            continue;
        const TKVCurrency valor = bll.TrocarSinalPelaDescricao(linha.descricao, *valores[size_t(m)]);
        QuadroCelula::GravarExistente(
            {u"fluxo_caixa"_s, m_operadora, m_trimestre, u"id_identificador"_s, identificador},
            ColunasMeses()[m],
            valor,
            u"gravar o valor mensal do fluxo de caixa"_s,
            u"A linha \"%1\" do Fluxo de Caixa Detalhado não existe mais neste trimestre."_s.arg(linha.descricao));
    }
    // Runs after the months are written and before the commit, so the totals come from the new
    // amounts and are stored together with them.
    TFluxo_CaixaDAL().RecalcularTotaisMensais(m_operadora, m_trimestre);
    transaction.Commit();
    Carregar();
}
