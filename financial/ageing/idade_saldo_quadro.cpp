/*
 * Keeps the ageing rows of one operator and quarter in memory, tells the window how each cell
 * behaves, and writes typed values back. The layout built in the constructor decides which tables
 * are read, which rows are left out and which cells take input. The rows are empty until Carregar
 * runs, and GravarCelula relies on them to accept a row. After a save both sides are read again,
 * so memory follows the database and not the typed text.
 */
#include "financial/ageing/idade_saldo_quadro.h"

#include "entities/quadros/quadro_valor.h"
#include "financial/ageing/idade_saldo_recalculo.h"
#include "financial/quadro_celula.h"
#include "financial/quadro_linhas.h"
#include "financial/valor_digitado.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"
#include "framework/system/kv_exception.h"

#include <algorithm>

using namespace Qt::StringLiterals;

std::optional<TKVCurrency> TIdadeSaldoLinha::Valor(const QString &coluna) const
{
    // The keys were stored in lower case by carregarLado, so the name is lowered here to match.
    return valores.value(coluna.toLower());
}

TIdadeSaldoQuadro::TIdadeSaldoQuadro(TIdadeSaldoVersao versao, const QString &operadora, const QString &trimestre)
    : m_layout(IdadeSaldoLayout::DaVersao(versao, trimestre)), m_operadora(operadora), m_trimestre(trimestre)
{
}

std::vector<TIdadeSaldoLinha> TIdadeSaldoQuadro::carregarLado(TIdadeSaldoLado lado) const
{
    const QStringList colunas = IdadeSaldoTabelas::ColunasValor(m_layout.geracao, lado);
    const TIdadeSaldoGrade &grade = m_layout.Grade(lado);
    TKVQueryPtr q = KVData::CreateQuery();
    // Column and table names cannot be bound as parameters, so they come from the program's own
    // lists, while operator, quarter and hidden rows are bound.
    q->SQL << u"select dias, dias_descricao, "_s + colunas.join(u", "_s) + u" from "_s + grade.tabela
           << u" where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s;
    // Each hidden row gets a numbered parameter, the first being poculto0; the binding loop below
    // must count the same way.
    for (int i = 0; i < grade.diasOcultos.size(); ++i)
        q->SQL << u" and dias <> :poculto%1"_s.arg(i);
    q->SQL << u" order by dias"_s;
    TZQLib::AtribuiOperadoraTrimestre(*q, m_operadora, m_trimestre);
    for (int i = 0; i < grade.diasOcultos.size(); ++i)
        q->SetParam(u"poculto%1"_s.arg(i), grade.diasOcultos.at(i));
    std::vector<TIdadeSaldoLinha> linhas;
    for (q->Open(u"ler a idade de saldos"_s); !q->Eof(); q->Next()) {
        TIdadeSaldoLinha l;
        l.dias = q->FieldByName(u"dias"_s).toInt();
        l.descricao = q->FieldByName(u"dias_descricao"_s).toString();
        for (const QString &c : colunas)
            l.valores.insert(c.toLower(), QuadroLinhas::Valor(q->FieldByName(c)));
        linhas.push_back(std::move(l));
    }
    return linhas;
}

void TIdadeSaldoQuadro::Carregar()
{
    // Both sides are read into locals first, so a failure in the second read leaves the old rows
    // of both in place.
    std::vector<TIdadeSaldoLinha> pagar = carregarLado(TIdadeSaldoLado::Pagar);
    std::vector<TIdadeSaldoLinha> receber = carregarLado(TIdadeSaldoLado::Receber);
    m_pagar = std::move(pagar);
    m_receber = std::move(receber);
}

const std::vector<TIdadeSaldoLinha> &TIdadeSaldoQuadro::Linhas(TIdadeSaldoLado lado) const
{
    return lado == TIdadeSaldoLado::Pagar ? m_pagar : m_receber;
}

bool TIdadeSaldoQuadro::PodeEditar(TIdadeSaldoLado lado, int linha, const QString &coluna) const
{
    // Here linha is a position among the loaded rows, whereas GravarCelula identifies the row by
    // its dias key.
    const TIdadeSaldoLinha *l = QuadroLinhas::NaPosicao(Linhas(lado), linha);
    if (!l)
        return false;
    const TIdadeSaldoGrade &grade = m_layout.Grade(lado);
    return grade.Entrada(coluna) && !grade.LinhaCalculada(l->descricao);
}

TQuadroAparencia TIdadeSaldoQuadro::Aparencia(TIdadeSaldoLado lado, int linha, const QString &coluna) const
{
    TQuadroAparencia a;
    const TIdadeSaldoLinha *l = QuadroLinhas::NaPosicao(Linhas(lado), linha);
    if (!l)
        return a;
    const TIdadeSaldoGrade &grade = m_layout.Grade(lado);
    const TIdadeSaldoLinha &row = *l;
    a.total = grade.LinhaCalculada(row.descricao) || grade.Total(coluna);
    a.entrada = !a.total && grade.Entrada(coluna);
    const std::optional<TKVCurrency> v = row.Valor(coluna);
    a.negativo = v && *v < TKVCurrency();
    return a;
}

void TIdadeSaldoQuadro::GravarCelula(TIdadeSaldoLado lado, int dias, const QString &coluna, const QString &digitado)
{
    const TIdadeSaldoGrade &grade = m_layout.Grade(lado);
    if (!grade.Entrada(coluna))
        throw EKVError(u"A coluna \"%1\" não recebe entrada de dados neste quadro."_s.arg(coluna));
    const QString campo = QuadroValor::ColunaPermitida(coluna, grade.entrada, grade.tabela);
    const std::vector<TIdadeSaldoLinha> &l = Linhas(lado);
    // Searching the loaded rows also refuses a row that the quarter hides, even if the table has
    // it.
    const auto row = std::find_if(l.begin(), l.end(), [dias](const TIdadeSaldoLinha &r) { return r.dias == dias; });
    if (row == l.end())
        throw EKVError(u"A linha %1 não faz parte do quadro Idade de Saldos deste trimestre."_s.arg(dias));
    if (grade.LinhaCalculada(row->descricao))
        throw EKVError(u"A linha \"%1\" é calculada e não recebe entrada de dados."_s.arg(row->descricao.trimmed()));
    // Reading the text before the transaction opens means that input rejected with an exception
    // never reaches the database.
    const TKVCurrency valor = ValorDigitado::Ler(digitado);

    TKVTransaction transaction;
    QuadroCelula::GravarExistente({grade.tabela, m_operadora, m_trimestre, u"dias"_s, dias},
                                  campo,
                                  valor,
                                  u"gravar o valor da idade de saldos"_s,
                                  u"A linha %1 do quadro Idade de Saldos não existe mais neste trimestre."_s.arg(dias));
    // Runs before the commit, so the typed cell and the values derived from it are committed
    // together.
    IdadeSaldoRecalculo::Recalcular(m_layout.versao, lado, m_operadora, m_trimestre);
    transaction.Commit();
    // Replaces the loaded rows, so row must not be used after this.
    Carregar();
}
