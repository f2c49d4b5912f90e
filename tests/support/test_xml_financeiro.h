/*
 * Fills a database with fixed rows for one operator and quarter, through a connection the caller
 * supplies. Trimestre inserts the operator's own row and then a few detail rows. Completo inserts
 * no operator, it only renames those already in the quarter, so the operator row has to be there
 * before it runs, from Trimestre or by another way. Both methods take their generated keys from
 * one counter, which keeps the keys distinct for as long as the same object is used.
 */
#pragma once
// The quarters the filing tests write: the operator's row of the quarter with rows that
// make the IN 20, CRC and market-risk blocks write, and a small full quarter with rows
// in the table of every block. Inline: only test programs that link the filing library
// include it.
#include "tests/support/test_database.h"
#include "tests/support/test_operadora.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

namespace diops::test {

// Keeps just the connection and the last key given out. It has no clean-up of its own: rows
// written stay when the object goes.
class XmlFinanceiroQuarter {
public:
    // Only the pointer is kept, so db has to outlive this object.
    explicit XmlFinanceiroQuarter(const TestDatabase &db) : m_connection(db.connection()) {}
    // A database the program opened itself.
    explicit XmlFinanceiroQuarter(TKVConnection *connection) : m_connection(connection) {}

    // The quarter of the operator, with rows that make the IN 20, CRC and market-risk
    // blocks write (they write nothing without rows).
    void Trimestre(const QString &operadora, const QString &t, const QString &modalidade)
    {
        using namespace Qt::StringLiterals;
        // The operator row comes first because the update below changes nothing when no row
        // matches.
        InsertOperadora(operadora, t, modalidade, u"MEDHO"_s);
        // Filtered by operator alone, so rows the operator already has in other quarters get this
        // number too.
        Exec(m_connection,
             {u"update operadora set cpf_cnpj = '11444777000161' where id_operadora = '%1'"_s.arg(operadora)});
        // The map is taken by value so that the operator and quarter can be added to it. They are
        // inserted last and replace any value a caller gave under those two names.
        const auto linha = [&](const QString &table, QVariantMap values) {
            values.insert(u"id_operadora"_s, operadora);
            values.insert(u"id_trimestre"_s, t);
            InsertRow(table, values);
        };
        // clang-format off
        linha(u"balancete"_s,
              {{u"id_conta"_s, u"1319"_s}, {u"descricao"_s, u"TRIBUTOS"_s}, {u"saldo_final"_s, u"1"_s}});
        // The account extends the 1319 of the balancete row above. The date is fixed at 31 March
        // 2016 whatever t is, so it falls inside the quarter only when t is the first of 2016.
        linha(u"Tributo_Conta"_s, {{u"id_conta"_s, u"131911"_s}, {u"dtcompetencia"_s, QDate(2016, 3, 31)}});
        // The keys of this row and the next two come from m_chave: 1, 2 and 3 on a new object.
        linha(u"CREDITOS_DEBITOS_CRC"_s, {{u"creditos_debitos_crc_id"_s, ++m_chave}, {u"registro_ans"_s, u"444444"_s}});
        linha(u"FUNDOS_INVESTIMENTOS_CRC"_s, {{u"fundos_investimentos_crc_id"_s, ++m_chave}});
        linha(u"RISCO_MERCADO"_s, {{u"risco_mercado_id"_s, ++m_chave},
                                   {u"conta_contabil"_s, u"121110001"_s},
                                   {u"valor"_s, u"1"_s},
                                   {u"sinal"_s, u"+"_s},
                                   {u"prazo_medio"_s, 30},
                                   {u"indexador"_s, u"IPCA"_s}});
        // clang-format on
    }

