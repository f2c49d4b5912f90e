/*
 * Keeps the lines of one operator and quarter in m_linhas and lets the window edit and store them.
 * Carregar fills that copy, and the edit check, the cell look and the saving work on it, so it has
 * to run first; until then no position or identifier is found. GravarValor takes the typed text
 * through the line lookup, the total check and the sign rule, updates the row and the total, and
 * ends with a fresh Carregar.
 */
#include "financial/profit_loss/lucro_prejuizo_quadro.h"

#include "financial/profit_loss/lucro_prejuizo_entity.h"
#include "financial/quadro_celula.h"
#include "financial/quadro_linhas.h"
#include "financial/valor_digitado.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"
#include "framework/system/kv_exception.h"

using namespace Qt::StringLiterals;

TLucroPrejuizoQuadro::TLucroPrejuizoQuadro(const QString &operadora, const QString &trimestre)
    : m_operadora(operadora), m_trimestre(trimestre)
{
}

void TLucroPrejuizoQuadro::Carregar()
{
    TKVQueryPtr q = KVData::CreateQuery();
    q->SQL << u"select T1.ID_Identificador, T1.Valor, T2.Descricao from lucro_prejuizo T1"_s
           << u" inner join TB_Lucro_Prejuizo T2 on T1.ID_Identificador = T2.ID_Identificador"_s
           << u" where T1.id_operadora = :pid_operadora and T1.id_trimestre = :pid_trimestre and T2.Ano = :pAno"_s
           << u" order by T2.id_sequencia"_s;
    TZQLib::AtribuiOperadoraTrimestre(*q, m_operadora, m_trimestre);
    q->SetParam(u"pAno"_s, LucroPrejuizo::AnoLayout(m_trimestre));
    // Rows are gathered in a local vector and moved into m_linhas after the loop, so a failed read
    // leaves the earlier lines in place.
    std::vector<TLucroPrejuizoLinha> linhas;
    for (q->Open(u"ler os lucros ou prejuízos"_s); !q->Eof(); q->Next()) {
        TLucroPrejuizoLinha l;
        l.identificador = q->FieldByName(u"ID_Identificador"_s).toString();
        l.descricao = q->FieldByName(u"Descricao"_s).toString();
        l.valor = QuadroLinhas::Valor(q->FieldByName(u"Valor"_s));
        // The total flag is derived from the description, not read from a column; PodeEditar,
        // Aparencia and GravarValor all depend on it.
        l.total = LucroPrejuizo::LinhaTotal(l.descricao);
        linhas.push_back(std::move(l));
    }
    m_linhas = std::move(linhas);
}

bool TLucroPrejuizoQuadro::PodeEditar(int linha, const QString &coluna) const
{
    return QuadroLinhas::ValorEditavel(m_linhas, linha, coluna);
}

TQuadroAparencia TLucroPrejuizoQuadro::Aparencia(int linha, const QString &coluna) const
{
    TQuadroAparencia a;
    const TLucroPrejuizoLinha *l = QuadroLinhas::NaPosicao(m_linhas, linha);
    if (!l)
        return a;
    a.total = l->total;
    a.entrada = !l->total && coluna.compare(u"descricao"_s, Qt::CaseInsensitive) != 0;
    // The optional is tested before it is read, so a null amount is not drawn as negative.
    a.negativo = coluna.compare(u"valor"_s, Qt::CaseInsensitive) == 0 && l->valor && *l->valor < TKVCurrency();
    return a;
}

void TLucroPrejuizoQuadro::GravarValor(const QString &identificador, const QString &digitado)
{
    // This reference points into m_linhas and ends when Carregar replaces the vector, so the
    // description must be used before the reload.
    const TLucroPrejuizoLinha &linha = QuadroLinhas::DoIdentificador(
        m_linhas, identificador, u"A linha \"%1\" não faz parte do quadro Lucros ou Prejuízos deste trimestre."_s);
    if (linha.total)
        throw EKVError(u"A linha Total é calculada e não recebe entrada de dados."_s);
    const TKVCurrency valor = LucroPrejuizo::AplicarSinal(linha.descricao, ValorDigitado::Ler(digitado));

    // The row update and the recomputed total belong together: an exception from either one leaves
    // before Commit is reached.
    TKVTransaction transaction;
    QuadroCelula::GravarExistente(
        {u"lucro_prejuizo"_s, m_operadora, m_trimestre, u"id_identificador"_s, identificador},
        u"valor"_s,
        valor,
        u"gravar o valor de lucros ou prejuízos"_s,
        u"A linha \"%1\" de Lucros ou Prejuízos não existe mais neste trimestre."_s.arg(linha.descricao));
    TLucro_PrejuizoDAL().Recalcular(m_operadora, m_trimestre);
    transaction.Commit();
    Carregar();
}
