/*
 * Fills a template database with one operator's quarter and reads it back as text that a test can
 * compare. CriarTrimestre writes the operator's row, then the ageing rows that linhasIdadeSaldo
 * picks for the quarter, then the profit-and-loss lines copied from their template table. Celula
 * and Linha build a one-value select and hand it to valor, while Conteudo dumps whole tables for a
 * before-and-after comparison. Quarters are six-digit texts, year first, so comparing them as
 * strings puts them in order of time.
 */
#pragma once
// The test database made from the template (the "default" connection) with the
// quarters the financial tests work on: the operator's row and the template rows of the
// ageing and profit-and-loss quadros as quarter creation writes them (descriptions
// only, amounts Null). Inline: only test programs that link the financial library include it.
#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"
#include "tests/support/test_database.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace diops::test {

class FinancialTestDatabase : public TestDatabase {
public:
    FinancialTestDatabase() : TestDatabase(TDatabaseContent::Template) {}

    // The operator's quarter with the ageing rows of its generation and the
    // profit-and-loss lines of its layout year.
    void CriarTrimestre(const QString &operadora, const QString &trimestre) const
    {
        exec({QStringLiteral("insert into operadora (id_operadora, id_trimestre, nome) values ('%1', '%2', 'OPERADORA "
                             "DE TESTE S.A.')")
                  .arg(operadora, trimestre)});
        // The loop keeps the returned list alive until it ends, so the references to the table
        // name and its rows stay valid while the inner loop inserts.
        for (const auto &[tabela, linhas] : linhasIdadeSaldo(trimestre))
            for (const auto &[dias, descricao] : linhas)
                exec({QStringLiteral("insert into %1 (id_operadora, id_trimestre, dias, dias_descricao) values ('%2', "
                                     "'%3', %4, '%5')")
                          .arg(tabela, operadora, trimestre, QString::number(dias), descricao)});
        // The quarter decides which year's lines are copied: 201504 still takes the 2008 set,
        // 201601 takes the 2016 one. If the template table has no lines for that year, the
        // statement inserts nothing and Linha then answers "sem linha".
        exec(
            {QStringLiteral(
                 "insert into lucro_prejuizo (id_operadora, id_trimestre, id_identificador, id_sequencia, descricao) "
                 "select '%1', '%2', id_identificador, id_sequencia, descricao from tb_lucro_prejuizo where ano = '%3'")
                 .arg(operadora,
                      trimestre,
                      trimestre <= QStringLiteral("201504") ? QStringLiteral("2008") : QStringLiteral("2016"))});
    }

    // A cell as "123.45", or "null".
    QString Celula(const QString &tabela,
                   const QString &operadora,
                   const QString &trimestre,
                   int dias,
                   const QString &coluna) const
    {
        // The column and table names become part of the SQL itself. The column must hold an
        // amount, because valor formats whatever is not Null as a decimal.
        return valor(QStringLiteral("select %1 from %2 where id_operadora = '%3' and id_trimestre = '%4' and dias = %5")
                         .arg(coluna, tabela, operadora, trimestre, QString::number(dias)));
    }
    QString Linha(const QString &operadora, const QString &trimestre, const QString &sequencia) const
    {
        // The filter does not include id_identificador; if several rows share the sequence, valor
        // answers with the first one returned.
        return valor(QStringLiteral("select valor from lucro_prejuizo where id_operadora = '%1' and id_trimestre = "
                                    "'%2' and id_sequencia = '%3'")
                         .arg(operadora, trimestre, sequencia));
    }
    // Every value of the tables as one text, to see that nothing changed.
    QString Conteudo(const QStringList &tabelas) const
    {
        QStringList out;
        for (const QString &t : tabelas) {
            // Sorting by the first three columns keeps the dump from depending on storage order,
            // and means each table needs at least three columns. A table without rows adds no
            // line.
            auto q = KVData::CreateQuery(QStringLiteral("select * from %1 order by 1, 2, 3").arg(t),
                                         true,
                                         QStringLiteral("ler as linhas da tabela"),
                                         connection());
            for (; !q->Eof(); q->Next()) {
                QStringList campos;
                // Null gets a word of its own so that it differs from an empty text: a row of
                // table t holding 1, Null and 2 becomes "t:1|null|2".
                for (int i = 0; i < q->FieldCount(); ++i)
                    campos << (q->FieldValue(i).isNull() ? QStringLiteral("null") : q->FieldValue(i).toString());
                out << t + QLatin1Char(':') + campos.join(QLatin1Char('|'));
            }
        }
        return out.join(QLatin1Char('\n'));
    }

private:
    using Linhas = std::vector<std::pair<int, QString>>;

