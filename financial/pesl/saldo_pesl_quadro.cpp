/*
 * Shows and edits the maturity rows of one contract. Carregar copies them from the database to
 * m_linhas, and Total and Aparencia work on that copy alone. GravarValor writes a single cell
 * straight to the database and then loads again, so the copy follows what is stored.
 * PrepararTrimestre has to run before for a new quarter: without rows Carregar gives an empty list
 * and GravarValor raises.
 */
#include "financial/pesl/saldo_pesl_quadro.h"

#include "entities/quadros/quadro_valor.h"
#include "financial/pesl/saldo_pesl_dao.h"
#include "financial/valor_digitado.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"

using namespace Qt::StringLiterals;

TSaldoPeslQuadro::TSaldoPeslQuadro(const QString &contrato) : m_contrato(contrato) {}

void TSaldoPeslQuadro::PrepararTrimestre()
{
    TSaldoPeslDAO dao;
    const QString operadora = QuadroValor::OperadoraAtual(), trimestre = QuadroValor::TrimestreAtual();
    // CriarTemplate deletes before it inserts, so this test is what keeps the values already
    // typed. It makes the rows of both contracts, whichever one is opened.
    if (!dao.ExisteTemplate(operadora, trimestre))
        dao.CriarTemplate(operadora, trimestre);
}

// Also the list of columns that PodeEditar and GravarValor accept.
QStringList TSaldoPeslQuadro::ColunasValor() { return {u"VALOR_PSUS"_s, u"VALOR_PCPO"_s, u"VALOR_PCAO"_s}; }

void TSaldoPeslQuadro::Carregar()
{
    TKVQueryPtr q = KVData::CreateQuery();
    q->SQL << u"SELECT * FROM SALDO_PESL"_s
           << u" WHERE id_operadora = :pid_operadora AND id_trimestre = :pid_trimestre"_s
           << u" AND contrato = :pcontrato"_s << u" ORDER BY  SEQUENCIA"_s;
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->SetParam(u"pcontrato"_s, m_contrato);
    std::vector<TSaldoPeslLinha> linhas;
    for (q->Open(u"ler a segregação PESL do trimestre"_s); !q->Eof(); q->Next())
        linhas.push_back({q->FieldByName(u"SEQUENCIA"_s).toInt(),
                          q->FieldByName(u"VENCIMENTO_DESCRICAO"_s).toString(),
                          QuadroValor::FromField(q->FieldByName(u"VALOR_PSUS"_s)),
                          QuadroValor::FromField(q->FieldByName(u"VALOR_PCPO"_s)),
                          QuadroValor::FromField(q->FieldByName(u"VALOR_PCAO"_s))});
    m_linhas = std::move(linhas);
}

TKVCurrency TSaldoPeslQuadro::valor(const TSaldoPeslLinha &l, const QString &coluna)
{
    const QString c = coluna.toUpper();
    // Any name other than the first two gives pcao, so callers have to pass a value column.
    return c == u"VALOR_PSUS"_s ? l.psus : c == u"VALOR_PCPO"_s ? l.pcpo : l.pcao;
}

TKVCurrency TSaldoPeslQuadro::Total(const QString &coluna) const
{
    TKVCurrency total;
    for (const TSaldoPeslLinha &l : m_linhas)
        total += valor(l, coluna);
    return total;
}

bool TSaldoPeslQuadro::PodeEditar(const QString &coluna) { return ColunasValor().contains(coluna.toUpper()); }

TQuadroAparencia TSaldoPeslQuadro::Aparencia(int linha, const QString &coluna) const
{
    TQuadroAparencia a;
    a.entrada = PodeEditar(coluna);
    // Checks a.entrada first, because valor would answer for the description column too; a line
    // out of range is simply not negative.
    a.negativo = a.entrada && linha >= 0 && linha < int(m_linhas.size()) &&
                 valor(m_linhas[size_t(linha)], coluna) < TKVCurrency();
    return a;
}

void TSaldoPeslQuadro::GravarValor(int sequencia, const QString &coluna, const QString &digitado)
{
    // A column name cannot be bound as a parameter and goes into the SQL text, so it has to be one
    // of ColunasValor.
    const QString nome = QuadroValor::ColunaPermitida(coluna, ColunasValor(), u"SALDO_PESL"_s);
    TKVCurrency v = ValorDigitado::Ler(digitado);
    // A typed -150 is stored as 150.
    if (v < TKVCurrency())
        v = -v;
    TKVQueryPtr q = KVData::CreateQuery();
    q->SQL << u"update SALDO_PESL set "_s + nome + u" = :pvalor"_s
           << u" where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre and contrato = :pcontrato"_s
           << u" and sequencia = :psequencia"_s;
    q->SetParam(u"pvalor"_s, v.ToDecimalText(2));
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->SetParam(u"pcontrato"_s, m_contrato);
    q->SetParam(u"psequencia"_s, sequencia);
    q->ExecSQL(u"gravar o valor da segregação PESL"_s);
    // No row matched, for instance because the quarter's rows were deleted after they were loaded.
    if (q->RowsAffected() == 0)
        throw EKVError(u"A linha da segregação PESL não existe mais neste trimestre; o valor não foi gravado."_s);
    Carregar();
}