    // A small full quarter: rows in the table of every block, values with decimals, a
    // negative outflow, accented texts.
    void Completo(const QString &operadora, const QString &t)
    {
        using namespace Qt::StringLiterals;
        // Same helper as in Trimestre, for tables whose columns are named id_operadora and
        // id_trimestre. Tables that name them otherwise call InsertRow directly further down.
        const auto linha = [&](const QString &table, QVariantMap values) {
            values.insert(u"id_operadora"_s, operadora);
            values.insert(u"id_trimestre"_s, t);
            InsertRow(table, values);
        };
        // Only the code, the description and the final balance vary by account. Amounts are passed
        // as text with a decimal point, so no binary rounding enters here. saldo goes through
        // fromLatin1 and must stay plain ASCII.
        const auto conta = [&](const QString &c, const QString &descricao, const char *saldo) {
            linha(u"balancete"_s,
                  {{u"id_conta"_s, c},
                   {u"descricao"_s, descricao},
                   {u"saldo_anterior"_s, u"100.5"_s},
                   {u"debito"_s, u"20.25"_s},
                   {u"credito"_s, u"-7"_s},
                   {u"saldo_final"_s, QString::fromLatin1(saldo)}});
        };
        // The one account whose figures add up: 100.5 + 20.25 - 7 = 113.75. The others share the
        // same opening balance and movements but have an unrelated final balance.
        conta(u"1"_s, u"ATIVO"_s, "113.75");
        // The balance is below half a cent, so it becomes 0.00 at two decimals. The dash in the
        // description exists in Windows-1252 but not in Latin-1, which tells the two encodings
        // apart.
        conta(u"1211100001"_s, u"Contraprestação – crèche nº 1"_s, "0.004");
        conta(u"21111102"_s, u"PROVISÃO"_s, "12");
        conta(u"21111902"_s, u"PROVISÃO"_s, "12");
        // The negative final balance of the set.
        conta(u"3111"_s, u"RECEITA"_s, "-3.5");
        conta(u"4111"_s, u"DESPESA"_s, "2");
        // Names every operator of the quarter after its id, not just the one passed in: 444444
        // becomes "OPERADORA 444444". It replaces the name given when the row was inserted.
        Exec(m_connection,
             {u"update operadora set nome = 'OPERADORA ' || id_operadora where id_trimestre = '%1'"_s.arg(t)});
        linha(u"Fluxo_Caixa"_s,
              {{u"id_identificador"_s, u"RECEBIMENTOS_PLANOS"_s},
               {u"id_sequencia"_s, u"A01"_s},
               {u"valor"_s, u"-150"_s}});
        linha(u"LUCRO_PREJUIZO"_s,
              {{u"id_identificador"_s, u"LUCROS_DISTRIBUIDOS"_s},
               {u"id_sequencia"_s, u"01"_s},
               {u"valor"_s, u"-10.1"_s}});
        // One row per day value in each of the two tables, eight in all. The amounts repeat, so
        // only dias tells the rows of a table apart.
        for (int dias : {0, 366, 830, 9999}) {
            linha(u"Idade_Saldo_Ativo_IN24"_s,
                  {{u"dias"_s, dias},
                   {u"individual_pre"_s, u"1.5"_s},
                   {u"credito_operadoras"_s, u"2"_s},
                   {u"credito_operadoras_pre"_s, u"3"_s}});
            linha(u"Idade_Saldo_Passivo_IN24"_s, {{u"dias"_s, dias}, {u"evento_liquidar"_s, u"4.75"_s}});
        }
        // clang-format off
        linha(u"ativo_imobiliario"_s, {{u"id_rgi"_s, u"RGI-1"_s},
                                       {u"rede_propria"_s, u"S"_s},
                                       {u"assistencial"_s, u"N"_s},
                                       {u"valor_contabil"_s, u"1000.56"_s}});
        // The book value agrees with the other two figures: 3 x 1.5 = 4.5. Change them together.
        linha(u"ativo_investimento"_s, {{u"ativo_investimentoid"_s, ++m_chave},
                                        {u"codigo_ativo"_s, u"CDB1"_s},
                                        {u"id_tipo_custodia"_s, u"OUTROS"_s},
                                        {u"data_emissao"_s, QDate(2016, 1, 4)},
                                        {u"data_vencimento"_s, QDate(2026, 1, 4)},
                                        {u"tipo"_s, u"cdb"_s},
                                        {u"quantidade"_s, u"3"_s},
                                        {u"preco_unitario"_s, u"1.5"_s},
                                        {u"valor_contabil"_s, u"4.5"_s},
                                        {u"cnpjemissor"_s, u"11444777000161"_s}});
        // The total is the sum of the two amounts given: 10 + 2.5 = 12.5.
        linha(u"Cobert_Assist"_s, {{u"id_conta"_s, u"4111"_s},
                                   {u"tipo"_s, u"A"_s},
                                   {u"cobertura"_s, u"1"_s},
                                   {u"plano"_s, u"IFAL"_s},
                                   {u"valorconsultarp"_s, u"10"_s},
                                   {u"valorinternie"_s, u"2.5"_s},
                                   {u"totaltt"_s, u"12.5"_s}});
        linha(u"Contrato_Estipulado"_s,
              {{u"contrato_estipuladoid"_s, ++m_chave}, {u"id_operadora_ans"_s, u"444444"_s}, {u"total"_s, u"9.9"_s}});
        linha(u"CONTRATO"_s, {{u"contrato_id"_s, ++m_chave},
                              {u"registro_ans"_s, u"444444"_s},
                              {u"tipo_contrato"_s, u"CPE"_s},
                              {u"quantidade_vida"_s, 25},
                              {u"valor"_s, u"99.9"_s}});
        // clang-format on
        for (int i = 0; i < 2; ++i)
            linha(u"QuadroAnalitico"_s,
                  {{u"quadroanaliticoid"_s, ++m_chave},
                   {u"codigo"_s, i + 1},
                   {u"vladesaocontraprestacao"_s, u"5"_s},
                   {u"vladesaoccedida"_s, u"1"_s},
                   {u"vlempresarialevento"_s, u"2"_s}});
        // Three rows alike except for the key and tipo.
        for (const QString &tipo : {u"R"_s, u"P"_s, u"F"_s})
            linha(u"Intercambio_Eventual"_s,
                  {{u"id"_s, ++m_chave},
                   {u"tipo"_s, tipo},
                   {u"registrooperadora"_s, u"555555"_s},
                   {u"datavencimento"_s, QDate(2016, 12, 5)},
                   {u"saldointercambio"_s, u"1.25"_s},
                   {u"tipocobertura"_s, u"M"_s}});
        // Kept in a variable because the entry below has to point to this same header, while
        // m_chave moves on. On a new object cab is 9 and the entry's own key is 10.
        const int cab = ++m_chave;
        // This table calls its columns operadoraid and trimestreid, so linha would add the wrong
        // names.
        InsertRow(u"CPReceber"_s,
                  {{u"cpreceberid"_s, cab},
                   {u"operadoraid"_s, operadora},
                   {u"trimestreid"_s, t},
                   {u"receitaprorata"_s, u"S"_s}});
        // Last month of the quarter as year and month. t must start with a four-digit year and end
        // in a two-digit quarter number: "201601" gives 1 * 3 and "201603", "201604" gives
        // "201612". The padding keeps the month at two digits. An ending that is not a number
        // counts as 0 and gives month "00".
        const QString ultimoMes = t.left(4) + QString::number(t.right(2).toInt() * 3).rightJustified(2, u'0');
        // Carries no operator or quarter, only the header's key and the month.
        InsertRow(u"CPReceberLancamento"_s,
                  {{u"cpreceberlancamentoid"_s, ++m_chave},
                   {u"cpreceberid"_s, cab},
                   {u"anomes"_s, ultimoMes},
                   {u"identificador"_s, u"VENCIDOS_30"_s},
                   {u"provisionadoindividual"_s, u"1"_s}});
        // Has an operator but no quarter column, so the month alone ties the row to the quarter.
        InsertRow(u"CPRepassar"_s,
                  {{u"cprepassarid"_s, ++m_chave},
                   {u"operadoraid"_s, operadora},
                   {u"anomes"_s, ultimoMes},
                   {u"identificador"_s, u"VENCIDOS_30"_s},
                   {u"valor"_s, u"8"_s}});
        // The two rows differ only in key and identificador.
        for (const QString &id : {u"115"_s, u"116"_s})
            linha(u"CPPERIODOCOBERTURA"_s,
                  {{u"cpperiodocoberturaid"_s, ++m_chave},
                   {u"identificador"_s, id},
                   {u"mvaloremitido"_s, u"10"_s},
                   {u"fvalorvencer"_s, u"3"_s}});
        // clang-format off
        linha(u"COMPOSICAOPFCDA"_s, {{u"composicaopfcdaid"_s, ++m_chave},
                                     {u"partfundo"_s, u"FCA"_s},
                                     {u"programafundo"_s, u"Programa"_s},
                                     {u"saldocredor"_s, u"1"_s},
                                     {u"identificador"_s, u"444444"_s}});
        // No generated key here: the row carries just the operator, the quarter and its amounts.
        linha(u"Segregacao"_s,
              {{u"valor_ate_30dias"_s, u"3"_s}, {u"valor_mais_30dias"_s, u"2"_s}, {u"valor_ate_30diasca"_s, u"1"_s}});
        linha(u"SALDO_PESL"_s, {{u"saldo_pesl_id"_s, ++m_chave},
                                {u"contrato"_s, u"PCE"_s},
                                {u"aviso"_s, u"A30"_s},
                                {u"valor_psus"_s, u"1"_s}});
        linha(u"SEGREGACAOCORRESP"_s,
              {{u"segregacaocorrespid"_s, ++m_chave}, {u"codigo"_s, 3}, {u"despesaesavisado"_s, u"4"_s}});
        linha(u"TAP"_s, {{u"tapid"_s, ++m_chave},
                         {u"sequencial"_s, 1},
                         {u"tipoagregacaocontrato"_s, u"IND"_s},
                         {u"ajustebiometrico"_s, u"N"_s},
                         {u"utilizafaixaetaria"_s, u"S"_s},
                         {u"metodointerpolacao"_s, u"Linear"_s},
                         {u"taxacancelamento"_s, u"1.5"_s}});
        linha(u"INADIMPLENCIA_ADMBN"_s, {{u"inadimplencia_admbn_id"_s, ++m_chave},
                                         {u"possui_metodologia"_s, 1},
                                         {u"percentual_apurado"_s, u"2.35"_s}});
        // Same account and date as the Tributo_Conta row that Trimestre writes.
        linha(u"Tributo_Saldo"_s, {{u"id_conta"_s, u"131911"_s},
                                   {u"sequencia"_s, 1},
                                   {u"tipoimposto"_s, u"IR"_s},
                                   {u"nomeimposto"_s, u"Imposto de renda"_s},
                                   {u"datacompetencia"_s, QDate(2016, 3, 31)},
                                   {u"qtdeparcelas"_s, 12}});
        // clang-format on
    }

private:
    // Not owned: never deleted here, and it must stay valid while rows are being written.
    TKVConnection *m_connection;
    // Last key handed out, raised before each use, so the first is 1. It is shared by all tables
    // and never reset: a second Trimestre on the same object gets 4, 5 and 6. A new object starts
    // again at 1, so use one object per database.
    int m_chave = 0;
};

} // namespace diops::test