    // Chooses the pair of ageing tables and their rows by quarter, assets first. The number in
    // each row is the key stored in dias, which Celula later looks up; values such as 800 or 9999
    // mark subtotals, deductions and totals, not a count of days.
    static std::vector<std::pair<QString, Linhas>> linhasIdadeSaldo(const QString &trimestre)
    {
        if (trimestre < QStringLiteral("200901")) {
            const Linhas in09{{0, QStringLiteral("a Vencer")},
                              {30, QStringLiteral("Vencidos até 30 dias")},
                              {60, QStringLiteral("Vencidos até 60 dias")},
                              {90, QStringLiteral("Vencidos até 90 dias")},
                              {120, QStringLiteral("Vencidos até 120 dias")},
                              {365, QStringLiteral("Vencidos até 365 dias")},
                              {366, QStringLiteral("Vencidos a mais 365 dias")},
                              {9999, QStringLiteral("TOTAL")}};
            return {{QStringLiteral("idade_saldo_ativo"), in09}, {QStringLiteral("idade_saldo_passivo"), in09}};
        }
        // From 200901 on, the two tables have different bands, so key 366 means more than 90 days
        // for assets but more than 120 for liabilities.
        Linhas ativo{{0, QStringLiteral("a Vencer")},
                     {30, QStringLiteral("Vencidos de 1 a 30 dias")},
                     {60, QStringLiteral("Vencidos de 31 a 60 dias")},
                     {90, QStringLiteral("Vencidos de 61 a 90 dias")},
                     {366, QStringLiteral("Vencidos a mais de 90 dias")},
                     {800, QStringLiteral("Subtotal")},
                     {801, QStringLiteral("(-)Faturamento Antecipado")}};
        // Rows 802 and 815 depend on the quarter: 200904 gets only 802, 201103 gets both, and
        // 201201 gets neither. They are appended before 830 and 9999 to keep the list in ascending
        // key order.
        if (trimestre < QStringLiteral("201201"))
            ativo.push_back({802, QStringLiteral("(-)Títulos Descontados")});
        if (trimestre >= QStringLiteral("201001") && trimestre < QStringLiteral("201201"))
            ativo.push_back({815, QStringLiteral("Ajuste a Valor Presente")});
        ativo.push_back({830, QStringLiteral("(-)PPSC")});
        ativo.push_back({9999, QStringLiteral("SALDO")});
        const Linhas passivo{{0, QStringLiteral("a Vencer")},
                             {30, QStringLiteral("Vencidos de 1 a 30 dias")},
                             {60, QStringLiteral("Vencidos de 31 a 60 dias")},
                             {90, QStringLiteral("Vencidos de 61 a 90 dias")},
                             {120, QStringLiteral("Vencidos de 91 a 120 dias")},
                             {366, QStringLiteral("Vencidos a mais de 120 dias")},
                             {9999, QStringLiteral("SALDO")}};
        return {{QStringLiteral("idade_saldo_ativo_in24"), ativo},
                {QStringLiteral("idade_saldo_passivo_in24"), passivo}};
    }

    // Reads the first column of the first row and keeps three outcomes apart: no row gives "sem
    // linha", a Null gives "null", and an amount gives text with two decimals, so a stored zero is
    // not mistaken for a missing value.
    QString valor(const QString &sql) const
    {
        auto q = KVData::CreateQuery(sql, true, QStringLiteral("ler o valor do quadro"), connection());
        if (q->Eof())
            return QStringLiteral("sem linha");
        const QVariant v = q->FieldValue(0);
        return v.isNull() ? QStringLiteral("null") : QuadroValor::FromField(v).ToDecimalText(2);
    }
};

} // namespace diops::test
