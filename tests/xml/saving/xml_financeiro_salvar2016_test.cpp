// The saver of filed financial XML from 2016: every quadro stored as the file's quarter.
#include "xml/saving/xml_financeiro_salvar2016.h"

#include "financial/financial_services.h"
#include "framework/data/kv_data_connection.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_date.h"
#include "financial/market_risk/risco_mercado_dao.h"
#include "tests/support/test_amount.h"
#include "tests/support/test_balancete.h"
#include "tests/support/test_reference_folder.h"
#include "tests/support/test_support.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace xml_financeiro_salvar2016_test {

using namespace diops::test;
using namespace diops::test::balancete;
using namespace Qt::StringLiterals;
namespace Z = ZQxmlFinanceiro2016;

namespace {

// Each filler runs at once, in argument order, through a fold over the comma operator, so lambdas
// that capture the caller's locals by reference are finished before add returns. The list then
// takes ownership of the item. A call without fillers appends an item with its default values.
template <class T, class... A>
void add(Z::TLista<T> &lista, A &&...preencher)
{
    auto item = std::make_unique<T>();
    (preencher(*item), ...);
    lista.push_back(std::move(item));
}

Z::TLista<Z::TBalancete> contas(const QStringList &ids, TKVCurrency saldoFinal = 10.25_v)
{
    Z::TLista<Z::TBalancete> lista;
    for (const QString &id : ids)
        add(lista, [&](Z::TBalancete &b) {
            b.Conta = id;
            b.SaldoInicial = 1.5_v;
            b.Debitos = 2_v;
            b.Creditos = 3_v;
            b.SaldoFinal = saldoFinal;
        });
    return lista;
}

// Where the values listed as not stored stand, in their order.
QStringList elementosDe(const TValoresNaoGravados &valores)
{
    QStringList elementos;
    for (const TValorNaoGravado &v : valores)
        elementos << v.elemento;
    return elementos;
}

// The file's operator and quarter differ from the ones open in the program.
class Salvar2016 : public BalanceteTest {
protected:
    // The base set-up comes first because the inserts below need what it prepares. Two operadora
    // rows follow, the program's open quarter and the file's, so a test can tell a write to the
    // wrong one from a write to the right one.
    void SetUp() override
    {
        BalanceteTest::SetUp();
        FinancialServices::Register();
        InsertOperadora(kOp, kTri);
        InsertOperadora(kArq, kTriArq);
        // The quadros are created after the operadora row they belong to. The TAP test depends on
        // these rows being there beforehand: it picks an aggregation type from them and expects
        // saving to change rows without adding one.
        TFOLTRACriaTrimestre(kArq, kTriArq).CriarLucroPrejuizo();
        TFOLTRACriaTrimestre(kArq, kTriArq).CriarTAP();
        TFOLTRACriaTrimestre(kArq, kTriArq).CriarModeloPadraoCapital();
    }
    // Fills %1 with the file's operator and %2 with its quarter, so the query must hold both
    // markers. A test about another quarter, or a table keyed by month, goes to db.texts directly
    // instead.
    QStringList linhas(const QString &sql) const { return db.texts(sql.arg(kArq, kTriArq)); }

    inline static const QString kArq = u"654321"_s;
    inline static const QString kTriArq = u"201902"_s;
    // A member initialiser runs before SetUp, so the saver is built before the operadora rows
    // exist. GoogleTest makes a new fixture for each test, which also gives each one a saver whose
    // NaoGravados and Avisos lists hold nothing from another test.
    TXMLFinanceiroSalvar2016 saver{kArq, kTriArq};
};

} // namespace

// An empty list is a valid trial balance here: the call returns true and the stored rows go. This
// differs from quadros such as the contracts, where an empty list leaves the rows alone.
TEST_F(Salvar2016, AnEmptyTrialBalanceDeletesTheRowsAndClearsTheValidatedMark)
{
    inserir(kArq, kTriArq, u"1"_s, "1", "1", "1", "1");
    // The update has no condition, so both operadora rows get the mark. That lets the last check
    // tell a reset limited to the file's quarter from one that reached every row.
    db.exec({u"update operadora set validoubalancete = 'S'"_s});
    EXPECT_TRUE(saver.SalvarBalancete({}));
    EXPECT_EQ(db.rowCount(u"balancete"_s), 0);
    EXPECT_EQ(linhas(u"select validoubalancete from operadora where id_operadora = '%1' and id_trimestre = '%2'"_s),
              QStringList{u"N"_s});
    EXPECT_EQ(db.texts(u"select validoubalancete from operadora where id_operadora = '123455'"_s), QStringList{u"S"_s})
        << "the open quarter is not touched";
}

// The seventh digit selects the variant. With 12311109 in the chart, 12311119 takes its
// description plus Principal, 12311129 plus Auxiliar and 12311179 plus Não Cooperado, while
// 12311139 takes the description with no suffix.
TEST_F(Salvar2016, AccountsTakeTheChartDescriptionOrTheirCooperativeActVariant)
{
    // Only the base account and 411 are loaded into the chart. The variants are left out, so their
    // descriptions can come only from 12311109.
    carregarPlano(u"RN435"_s, plano({u"12311109"_s, u"411"_s}));
    auto lista = contas(
        {u"411"_s, u"12311119"_s, u"12311129"_s, u"12311179"_s, u"12311139"_s, u"999"_s, u"1211100001"_s});
    // The chart's description wins over the file's; an account outside the chart keeps the file's.
    lista[0]->Descricao = u"DESCRICAO DO ARQUIVO"_s;
    // The blanks at both ends are there to be trimmed: the expected row holds the text without
    // them. Account 999 is the other case outside the chart, with no description in the file, and
    // ends up with an empty one.
    lista[6]->Descricao = u" SUBCONTA DA OPERADORA "_s;
    saver.SalvarBalancete(lista);
    // The order is that of text, not of numbers, so 1211100001 comes before 12311119 and 411 comes
    // near the end. The coalesce is needed because joining a null description would make the whole
    // line null.
    EXPECT_EQ(linhas(u"select id_conta || '|' || coalesce(descricao, '') from balancete where id_operadora = '%1' "
                     "and id_trimestre = '%2' order by id_conta"_s),
              (QStringList{u"1211100001|SUBCONTA DA OPERADORA"_s,
                           u"12311119|CONTA DE TESTE 12311109 - Ato Cooperativo Principal"_s,
                           u"12311129|CONTA DE TESTE 12311109 - Ato Cooperativo Auxiliar"_s,
                           u"12311139|CONTA DE TESTE 12311109"_s,
                           u"12311179|CONTA DE TESTE 12311109 - Ato Não Cooperado"_s,
                           u"411|CONTA DE TESTE 411"_s,
                           u"999|"_s}));
}

TEST_F(Salvar2016, TwoHundredFiftyAccountsAreStoredWithExactAmounts)
{
    QStringList ids;
    // The ids run from 90000 to 90249. Padding to four digits keeps them the same length and
    // distinct.
    for (int i = 0; i < 250; ++i)
        ids << u"9%1"_s.arg(i, 4, 10, QLatin1Char('0'));
    // In cents this amount is 123456789012, well past a 32-bit integer, so a narrow type or a
    // rounded float on the way to the column would show in the text compared below.
    saver.SalvarBalancete(contas(ids, 1234567890.12_v));
    EXPECT_EQ(db.count(u"select count(*) from balancete where id_operadora = '654321' and id_trimestre = '201902'"_s),
              250);
    EXPECT_EQ(db.scalar(u"select saldo_final from balancete where id_conta = '90249'"_s), u"1234567890.12"_s);
}

// Accounts go into the trial balance many to a statement: every size around a
// statement's rows keeps them all, and each value is stored as an insert of its own
// row stores it (halves, long descriptions, amounts at the column's limit).
TEST_F(Salvar2016, AccountsManyToAStatementAreStoredAsOneAtATime)
{
    // The mix covers an exact binary half (0.125), decimals that a double cannot hold exactly
    // (0.135, 2.675), negative halves, the largest amount with thirteen whole digits, a value far
    // below a cent and zero.
    const double valores[] = {0.125, 0.135, 2.675, -0.005, -1234567890.125, 9999999999999.99, 1e-9, 0};
    // Builds the same accounts for the same n each time it is called, which matters because it is
    // called twice per size: once for the saver and once for the row-by-row reference.
    const auto lista = [&](int n) {
        QStringList ids;
        for (int i = 0; i < n; ++i)
            ids << u"8%1"_s.arg(i, 5, 10, QLatin1Char('0'));
        auto l = contas(ids);
        for (int i = 0; i < n; ++i) {
            l[size_t(i)]->SaldoInicial = TKVCurrency::FromDouble(valores[i % 8]);
            // The offsets 3 and 5 give the three columns of one row different values, and the
            // division varies the fractions further. Row 1 gets 0.135 as opening balance,
            // -1234567890.125 / 2 = -617283945.0625 as debit and 1e-9 as final balance.
            l[size_t(i)]->Debitos = TKVCurrency::FromDouble(valores[(i + 3) % 8] / (i + 1));
            l[size_t(i)]->SaldoFinal = TKVCurrency::FromDouble(valores[(i + 5) % 8]);
            // Lengths go round 255, 254 and 253, and the letters run through twenty characters
            // from á on. Each of them takes two bytes in UTF-8, so a limit counted in bytes
            // instead of characters would cut or refuse the text.
            l[size_t(i)]->Descricao = QString(255 - i % 3, QChar(u'á' + i % 20));
        }
        return l;
    };
    const QString sql = u"select id_conta || '|' || descricao || '|' || saldo_anterior || '|' || debito || '|' || "
                        "credito || '|' || saldo_final from balancete where id_operadora = '%1' and id_trimestre = "
                        "'%2' order by id_conta"_s;
    // The sizes are worked out from the saver's own constant, so they stay around the edges of a
    // statement if that number changes.
    const int r = int(XMLFinanceiroSalvarLib::TInsereEmLotes::RowsPerStatement);
    // One row alone, one short of a full statement, exactly full, one over, two full ones with and
    // without a row left, and several full ones with a remainder of three.
    for (int n : {1, r - 1, r, r + 1, 2 * r, 2 * r + 1, 5 * r + 3}) {
        // Each pass saves into the same quarter with ids that the previous pass also used, so the
        // save has to clear the old rows first or the key would refuse the new ones.
        saver.SalvarBalancete(lista(n));
        const QStringList emLotes = linhas(sql);
        // Checked before the comparison, so that a lost row is reported as a wrong count and ends
        // the test there, not as a long difference between two lists.
        ASSERT_EQ(emLotes.size(), n);
        // The same accounts through one insert a row, under a quarter of their own.
        InsertOperadora(kArq, u"201901"_s);
        // The column list sets the order of the values handed to Gravar below; the two must be
        // changed together. The constructor receives the operator and quarter, so the rows passed
        // to Gravar do not carry them.
        XMLFinanceiroSalvarLib::TInsereLinhas uma(
            u"Balancete"_s,
            QString(),
            {u"id_conta"_s, u"descricao"_s, u"Saldo_anterior"_s, u"Debito"_s, u"Credito"_s, u"Saldo_final"_s},
            kArq,
            u"201901"_s);
        for (const auto &b : lista(n))
            uma.Gravar({b->Conta,
                        b->Descricao,
                        XMLFinanceiroSalvarLib::Valor(b->SaldoInicial),
                        XMLFinanceiroSalvarLib::Valor(b->Debitos),
                        XMLFinanceiroSalvarLib::Valor(b->Creditos),
                        XMLFinanceiroSalvarLib::Valor(b->SaldoFinal)},
                       u"gravar a conta"_s);
        // The same query runs for both quarters, and its columns leave the quarter out, so the two
        // lists can be compared as they are.
        EXPECT_EQ(db.texts(sql.arg(kArq, u"201901"_s)), emLotes) << n << " accounts";
        // Both rows have to go, because the next pass inserts the operadora row for 201901 again
        // and fills that quarter from nothing. The trial balance rows are deleted before the
        // operadora row they belong to.
        db.exec({u"delete from balancete where id_trimestre = '201901'"_s,
                 u"delete from operadora where id_trimestre = '201901'"_s});
    }
}

// A statement the table refuses goes again a row at a time: the error names the
// account, as an insert of its own row does.
TEST_F(Salvar2016, ARepeatedAccountIsNamedInTheError)
{
    // In the first statement and among the rows the last one writes.
    for (int repetida : {5, 49}) {
        QStringList ids;
        // The account at position repetida takes the id of the one just before it: for 5 that is
        // 70004, the id of position 4, and for 49 it is 70048. The other ids are distinct.
        for (int i = 0; i < 50; ++i)
            ids << (i == repetida ? u"70%1"_s.arg(repetida - 1, 3, 10, QLatin1Char('0'))
                                  : u"70%1"_s.arg(i, 3, 10, QLatin1Char('0')));
        try {
            // The accounts carry no line numbers here, so the expected message names the account
            // alone. The next test sets Linha and expects the longer form.
            saver.SalvarBalancete(contas(ids));
            // ADD_FAILURE records the failure without throwing, so the catch below does not
            // swallow it.
            ADD_FAILURE() << "no error raised";
        } catch (const EKVError &e) {
            EXPECT_EQ(e.message(),
                      u"A conta %1 está duas vezes no balancete do arquivo. Uma conta só pode constar "
                      "uma vez; corrija o arquivo e importe-o novamente."_s.arg(ids[repetida]));
        }
    }
}

// The table's key finds the repetition, wherever the first entry stands (in an earlier
// statement, in the same one, or with blanks at the end), and both lines are named.
TEST_F(Salvar2016, ARepeatedAccountIsNamedWithBothItsLines)
{
    // Positions of the first and second entry within fifty accounts, with the blanks added to the
    // second. The pairs lie far apart, side by side, and close to the end of the list.
    const struct {
        int primeira, segunda;
        QString sufixo;
    } casos[] = {{2, 45, QString()}, {20, 21, QString()}, {46, 49, QString()}, {7, 30, u"  "_s}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.segunda);
        QStringList ids;
        for (int i = 0; i < 50; ++i)
            ids << u"71%1"_s.arg(i, 3, 10, QLatin1Char('0'));
        // For the last case the second entry becomes 71007 followed by two blanks. The key treats
        // it as equal to 71007, so a comparison of the raw texts would not find the first entry.
        // The expected message quotes the second entry with its blanks.
        ids[c.segunda] = ids[c.primeira] + c.sufixo;
        auto lista = contas(ids);
        for (size_t i = 0; i < lista.size(); ++i)
            lista[i]->Linha = 100 + int(i);
        const QString erro = ErrorMessage([&] { saver.SalvarBalancete(lista); });
        EXPECT_EQ(erro,
                  u"A conta %1 está duas vezes no balancete do arquivo, nas linhas %2 e %3. Uma conta só pode constar "
                  "uma vez; corrija o arquivo e importe-o novamente."_s.arg(ids[c.segunda])
                      .arg(100 + c.primeira)
                      .arg(100 + c.segunda));
    }
}

// Any other refusal of the table keeps the engine's own error, as an insert of its own
// row gives it.
TEST_F(Salvar2016, ARefusalThatIsNoRepetitionKeepsTheEnginesError)
{
    // The row-by-row inserter needs a quarter of its own with its operadora row in place.
    // Otherwise it would fail for that reason, or meet the rows of the saver's quarter, and its
    // error would not be comparable.
    InsertOperadora(kArq, u"201901"_s);
    XMLFinanceiroSalvarLib::TInsereLinhas uma(
        u"Balancete"_s,
        QString(),
        {u"id_conta"_s, u"descricao"_s, u"Saldo_anterior"_s, u"Debito"_s, u"Credito"_s, u"Saldo_final"_s},
        kArq,
        u"201901"_s);
    // One change per entry, applied to an otherwise good account, so the refusal has a single
    // cause. The amount 100000000000000 has fifteen whole digits where DECIMAL(15,2) leaves room
    // for thirteen.
    const std::function<void(Z::TBalancete &)> recusadas[] = {
        // Past the column's DECIMAL(15,2).
        [](Z::TBalancete &b) { b.SaldoFinal = TKVCurrency::FromInteger(100000000000000LL); },
        // Longer than the key's column.
        [](Z::TBalancete &b) { b.Conta = QString(25, u'7'); },
    };
    for (const auto &recusar : recusadas) {
        QStringList ids;
        for (int i = 0; i < 20; ++i)
            ids << u"72%1"_s.arg(i, 3, 10, QLatin1Char('0'));
        auto lista = contas(ids);
        // All accounts get a line number, so the saver has what it needs to word a repetition
        // message; the check below then shows that it does not use that wording for another kind
        // of refusal.
        for (auto &b : lista)
            b->Linha = 10;
        // Position 11 puts the bad account among good ones, so the error has to be traced to its
        // row and not simply to the first or last.
        recusar(*lista[11]);
        const QString erro = ErrorMessage([&] { saver.SalvarBalancete(lista); });
        EXPECT_FALSE(erro.contains(u"duas vezes"_s)) << erro.toStdString();
        const auto &b = *lista[11];
        // The expected text is produced by inserting the same account alone, which avoids writing
        // the engine's words into the test. The action passed to Gravar must match the one the
        // saver uses, since the whole message is compared.
        EXPECT_EQ(erro, ErrorMessage([&] {
                      uma.Gravar({b.Conta,
                                  b.Descricao,
                                  XMLFinanceiroSalvarLib::Valor(b.SaldoInicial),
                                  XMLFinanceiroSalvarLib::Valor(b.Debitos),
                                  XMLFinanceiroSalvarLib::Valor(b.Creditos),
                                  XMLFinanceiroSalvarLib::Valor(b.SaldoFinal)},
                                 u"gravar a conta %1 do balancete"_s.arg(b.Conta));
                  }));
    }
}

TEST_F(Salvar2016, ImportingTheSameTrialBalanceTwiceLeavesTheSameRows)
{
    saver.SalvarBalancete(contas({u"1"_s, u"2"_s}));
    // Read between the two saves, so the comparison is with what the first import really stored
    // and not with figures written by hand.
    const QStringList primeira = linhas(
        u"select id_conta || saldo_final from balancete where id_operadora = '%1' and id_trimestre = '%2' order by id_conta"_s);
    saver.SalvarBalancete(contas({u"1"_s, u"2"_s}));
    EXPECT_EQ(
        linhas(
            u"select id_conta || saldo_final from balancete where id_operadora = '%1' and id_trimestre = '%2' order by id_conta"_s),
        primeira);
}

// The issuer's text decides between cnpjemissor and emissor, and the custody decides between tipo
// and id_tipo_bem_investimento. In each pair the column not chosen stays null, shown as a dash by
// the query.
TEST_F(Salvar2016, InvestmentEmitterAndCustodyDecideTheColumns)
{
    // Type 3 has to be in the list of asset types before the save, because the second asset refers
    // to it by number.
    db.exec({u"insert into tb_tipo_bem_investimento (id_tipo_bem_investimento, descricao) values (3, 'TESTE')"_s});
    Z::TAtivoVinculado ativos;
    add(ativos.ListAtivoInvestimento, [](Z::TAtivoInvestimento &a) {
        a.Codigo = u"A1"_s;
        // A formatted CNPJ is stored as its digits, 12345678000195, and leaves emissor null. The
        // second asset's issuer is a name and goes the other way.
        a.Emissor = u"12.345.678/0001-95"_s;
        // Blanks and lower case do not hide this custody: it still sends Tipo to the free-text
        // column. With CETIP, the Tipo of the second asset is taken as the number of a listed
        // type.
        a.Custodia = u"  outros "_s;
        a.Tipo = u"FUNDO X"_s;
        a.DataEmissao = KVDate::EncodeDate(2019, 4, 2);
        a.ValorContabil = 10.5_v;
    });
    add(ativos.ListAtivoInvestimento, [](Z::TAtivoInvestimento &a) {
        a.Codigo = u"A2"_s;
        a.Emissor = u"BANCO EMISSOR"_s;
        a.Custodia = u"CETIP"_s;
        a.Tipo = u"3"_s;
    });
    add(ativos.ListAtivoImobiliario, [](Z::TAtivoImobiliario &a) {
        a.RGI = u"R1"_s;
        a.RedePropria = u"true"_s;
        // Capitals matter for the boolean: "true" is stored as S but "TRUE" as N, as the expected
        // R1SN99.99 shows.
        a.Assistencial = u"TRUE"_s;
        a.ValorContabil = 99.99_v;
    });
    // The program's own filings write the booleans as "1" and "0".
    add(ativos.ListAtivoImobiliario, [](Z::TAtivoImobiliario &a) {
        a.RGI = u"R2"_s;
        a.RedePropria = u"1"_s;
        a.Assistencial = u"0"_s;
    });
    EXPECT_TRUE(saver.SalvarAtivoVinculado(ativos));
    // The dashes tell null from a stored value. The first asset has no maturity date and the
    // second no date at all, and both must come out as null, while an amount that was not set is
    // stored as 0.00.
    EXPECT_EQ(
        linhas(
            u"select codigo_ativo || '|' || coalesce(cnpjemissor, '-') || '|' || coalesce(emissor, '-') || '|' || "
            "coalesce(tipo, '-') || '|' || coalesce(id_tipo_bem_investimento, '-') || '|' || "
            "coalesce(data_emissao, '-') || '|' || coalesce(data_vencimento, '-') || '|' || valor_contabil "
            "from ativo_investimento where id_operadora = '%1' and id_trimestre = '%2' order by ativo_investimentoid"_s),
        (QStringList{u"A1|12345678000195|-|FUNDO X|-|2019-04-02|-|10.50"_s, u"A2|-|BANCO EMISSOR|-|3|-|-|0.00"_s}));
    EXPECT_EQ(linhas(u"select id_rgi || rede_propria || assistencial || valor_contabil from ativo_imobiliario "
                     "where id_operadora = '%1' and id_trimestre = '%2' order by id_rgi"_s),
              (QStringList{u"R1SN99.99"_s, u"R2SN0.00"_s}));
}

TEST(ConverterDias, FileCodesMapToTheStoredBands)
{
    // Some codes stand for themselves, such as 30 and 9999, and others move to another band, such
    // as 200 to 801 and 999 to 366. A number outside the table gives -1, which leaves the caller
    // able to report it and go on.
    const std::pair<const char *, int> casos[] = {{"0", 0},
                                                  {"30", 30},
                                                  {"365", 365},
                                                  {"200", 801},
                                                  {"300", 802},
                                                  {"350", 815},
                                                  {"400", 830},
                                                  {"999", 366},
                                                  {"9999", 9999},
                                                  {"123", -1}};
    for (const auto &[codigo, dias] : casos)
        EXPECT_EQ(TXMLFinanceiroSalvar2016::ConverterDias(QString::fromLatin1(codigo)), dias) << codigo;
    // Text that is no number is a different case from an unknown number: it raises, where 123
    // gives -1.
    EXPECT_THROW(TXMLFinanceiroSalvar2016::ConverterDias(u"x"_s), EKVError);
}

// Both sides take the same due-date codes, but the liability amounts arrive as text and the asset
// amounts as currency values. A line with an unknown code is skipped and listed while the
// remaining lines are stored.
TEST_F(Salvar2016, AgeingBandsTakeTheFileCodesAndAnUnknownCodeChangesNothing)
{
    Z::TLista<Z::TIdadeSaldoPassivo> passivo;
    add(passivo, [](Z::TIdadeSaldoPassivo &p) {
        p.Vencimento = u"30"_s;
        // The text uses a point for thousands and a comma for decimals, and must be read as
        // 1234.56.
        p.Eventos = u"1.234,56"_s;
        p.DebOper = u"10"_s;
    });
    add(passivo, [](Z::TIdadeSaldoPassivo &p) {
        p.Vencimento = u"123"_s;
        // Were this amount stored or added anywhere, it would show in the queries below: the band
        // list would have a second entry, and the total row would hold 2011.56 instead of 1234.56.
        p.Eventos = u"777"_s;
    });
    Z::TLista<Z::TIdadeSaldoAtivo> ativo;
    add(ativo, [](Z::TIdadeSaldoAtivo &a) {
        a.Vencimento = u"30"_s;
        a.individualPre = 1.1_v;
        a.coletivoPos = 2.2_v;
        // This amount stays out of the band's total, which is 1.10 + 2.20 = 3.30.
        a.credOperPre = 50_v;
    });
    add(ativo, [](Z::TIdadeSaldoAtivo &a) {
        a.Vencimento = u"200"_s;
        a.individualPos = 7_v;
    });
    EXPECT_TRUE(saver.SalvarIdadeSaldo(passivo, ativo));
    EXPECT_EQ(linhas(u"select dias || ':' || evento_liquidar from idade_saldo_passivo_in24 where id_operadora = '%1' "
                     "and id_trimestre = '%2' and evento_liquidar <> 0 and dias <> 9999"_s),
              QStringList{u"30:1234.56"_s});
    // Band 9999 holds the totals of the other bands. Its total_plano is 1234.56 + 10 = 1244.56, so
    // both liability columns of the line with code 30 enter it.
    EXPECT_EQ(
        linhas(u"select evento_liquidar || '|' || total_plano from idade_saldo_passivo_in24 where id_operadora = '%1' "
               "and id_trimestre = '%2' and dias = 9999"_s),
        QStringList{u"1234.56|1244.56"_s});
    // Code 200 lands in band 801, following ConverterDias.
    EXPECT_EQ(linhas(u"select dias || ':' || total from idade_saldo_ativo_in24 where id_operadora = '%1' "
                     "and id_trimestre = '%2' and dias in (30, 801) order by dias"_s),
              (QStringList{u"30:3.30"_s, u"801:7.00"_s}));
    // The unknown code is listed, not dropped in silence.
    EXPECT_EQ(elementosDe(saver.NaoGravados()), QStringList{u"idadeSaldo, passivo, vencimento 123"_s});
}

TEST_F(Salvar2016, TheProfitAndLossTotalIsTheSumOfTheOtherLines)
{
    // Two ordinary lines are enough for a sum. The codes are read from the 2016 table, not written
    // here, and sequence 99 is left out because it is the total.
    const QStringList codigos = db.texts(
        u"select codigo from tb_lucro_prejuizo where ano = '2016' and id_sequencia <> '99' "
        "order by codigo rows 2"_s);
    const QString codigoTotal = db.scalar(
        u"select codigo from tb_lucro_prejuizo where ano = '2016' and id_sequencia = '99'"_s);
    ASSERT_EQ(codigos.size(), 2);
    for (bool comLinha99 : {false, true}) {
        Z::TLista<Z::TLucroPrejuizo> lista;
        add(lista, [&](Z::TLucroPrejuizo &l) {
            l.Conta = codigos[0];
            l.Valor = 100.25_v;
        });
        add(lista, [&](Z::TLucroPrejuizo &l) {
            l.Conta = codigos[1];
            l.Valor = -40_v;
        });
        if (comLinha99)
            add(lista, [&](Z::TLucroPrejuizo &l) {
                l.Conta = codigoTotal;
                l.Valor = 60.25_v;
            });
        EXPECT_TRUE(saver.SalvarLucroPrejuizos(lista));
        EXPECT_EQ(linhas(u"select valor from lucro_prejuizo where id_operadora = '%1' and id_trimestre = '%2' "
                         "and id_sequencia = '99'"_s),
                  QStringList{u"60.25"_s})
            << "with line 99 in the file: " << comLinha99;
    }
}

// The quarter is put together from Ano and Trimestre, so 2019 with 2 addresses 201902 and with 3
// addresses 201903. The first has a row and the second has none.
TEST_F(Salvar2016, SalvarOperadoraKeepsAnExistingQuarterAndCopiesTheLatestOne)
{
    Z::TIdentificador id;
    id.Registro = kArq;
    id.CNPJ = u"99999999000191"_s;
    id.Ano = u"2019"_s;
    id.Trimestre = u"2"_s;
    // The stored CNPJ is made different from the file's, so that an overwrite of the existing
    // quarter would be seen.
    db.exec({u"update operadora set cpf_cnpj = '11111111000111' where id_operadora = '654321'"_s});
    saver.SalvarOperadora(id);
    EXPECT_EQ(linhas(u"select cpf_cnpj from operadora where id_operadora = '%1' and id_trimestre = '%2'"_s),
              QStringList{u"11111111000111"_s});
    id.Trimestre = u"3"_s;
    // The new row mixes two sources: the name, which the identifier leaves unset, is copied from
    // an earlier quarter, while the CNPJ is the file's.
    saver.SalvarOperadora(id);
    EXPECT_EQ(
        db.texts(
            u"select nome || '|' || cpf_cnpj from operadora where id_operadora = '654321' and id_trimestre = '201903'"_s),
        QStringList{u"OPERADORA DE TESTE|99999999000191"_s});
}

TEST_F(Salvar2016, TapTypesWithoutARowAndTheLastCapitalModelWins)
{
    // The type is taken from a row that exists, since the saver fills the row that matches the
    // type in the file.
    const QString tipo = db.scalar(u"select first 1 tipoagregacaocontrato from tap where id_operadora = '654321' "
                                   "and tipoagregacaocontrato is not null"_s);
    Z::TLista<Z::TLancTesteAdequacaoPassivo> tap;
    add(tap, [&](Z::TLancTesteAdequacaoPassivo &l) {
        l.tipoAgregacaoContratos = tipo;
        l.ajusteTabuaBiometrica = u"0"_s;
        l.utilizacaoFaixaEtaria = u"1"_s;
        l.percentInflacaoMedica = 4.5;
        l.metodoInterpolacao = u"LINEAR"_s;
    });
    // No TAP row has this type. The row count taken next shows that such an entry creates none and
    // raises no error.
    add(tap, [](Z::TLancTesteAdequacaoPassivo &l) { l.tipoAgregacaoContratos = u"ZZZ"_s; });
    const int antes = db.rowCount(u"tap"_s);
    saver.SalvarTesteAdequacaoPassivo(tap);
    EXPECT_EQ(db.rowCount(u"tap"_s), antes);
    // The flags 0 and 1 of the file become N and S, and 4.5 is stored with two decimals, which
    // gives NS4.50LINEAR.
    EXPECT_EQ(
        db.texts(u"select ajustebiometrico || utilizafaixaetaria || inflacaoestimada || metodointerpolacao from tap "
                 "where id_operadora = '654321' and tipoagregacaocontrato = '%1'"_s.arg(tipo)),
        QStringList{u"NS4.50LINEAR"_s});

    // The quarter has one capital model row and the file gives two entries. The row must show 7
    // and 8.75 from the second, with the 1 of the first gone.
    Z::TLista<Z::TModeloPadraoCapital> capital;
    add(capital, [](Z::TModeloPadraoCapital &m) { m.BenefRemissaoTemp = 1; });
    add(capital, [](Z::TModeloPadraoCapital &m) {
        m.BenefRemissaoTemp = 7;
        m.DespBenefRemissaoVital = 8.75_v;
    });
    saver.SalvarModeloPadraoCapital(capital);
    EXPECT_EQ(linhas(u"select benefremissaotemp || '|' || despbenefremissaovital from modelopadraocapital "
                     "where id_operadora = '%1' and id_trimestre = '%2'"_s),
              QStringList{u"7.00|8.75"_s});
}

// The text in Movimentacao picks the column: CAMPO2 goes to vl_campo2. CAMPO9 matches no column of
// this quadro, so its amount is left out without an error.
TEST_F(Salvar2016, CrcFundsTakeTheNamedFieldsOnly)
{
    Z::TLista<Z::TFundosInvestimentosCRC> fundos;
    add(fundos, [](Z::TFundosInvestimentosCRC &f) {
        f.Movimentacao = u"CAMPO2"_s;
        f.Valor = 12.34_v;
    });
    add(fundos, [](Z::TFundosInvestimentosCRC &f) {
        f.Movimentacao = u"CAMPO9"_s;
        f.Valor = 99_v;
    });
    saver.SalvarFundosInvestimentosCRC(fundos);
    // Saving again must replace the row; the expected result is still a single row with 12.34,
    // neither two rows nor 24.68.
    saver.SalvarFundosInvestimentosCRC(fundos);
    EXPECT_EQ(linhas(u"select vl_campo1 || '|' || vl_campo2 || '|' || vl_campo5 from fundos_investimentos_crc "
                     "where id_operadora = '%1' and id_trimestre = '%2'"_s),
              QStringList{u"0.00|12.34|0.00"_s});
}

// Checks that the saver's writes belong to the caller's transaction. The trial balance is saved in
// full before the failing quadro, so keeping the old account depends on the rollback reaching back
// over that earlier call.
TEST_F(Salvar2016, AFailureInALateQuadroInsideTheFileTransactionLeavesTheQuarterAsBefore)
{
    inserir(kArq, kTriArq, u"1"_s, "1", "1", "1", "5");
    Z::TAtivoVinculado ativos;
    // Two properties with the same RGI break the table's key, so the failure comes from the engine
    // after the new trial balance has already replaced the old one.
    for (int i = 0; i < 2; ++i)
        add(ativos.ListAtivoImobiliario, [](Z::TAtivoImobiliario &a) { a.RGI = u"DUPLICADO"_s; });
    try {
        // Declared inside the try block, the transaction is destroyed as the exception leaves it.
        // The rollback is therefore done before the handler and the checks after it run.
        TKVTransaction tx;
        saver.SalvarBalancete(contas({u"2"_s, u"3"_s}));
        saver.SalvarAtivoVinculado(ativos);
        tx.Commit();
        ADD_FAILURE() << "no error raised";
    } catch (const EKVError &e) {
        // Only the start is compared, because the engine's own text follows the two line breaks.
        EXPECT_TRUE(
            e.message().startsWith(u"Ocorreu um erro ao tentar salvar um registro na tabela Ativo_Imobiliario.\n\n"_s))
            << e.message().toStdString();
    }
    // The text 15.00 is account 1 joined with its final balance 5.00, the row put in at the start.
    // Accounts 2 and 3 are gone again.
    EXPECT_EQ(
        linhas(
            u"select id_conta || saldo_final from balancete where id_operadora = '%1' and id_trimestre = '%2' order by id_conta"_s),
        QStringList{u"15.00"_s});
    EXPECT_EQ(db.rowCount(u"ativo_imobiliario"_s), 0);
}

// Month-keyed quadros of 2017: movement codes of the test's own catalogue lines.
class Salvar2017 : public Salvar2016 {
protected:
    // The two catalogue lines give movement codes 9901 and 9902 a known identifier for 2017. Each
    // insert takes the highest id plus one, and the second has to run after the first so that it
    // sees the new highest.
    void SetUp() override
    {
        Salvar2016::SetUp();
        db.exec(
            {u"insert into MovimentacaoDiops (MovimentacaoDiopsID, ano, codigo, identificador) values "
             "((select coalesce(max(MovimentacaoDiopsID), 0) + 1 from MovimentacaoDiops), '2017', 9901, 'ID_TESTE_1')"_s,
             u"insert into MovimentacaoDiops (MovimentacaoDiopsID, ano, codigo, identificador) values "
             "((select coalesce(max(MovimentacaoDiopsID), 0) + 1 from MovimentacaoDiops), '2017', 9902, 'ID_TESTE_2')"_s});
    }
    // Puts in a stored amount of 1 for one month. The table name also forms the key column's name,
    // by adding ID, so the helper works only for tables that follow that pattern and have these
    // columns.
    void Mes(const QString &tabela, const QString &mes, const QString &identificador) const
    {
        db.exec({u"insert into %1 (%1ID, id_operadora, anomes, valor, identificador) values "
                 "((select coalesce(max(%1ID), 0) + 1 from %1), '654321', '%2', 1, '%3')"_s.arg(
                     tabela, mes, identificador)});
    }
    // The quarter 201702 covers April to June 2017, so 201704 and 201705 fall inside it while
    // 201701 and 201612 do not. The rows of these tables are found by month, not by a quarter
    // column.
    TXMLFinanceiroSalvar2016 saver17{kArq, u"201702"_s};
};

TEST_F(Salvar2017, PeslMovementReplacesOnlyTheMonthsTheFileCarries)
{
    Mes(u"MovEventoIndenizavel"_s, u"201701"_s, u"ID_TESTE_1"_s);
    Mes(u"MovEventoIndenizavel"_s, u"201704"_s, u"ID_TESTE_1"_s);
    Z::TLista<Z::TMovPESL> lista;
    // Two movements share a month, so clearing the month before each line, and not once for the
    // month, would lose the first. The code 1234567 has no catalogue line; its amount is stored
    // all the same, with a null identifier.
    const struct {
        QString anoMes;
        int movimentacao;
        TKVCurrency valor;
    } movimentos[] = {
        // clang-format off
        {u"201704"_s, 9901,    5.5_v},
        {u"201704"_s, 9902,    6_v},
        {u"201705"_s, 1234567, 7_v},
        // clang-format on
    };
    for (const auto &[anoMes, movimentacao, valor] : movimentos)
        add(lista, [&](Z::TMovPESL &m) {
            m.AnoMes = anoMes;
            m.Movimentacao = movimentacao;
            m.Valor = valor;
        });
    saver17.SalvarMovPESL(lista);
    EXPECT_EQ(
        db.texts(u"select anomes || '|' || coalesce(identificador, '-') || '|' || valor from MovEventoIndenizavel "
                 "order by anomes, identificador"_s),
        (QStringList{u"201701|ID_TESTE_1|1.00"_s,
                     u"201704|ID_TESTE_1|5.50"_s,
                     u"201704|ID_TESTE_2|6.00"_s,
                     u"201705|-|7.00"_s}));
    // The movement goes to the month-keyed table alone; this other table must stay empty.
    EXPECT_EQ(db.rowCount(u"MovPESLLancamento"_s), 0);
}

// The stored row for 201704 has another identifier than the file's movement 9902, and still goes:
// the month is replaced, not matched line by line. The row of 201612 belongs to another quarter
// and stays.
TEST_F(Salvar2017, CededMonthsOfOtherQuartersAreKept)
{
    Mes(u"CORRESPCEDIDA"_s, u"201612"_s, u"ID_TESTE_1"_s);
    Mes(u"CORRESPCEDIDA"_s, u"201704"_s, u"ID_TESTE_1"_s);
    Z::TLista<Z::TcorresponsabilidadeCedida> lista;
    add(lista, [](Z::TcorresponsabilidadeCedida &c) {
        c.Mes = u"201704"_s;
        c.Movimentacao = u"9902"_s;
        c.Valor = 3_v;
    });
    saver17.SalvarCorresponsabilidadeCedida(lista);
    EXPECT_EQ(db.texts(u"select anomes || '|' || identificador || '|' || valor from CORRESPCEDIDA order by anomes"_s),
              (QStringList{u"201612|ID_TESTE_1|1.00"_s, u"201704|ID_TESTE_2|3.00"_s}));
    // With no lines there is no month to replace, so both rows remain.
    saver17.SalvarCorresponsabilidadeCedida({});
    EXPECT_EQ(db.rowCount(u"CORRESPCEDIDA"_s), 2) << "an empty list deletes nothing";
}

TEST_F(Salvar2016, CrcCreditsMakeOneRowPerRunNamedFromTheRegister)
{
    // Only 111111 is put in the register. The other operator in the list has no entry, so its row
    // gets a name made from its number.
    db.exec(
        {u"insert into tb_operadora (id_operadora, nome, operadora_ans) values ('111111', 'CONTRAPARTE UM', 'S')"_s});
    Z::TLista<Z::TCreditosDebitosCRC> lista;
    // Neighbouring lines of the same operator form one run and share a row, each filling its own
    // column. CAMPO10 and CAMPO11 check that the whole name is matched: a slip between them would
    // change the 10.00 expected in vl_campo10.
    const struct {
        QString operadora, movimentacao;
        TKVCurrency valor;
    } creditos[] = {
        // clang-format off
        {u"111111"_s, u"CAMPO2"_s,  1_v},
        {u"111111"_s, u"CAMPO10"_s, 10_v},
        {u"111111"_s, u"CAMPO11"_s, 11_v},
        {u"222222"_s, u"CAMPO3"_s,  3_v},
        // clang-format on
    };
    for (const auto &[operadora, movimentacao, valor] : creditos)
        add(lista, [&](Z::TCreditosDebitosCRC &c) {
            c.Operadora = operadora;
            c.Movimentacao = movimentacao;
            c.Valor = valor;
        });
    saver.SalvarCreditosDebitosCRC(lista);
    // The second save must leave one row per operator with the same amounts.
    saver.SalvarCreditosDebitosCRC(lista);
    EXPECT_EQ(
        linhas(u"select registro_ans || '|' || nome || '|' || vl_campo2 || '|' || vl_campo3 || '|' || vl_campo10 "
               "from creditos_debitos_crc where id_operadora = '%1' and id_trimestre = '%2' order by registro_ans"_s),
        (QStringList{u"111111|CONTRAPARTE UM|1.00|0.00|10.00"_s, u"222222|Importado XML 222222|0.00|3.00|0.00"_s}));
}

// The plan picks the group of columns and the movement picks the row, so the lines PLA 80 and PCE
// 80 meet in row 80. The row with code -1 holds the sum of each column.
TEST_F(Salvar2016, AnalyticTableAndCoResponsibilitySegregationCarryTheirTotals)
{
    Z::TLista<Z::TQuadroAnalitico> analitico;
    const struct {
        QString plano;
        int movimentacao;
        TKVCurrency contraEmitida, correspCedida, eventosConhecidos;
    } linhasAnalitico[] = {
        // clang-format off
        {u"PLA"_s, 80, 1_v,    2_v,  3_v},
        {u"PLA"_s, 81, 10_v,   20_v, 30_v},
        {u"PCE"_s, 80, 100_v,  0_v,  0_v},
        {u"PLA"_s, 77, 1000_v, 0_v,  0_v},
        // clang-format on
    };
    // Movement 77 has no row in the quadro, and its 1000 must stay out of the totals too: the
    // expected sum is 1 + 10 = 11, not 1011.
    for (const auto &l : linhasAnalitico)
        add(analitico, [&](Z::TQuadroAnalitico &q) {
            q.Plano = l.plano;
            q.Movimentacao = l.movimentacao;
            q.ContraEmitida = l.contraEmitida;
            q.CorrespCedida = l.correspCedida;
            q.EventosConhecidos = l.eventosConhecidos;
        });
    saver.SalvarQuadroAnalitico(analitico);
    // A second save must not add to the first, neither in the rows nor in the row of totals.
    saver.SalvarQuadroAnalitico(analitico);
    EXPECT_EQ(
        linhas(u"select codigo || '|' || vladesaocontraprestacao || '|' || vladesaoccedida || '|' || vladesaoevento || "
               u"'|' || "
               "vlempresarialcontraprestacao from quadroanalitico where id_operadora = '%1' and id_trimestre = '%2' "
               "order by codigo"_s),
        (QStringList{u"-1|11.00|22.00|33.00|100.00"_s, u"80|1.00|2.00|3.00|100.00"_s, u"81|10.00|20.00|30.00|0.00"_s}));

    Z::TLista<Z::TSegregacaoCorresponsabilidade> segregacao;
    const struct {
        int movimentacao;
        TKVCurrency eventos, outros;
    } linhasSegregacao[] = {{82, 1.25_v, 2_v}, {83, 4_v, 8_v}};
    for (const auto &[movimentacao, eventos, outros] : linhasSegregacao)
        add(segregacao, [&](Z::TSegregacaoCorresponsabilidade &s) {
            s.Movimentacao = movimentacao;
            s.DespesasEventos = eventos;
            s.DespesasOutros = outros;
        });
    saver.SalvarSegregacaoCorresponsabilidade(segregacao);
    // The totals are 1.25 + 4 = 5.25 for the events and 2 + 8 = 10 for the other expenses, each
    // kept in the row with code -1.
    EXPECT_EQ(linhas(u"select codigo || '|' || despesaesavisado || '|' || peona from segregacaocorresp "
                     "where id_operadora = '%1' and id_trimestre = '%2' order by codigo"_s),
              (QStringList{u"-1|5.25|10.00"_s, u"82|1.25|2.00"_s, u"83|4.00|8.00"_s}));
}

TEST_F(Salvar2016, AnUnknownPeslCareTypeRaisesAndAnEmptyContractListKeepsTheRows)
{
    Z::TLista<Z::TlancSaldoProvEventosSinistrosLiq> saldo;
    add(saldo, [](Z::TlancSaldoProvEventosSinistrosLiq &s) {
        s.contrato = u"IND"_s;
        s.aviso = u"30"_s;
        // The contract and the notice period are filled in, which leaves the care type as the
        // value that has no match. It raises here, where some other quadros list an unknown code
        // and go on.
        s.atendimento = u"XXXX"_s;
    });
    EXPECT_THROW(saver.SalvarSaldoProvEventosSinistrosLiq(saldo), EKVError);

    Z::TLista<Z::TContrato> contratos;
    add(contratos, [](Z::TContrato &c) {
        c.tipoContrato = u"COL"_s;
        c.Operadora = u"111111"_s;
        c.quantidadeVidas = 12;
        c.Valor = 9.5_v;
    });
    saver.SalvarContrato(contratos);
    // An empty list is taken as nothing to do, so the contract saved just before must still be
    // there.
    saver.SalvarContrato({});
    EXPECT_EQ(
        linhas(u"select tipo_contrato || '|' || registro_ans || '|' || quantidade_vida || '|' || valor from contrato "
               "where id_operadora = '%1' and id_trimestre = '%2'"_s),
        QStringList{u"COL|111111|12|9.50"_s});
}

// The file does not give the number of beneficiaries, but its type of claim tells on which side of
// 100000 it lies. A stored count on the same side is kept; a missing or contrary one is replaced
// by the nearest number, 100000 for the 30-day type and 99999 for the 60-day type.
TEST_F(Salvar2016, SegregationKeepsACountThatAgreesWithTheFileAndReplacesOneThatDoesNot)
{
    struct Caso {
        const char *armazenada; // nullptr: no stored count
        Z::TTipoSinistro tipo;
        QString esperada;
    };
    // The stored 1200 appears with both types: it agrees with the 60-day one and stays, and
    // contradicts the 30-day one and becomes 100000. A stored zero counts as a real number below
    // the limit and is not treated as missing.
    const Caso casos[] = {{nullptr, Z::TTipoSinistro::ProvEventoSinistrosLiq30, u"100000"_s},
                          {nullptr, Z::TTipoSinistro::ProvEventoSinistrosLiq60, u"99999"_s},
                          {"150000", Z::TTipoSinistro::ProvEventoSinistrosLiq30, u"150000"_s},
                          {"1200", Z::TTipoSinistro::ProvEventoSinistrosLiq60, u"1200"_s},
                          {"1200", Z::TTipoSinistro::ProvEventoSinistrosLiq30, u"100000"_s},
                          {"0", Z::TTipoSinistro::ProvEventoSinistrosLiq60, u"0"_s}};
    for (const Caso &c : casos) {
        // Each case starts without a count, so the result of the previous one cannot pass for a
        // stored value.
        db.exec({u"delete from segregacao_beneficiario"_s});
        // The count belongs to 2018, the year before the quarter 201902, and the check below looks
        // it up under that same year.
        if (c.armazenada)
            db.exec({u"insert into segregacao_beneficiario (segregacao_beneficiarioid, id_operadora, id_exercicio, "
                     "qtd_beneficiario) values (7, '654321', '2018', %1)"_s.arg(QString::fromLatin1(c.armazenada))});
        Z::TLista<Z::TSegregacao> lista;
        add(lista, [&](Z::TSegregacao &g) {
            g.TipoSinistro = c.tipo;
            g.EventosSinistrosAte = 1.5_v;
            g.EventosSinistrosCorrespPos = 4_v;
        });
        EXPECT_TRUE(saver.SalvarSegregacao(lista));
        EXPECT_EQ(db.texts(u"select qtd_beneficiario from segregacao_beneficiario where id_operadora = '654321' "
                           "and id_exercicio = '2018'"_s),
                  QStringList{c.esperada})
            << (c.armazenada ? c.armazenada : "none");
    }
    // One row after six saves shows that each save replaced the quarter's segregation. The two
    // amounts also land in separate columns, up to 30 days and over 30 days.
    EXPECT_EQ(linhas(u"select valor_ate_30dias || '|' || valor_mais_30diasca from segregacao where id_operadora = '%1' "
                     "and id_trimestre = '%2'"_s),
              QStringList{u"1.50|4.00"_s});
    // Without lines the call returns false and leaves the count alone; the 0 is the one stored by
    // the last case.
    EXPECT_FALSE(saver.SalvarSegregacao({}));
    EXPECT_EQ(db.texts(u"select qtd_beneficiario from segregacao_beneficiario"_s), QStringList{u"0"_s});
}

TEST_F(Salvar2016, CoverageSetsTheProcedureAndOriginColumnAndItsTotals)
{
    // Saving an empty list still creates the quarter's rows, which gives the test a plan that
    // exists. The plan is read back and not written here, so the test does not depend on the codes
    // in use.
    saver.SalvarCoberturaAssistecial({});
    const QString plano =
        linhas(u"select first 1 plano from cobert_assist where id_operadora = '%1' and id_trimestre = '%2' "
               "and cobertura = '1'"_s)
            .value(0);
    // value(0) gives an empty text when the query finds nothing, and the rest of the test would
    // then have no plan to work with.
    ASSERT_FALSE(plano.isEmpty());
    Z::TLista<Z::TCoberturaAssistencialHospitalar> lista;
    // The procedure picks the first part of the column and the origin its ending: 1 with 4 is
    // valorexameou, 0 with 0 and with 1 are both consultations. The last line names a plan the
    // quadro does not have.
    const struct {
        QString plano;
        int procedimento, origem;
        TKVCurrency valor;
    } valores[] = {
        // clang-format off
        {plano,     1, 4, 9_v},
        {plano,     0, 0, 2.5_v},
        {plano,     0, 1, 1_v},
        {u"ZZZ"_s,  0, 0, 50_v},
        // clang-format on
    };
    for (const auto &v : valores)
        add(lista, [&](Z::TCoberturaAssistencialHospitalar &c) {
            c.Plano = v.plano;
            c.Procedimento = v.procedimento;
            c.Origem = v.origem;
            c.Valor = v.valor;
        });
    saver.SalvarCoberturaAssistecial(lista);
    // The consultations add up to 2.5 + 1 = 3.50 in valorconsultatt and in totaltt. The 9 of
    // origin 4 has its own total in totalou and stays out of totaltt, which would otherwise be
    // 12.50.
    EXPECT_EQ(
        linhas(u"select valorexameou || '|' || totalou || '|' || valorconsultatt || '|' || totaltt || '|' || totalrp "
               "from cobert_assist where id_operadora = '%1' and id_trimestre = '%2' and plano = '"_s +
               plano + u"' and cobertura = '1'"_s),
        QStringList{u"9.00|9.00|3.50|3.50|2.50"_s});
    // Summed over every row of the quarter, so the 50 of the unknown plan cannot have gone to
    // another plan either.
    EXPECT_EQ(
        linhas(u"select sum(totalrp) || '' from cobert_assist where id_operadora = '%1' and id_trimestre = '%2'"_s),
        QStringList{u"2.50"_s});

    Z::TLista<Z::TCoberturaAssistencialHospitalar> ruim;
    add(ruim, [&](Z::TCoberturaAssistencialHospitalar &c) {
        c.Plano = plano;
        c.Procedimento = 1;
        // The plan and the procedure are known, so the origin is the one thing that can be
        // refused, and the message must name it.
        c.Origem = 9;
    });
    try {
        saver.SalvarCoberturaAssistecial(ruim);
        ADD_FAILURE() << "no error raised";
    } catch (const EKVError &e) {
        EXPECT_EQ(e.message(), u"Origem 9 da cobertura assistencial não é conhecida."_s);
    }
}

// The values of one plan go in one statement: the last value the file gives a column
// wins, a plan spelled with trailing spaces is the same plan, and an unknown code late in
// the file stops it before any value is written.
TEST_F(Salvar2016, CoverageValuesOfAPlanTakeTheLastValueOfEachColumn)
{
    saver.SalvarCoberturaAssistecial({});
    const QString plano =
        linhas(u"select first 1 plano from cobert_assist where id_operadora = '%1' and id_trimestre = '%2' "
               "and cobertura = '1'"_s)
            .value(0);
    ASSERT_FALSE(plano.isEmpty());
    // Returns a filler for add. It captures by copy because the arguments of the outer call are
    // gone by the time the filler runs.
    const auto valor = [](const QString &p, int procedimento, int origem, TKVCurrency v) {
        return [=](Z::TCoberturaAssistencialHospitalar &c) {
            c.Plano = p;
            c.Procedimento = procedimento;
            c.Origem = origem;
            c.Valor = v;
        };
    };
    // The consultation column receives 1, 2 and 3 and the exam column 7 and 8, with other lines in
    // between. Taking the last values gives 3.00 and 8.00; adding them up would give 6.00 and
    // 15.00.
    Z::TLista<Z::TCoberturaAssistencialHospitalar> lista;
    add(lista, valor(plano, 0, 0, 1_v));
    add(lista, valor(plano + u"  "_s, 0, 0, 2_v));
    add(lista, valor(plano, 1, 1, 7_v));
    add(lista, valor(u"ZZZ"_s, 0, 0, 50_v));
    add(lista, valor(plano, 0, 0, 3_v));
    add(lista, valor(plano + u" "_s, 1, 1, 8_v));
    saver.SalvarCoberturaAssistecial(lista);
    // Null is shown as a dash, because the end of the test has to tell a column that was not
    // filled from one holding zero.
    const QString sql = u"select coalesce(valorconsultarp, '-') || '|' || coalesce(valorexamerc, '-') || '|' || "
                        "coalesce(totalrp, '-') || '|' || coalesce(totalrc, '-') from "
                        "cobert_assist where id_operadora = '%1' and id_trimestre = '%2' and plano = '"_s +
                        plano + u"' and cobertura = '1'"_s;
    EXPECT_EQ(linhas(sql), QStringList{u"3.00|8.00|3.00|8.00"_s});

    // The good value comes first, so a saver that wrote line by line would leave 99 in the table
    // before it met the unknown procedure.
    Z::TLista<Z::TCoberturaAssistencialHospitalar> ruim;
    add(ruim, valor(plano, 0, 0, 99_v));
    add(ruim, valor(plano, 9, 0, 1_v));
    try {
        saver.SalvarCoberturaAssistecial(ruim);
        ADD_FAILURE() << "no error raised";
    } catch (const EKVError &e) {
        EXPECT_EQ(e.message(), u"Procedimento 9 da cobertura assistencial não é conhecido."_s);
    }
    // The quadro made again for the file holds none of its values.
    EXPECT_EQ(linhas(sql), QStringList{u"-|-|-|-"_s});
}

// Before 2019 the file's ceded amount is not stored: a line keeps the one quarter
// creation gave it, and a movement the quadro lacks is left out of the totals.
TEST_F(Salvar2016, AnalyticTableBefore2019KeepsTheCededColumn)
{
    // The last quarter before 2019 is the nearest one to the change. It needs its own operadora
    // row and its own saver, as the fixture's are for 201902.
    const QString tri = u"201804"_s;
    InsertOperadora(kArq, tri);
    TXMLFinanceiroSalvar2016 antigo{kArq, tri};
    Z::TLista<Z::TQuadroAnalitico> analitico;
    add(analitico, [](Z::TQuadroAnalitico &q) {
        q.Plano = u"PLA"_s;
        q.Movimentacao = 80;
        q.ContraEmitida = 1_v;
        // This is the amount that must not be stored: the ceded column is expected to stay at 0.00
        // in the line and in the total.
        q.CorrespCedida = 2_v;
        q.EventosConhecidos = 3_v;
    });
    add(analitico, [](Z::TQuadroAnalitico &q) {
        q.Plano = u"PLA"_s;
        // Movement 77 again has no row, so the total of the first column is 1.00 and not 1001.00.
        q.Movimentacao = 77;
        q.ContraEmitida = 1000_v;
    });
    antigo.SalvarQuadroAnalitico(analitico);
    antigo.SalvarQuadroAnalitico(analitico);
    EXPECT_EQ(db.texts(u"select codigo || '|' || vladesaocontraprestacao || '|' || vladesaoccedida || "
                       "'|' || vladesaoevento from quadroanalitico where id_operadora = '%1' and id_trimestre = '%2' "
                       "and codigo in (-1, 80) order by codigo"_s.arg(kArq, tri)),
              (QStringList{u"-1|1.00|0.00|3.00"_s, u"80|1.00|0.00|3.00"_s}));
}

// Lines with the same operator, due date and type become one row with the balances added. Saving
// twice must give the same rows and must not register the new operator a second time.
TEST_F(Salvar2016, EventualIntercambioMergesEqualRowsAndRegistersNewCounterpartiesOnce)
{
    db.exec(
        {u"insert into tb_operadora (id_operadora, nome, operadora_ans) values ('111111', 'JÁ REGISTRADA', 'S')"_s});
    const TDateTime venc = KVDate::EncodeDate(2019, 7, 1);
    Z::TLista<Z::TIntercambioEventual> lista;
    using T = Z::TTipoIntercambio;
    // The first two lines differ only in balance and care type, so they merge into 10 + 5.5 =
    // 15.50 and keep the M that one of them gives. The third has another operator and type and
    // stays apart.
    const struct {
        QString operadora;
        TKVCurrency saldo;
        QString assistencia;
        T tipo;
    } saldos[] = {
        // clang-format off
        {u"222222"_s, 10_v,  u"M"_s,   T::IntercambioAReceber},
        {u"222222"_s, 5.5_v, QString(), T::IntercambioAReceber},
        {u"111111"_s, 1_v,   QString(), T::IntercambioAPagar},
        // clang-format on
    };
    for (const auto &[operadora, saldo, assistencia, tipo] : saldos)
        add(lista, [&](Z::TIntercambioEventual &i) {
            i.Operadora = operadora;
            i.Saldo = saldo;
            i.DataVencimento = venc;
            i.Assistencia = assistencia;
            i.TipoIntercambio = tipo;
        });
    EXPECT_TRUE(saver.SalvarIntercambioEventual(lista));
    EXPECT_TRUE(saver.SalvarIntercambioEventual(lista));
    // The id is the position of the first line of each row, so the merged second line leaves a gap
    // and the ids are 0 and 2. The type is stored as R for receivable and P for payable.
    EXPECT_EQ(
        linhas(
            u"select id || '|' || tipo || '|' || registrooperadora || '|' || datavencimento || '|' || saldointercambio "
            "|| '|' || coalesce(tipocobertura, '-') from intercambio_eventual where id_operadora = '%1' "
            "and id_trimestre = '%2' order by id"_s),
        (QStringList{u"0|R|222222|2019-07-01|15.50|M"_s, u"2|P|111111|2019-07-01|1.00|-"_s}));
    // The operator already in the register keeps its name. The unknown one is added with a fixed
    // name that marks it as imported.
    EXPECT_EQ(
        db.texts(
            u"select id_operadora || '|' || nome || '|' || operadora_ans from tb_operadora where id_operadora in ('111111', '222222') order by id_operadora"_s),
        (QStringList{u"111111|JÁ REGISTRADA|S"_s, u"222222|**Operadora importada do XML**|S"_s}));
    // Here an empty list returns false and still removes the quarter's rows, unlike the contract
    // and segregation quadros.
    EXPECT_FALSE(saver.SalvarIntercambioEventual({}));
    EXPECT_EQ(db.rowCount(u"intercambio_eventual"_s), 0);
}

TEST_F(Salvar2016, In20EntriesGoUnderTheFirstAccountInOrder)
{
    Z::TLista<Z::TIN20> contasIN20;
    // One code has dots and the other has none; both are stored as plain digits, so 2.1.8.8.1
    // becomes 21881.
    const struct {
        QString codigo;
        TKVCurrency pago, saldoFinal;
    } tributos[] = {{u"2.1.8.8.1"_s, 0_v, 100_v}, {u"21882"_s, 3_v, 0_v}};
    for (const auto &[codigo, pago, saldoFinal] : tributos)
        add(contasIN20, [&](Z::TIN20 &i) {
            i.Codigo = codigo;
            i.DataCompetencia = u"2019-06-30"_s;
            i.ValorPago = pago;
            i.valorSaldoFinal = saldoFinal;
        });
    Z::TLista<Z::TlancContaCorrenteCooperado> lancamentos;
    // The entries do not name an account. They differ in name, number of instalments and month, so
    // the check can follow each one to its sequence number.
    for (int n = 1; n <= 3; ++n)
        add(lancamentos, [&](Z::TlancContaCorrenteCooperado &l) {
            l.tipoImposto = u"IR"_s;
            l.nomeImposto = u"IMPOSTO %1"_s.arg(n);
            l.qtdeParcelas = n;
            l.DataCompetencia = KVDate::EncodeDate(2019, n, 1);
        });
    EXPECT_TRUE(saver.SalvarIN20(contasIN20, lancamentos));
    EXPECT_EQ(linhas(u"select id_conta || '|' || dtcompetencia || '|' || valorpagotrim || '|' || valorsaldofinaltrim "
                     "from tributo_conta where id_operadora = '%1' and id_trimestre = '%2' order by id_conta"_s),
              (QStringList{u"21881|2019-06-30|0.00|100.00"_s, u"21882|2019-06-30|3.00|0.00"_s}));
    // All three go under 21881, the first account of the file, numbered 1 to 3 in the order of the
    // list.
    EXPECT_EQ(linhas(u"select id_conta || '|' || sequencia || '|' || nomeimposto || '|' || qtdeparcelas || '|' || "
                     u"datacompetencia "
                     "from tributo_saldo where id_operadora = '%1' and id_trimestre = '%2' order by sequencia"_s),
              (QStringList{u"21881|1|IMPOSTO 1|1|2019-01-01"_s,
                           u"21881|2|IMPOSTO 2|2|2019-02-01"_s,
                           u"21881|3|IMPOSTO 3|3|2019-03-01"_s}));
    // An entry without a date of its own keeps none, not the engine's zero date.
    EXPECT_EQ(linhas(u"select coalesce(dataadesaorefis, 'null') from tributo_saldo where id_operadora = '%1' and "
                     "id_trimestre = '%2' and sequencia = 1"_s),
              QStringList{u"null"_s});

    Z::TLista<Z::TIN20> ruim;
    add(ruim, [](Z::TIN20 &i) {
        i.Codigo = u"21881"_s;
        // The date is a real one but written day first. The saver accepts the XML form alone and
        // repeats the refused text in its message.
        i.DataCompetencia = u"30/06/2019"_s;
    });
    try {
        saver.SalvarIN20(ruim, lancamentos);
        ADD_FAILURE() << "no error raised";
    } catch (const EKVError &e) {
        EXPECT_EQ(e.message(), u"Data enviada não está no formato XML(yyyy-mm-dd) 30/06/2019"_s);
    }
    // Entries need an account to stand under. With no accounts the call returns false and stores
    // none of them, even though three are passed.
    EXPECT_FALSE(saver.SalvarIN20({}, lancamentos));
    EXPECT_EQ(db.rowCount(u"tributo_saldo"_s), 0);
}

// Both quadros start from lines that exist for the quarter, and the file's amounts fill those with
// a matching month and movement. So each one is saved empty first, and a movement code is read
// from the lines that this creates.
TEST_F(Salvar2016, PremiumsToPassOnAndToReceiveFillTheQuartersLines)
{
    TXMLFinanceiroSalvar2016 saver16{kArq, u"201602"_s};
    InsertOperadora(kArq, u"201602"_s);
    saver16.SalvarCPRepassar({});
    // The join through the identifier gives a code that belongs to the 2016 catalogue and also has
    // a line in the quarter; a code without a line would leave the save nothing to fill.
    const QString qualquer = db.scalar(
        u"select first 1 m.codigo from movimentacaodiops m join cprepassar r on "
        "r.identificador = m.identificador where m.ano = '2016' and r.operadoraid = '654321'"_s);
    ASSERT_FALSE(qualquer.isEmpty());
    Z::TLista<Z::TCPRepassar> repassar;
    add(repassar, [&](Z::TCPRepassar &c) {
        // The month is written with a hyphen here and stored as 201605. The lines to receive below
        // use the form without it.
        c.AnoMes = u"2016-05"_s;
        c.Movimentacao = qualquer.toInt();
        c.Valor = 12.5_v;
    });
    saver16.SalvarCPRepassar(repassar);
    // The quarter's other lines hold zero, so this filter leaves just the one the file filled.
    EXPECT_EQ(db.texts(u"select anomes || '|' || valor from cprepassar where operadoraid = '654321' and valor <> 0"_s),
              QStringList{u"201605|12.50"_s});

    Z::TCPReceber receber;
    receber.ReceitaProRata = false;
    // Saved once without lines to create the ones the next query reads. The false in
    // ReceitaProRata is checked at the end, as N.
    saver16.SalvarCPReceber(receber);
    const QString mov = db.scalar(u"select first 1 m.codigo from movimentacaodiops m join cpreceberlancamento l on "
                                  "l.identificador = m.identificador where m.ano = '2016'"_s);
    ASSERT_FALSE(mov.isEmpty());
    // The two lines share the month and the movement and differ in TipoPlano, which picks the
    // columns: P fills the provisioned pair and C the contribution pair. Both must end in one row,
    // 1, 2, 3 and 4, without the second clearing the first.
    add(receber.ListaLancamento, [&](Z::TCPReceberLancamento &l) {
        l.AnoMes = u"201606"_s;
        l.Movimentacao = mov.toInt();
        l.PlanosIndividuais = 1_v;
        l.PlanosColetivos = 2_v;
        l.TipoPlano = u"P"_s;
    });
    add(receber.ListaLancamento, [&](Z::TCPReceberLancamento &l) {
        l.AnoMes = u"201606"_s;
        l.Movimentacao = mov.toInt();
        l.PlanosIndividuais = 3_v;
        l.PlanosColetivos = 4_v;
        l.TipoPlano = u"C"_s;
    });
    saver16.SalvarCPReceber(receber);
    EXPECT_EQ(
        db.texts(u"select l.anomes || '|' || l.provisionadoindividual || '|' || l.provisionadocoletivo || '|' || "
                 "l.contraprestacaoindividual || '|' || l.contraprestacaocoletivo from cpreceberlancamento l join "
                 "cpreceber c "
                 "on c.cpreceberid = l.cpreceberid where c.operadoraid = '654321' and (l.provisionadoindividual <> 0 "
                 "or l.contraprestacaoindividual <> 0)"_s),
        QStringList{u"201606|1.00|2.00|3.00|4.00"_s});
    EXPECT_EQ(db.texts(u"select receitaprorata from cpreceber where operadoraid = '654321'"_s), QStringList{u"N"_s});
}

// The market-risk lines replace the quarter's; each code of the file comes back as the
// window keeps it, and a line the table cannot hold is listed, not dropped in silence.
TEST_F(Salvar2016, MarketRiskLinesReplaceTheQuartersAndTheOnesThatCannotBeStoredAreListed)
{
    // The account goes into the list that the file's lines are checked against. The old line of 99
    // stands in the quarter before the save and must be gone after it.
    db.exec({u"insert into RISCO_MERCADO_CONTA (CONTA, DESCRICAO) values ('121110001', 'CONTA A')"_s,
             u"insert into RISCO_MERCADO (id_operadora, id_trimestre, conta_contabil, valor, sinal, prazo_medio, "
             u"indexador) "
             "values ('654321', '201902', '121110001', 99, '+', 1, 'IGPM')"_s});
    // The first three lines are good and cover both signs and three indexes. Each of the other
    // four has exactly one bad value, in order the account, the sign, the term and the index, so
    // each reason can be matched to its cause.
    const struct {
        const char16_t *conta, *valor, *sinal, *prazo, *indexador;
    } linhasArquivo[] = {
        {u"121110001", u"1500.5", u"P", u"005", u"PRE"},
        {u"121110001", u"-2.25", u"N", u"000", u"POS"},
        {u"121110001", u"3", u"P", u"120", u"CAMBIAL"},
        {u"999999999", u"1", u"P", u"001", u"IPCA"},
        {u"121110001", u"1", u"X", u"001", u"IPCA"},
        {u"121110001", u"1", u"P", u"A1", u"IPCA"},
        {u"121110001", u"1", u"P", u"001", u"SELIC"},
    };
    Z::TLista<Z::TRiscoMercado> lista;
    for (const auto &l : linhasArquivo)
        add(lista, [&](Z::TRiscoMercado &r) {
            r.ContaContabil = QString::fromUtf16(l.conta);
            r.Valor = QString::fromUtf16(l.valor);
            r.Sinal = QString::fromUtf16(l.sinal);
            r.PrazoPonderado = QString::fromUtf16(l.prazo);
            r.Indexador = QString::fromUtf16(l.indexador);
        });
    saver.SalvarRiscoMercado(lista);
    // The codes become the stored forms: P and N turn into + and -, 005 into 5 and PRE into
    // Pré-fixado. The amount keeps its own minus sign next to the stored one.
    EXPECT_EQ(
        linhas(u"select conta_contabil || '|' || valor || '|' || sinal || '|' || prazo_medio || '|' || indexador "
               "from risco_mercado where id_operadora = '%1' and id_trimestre = '%2' order by risco_mercado_id"_s),
        (QStringList{u"121110001|1500.50|+|5|Pré-fixado"_s,
                     u"121110001|-2.25|-|0|Pós-fixado"_s,
                     u"121110001|3.00|+|120|Cambial"_s}));
    QStringList motivos;
    for (const TValorNaoGravado &v : saver.NaoGravados())
        motivos << v.elemento + u" - "_s + v.motivo.section(u' ', 0, 2);
    EXPECT_EQ(motivos,
              (QStringList{u"quadroRiscoMercado, conta 999999999 - A conta \"999999999\""_s,
                           u"quadroRiscoMercado, conta 121110001 - O sinal \"X\""_s,
                           u"quadroRiscoMercado, conta 121110001 - O prazo médio"_s,
                           u"quadroRiscoMercado, conta 121110001 - O indexador \"SELIC\""_s}));

    // A file without the quadro leaves the quarter without lines.
    TXMLFinanceiroSalvar2016 outro{kArq, kTriArq};
    outro.SalvarRiscoMercado({});
    EXPECT_EQ(linhas(u"select count(*) from risco_mercado where id_operadora = '%1' and id_trimestre = '%2'"_s),
              QStringList{u"0"_s});
    EXPECT_TRUE(outro.NaoGravados().empty());
}

// Without the market-risk list the file's accounts are stored as they are (in the
// chart's form), with one warning that names the missing list; once it is installed,
// an account it lacks is listed as not stored again.
TEST_F(Salvar2016, WithoutTheMarketRiskListTheFilesAccountsAreKeptWithOneWarning)
{
    ReferenceFolder referencia;
    // Everything but the account is valid, so a line can be refused for its account alone.
    const auto linhaRisco = [](Z::TLista<Z::TRiscoMercado> &lista, const QString &conta) {
        add(lista, [&](Z::TRiscoMercado &r) {
            r.ContaContabil = conta;
            r.Valor = u"10"_s;
            r.Sinal = u"P"_s;
            r.PrazoPonderado = u"3"_s;
            r.Indexador = u"IPCA"_s;
        });
    };
    Z::TLista<Z::TRiscoMercado> lista;
    // The first account appears again at the end: repeated accounts are allowed here, and both
    // lines are stored. 12A holds a letter, so it is refused even without a list to check against.
    for (const QString &conta : {u"121110001"_s, u"12A"_s, u"238"_s, u"121110001"_s})
        linhaRisco(lista, conta);
    const QString aviso = RiscoMercado::AvisoListaAusente();
    ASSERT_TRUE(aviso.contains(u"RISCO_MERCADO_CONTA.csv"_s)) << aviso.toStdString();
    saver.SalvarRiscoMercado(lista);
    EXPECT_EQ(linhas(u"select conta_contabil from risco_mercado where id_operadora = '%1' and id_trimestre = '%2' "
                     "order by risco_mercado_id"_s),
              (QStringList{u"121110001"_s, u"238"_s, u"121110001"_s}));
    // The size is asserted before front() is used, since calling front() on an empty container is
    // undefined behaviour. The account with the letter is listed once, and the three stored lines
    // share a single warning.
    ASSERT_EQ(saver.NaoGravados().size(), 1u);
    EXPECT_EQ(saver.NaoGravados().front().elemento, u"quadroRiscoMercado, conta 12A"_s);
    ASSERT_EQ(saver.Avisos().size(), 1u);
    EXPECT_EQ(saver.Avisos().front().motivo, RiscoMercado::AvisoContasSemLista(aviso));

    // The list now has one account, so 238, stored a moment ago, is no longer accepted.
    referencia.put(u"RISCO_MERCADO_CONTA.csv"_s, "conta;descricao;percentual\n121110001;CONTA A;0,5\n");
    // A new saver starts with empty lists, so what it reports comes from this save alone. It
    // replaces the lines stored by the first one.
    TXMLFinanceiroSalvar2016 depois{kArq, kTriArq};
    depois.SalvarRiscoMercado(lista);
    EXPECT_EQ(linhas(u"select conta_contabil from risco_mercado where id_operadora = '%1' and id_trimestre = '%2' "
                     "order by risco_mercado_id"_s),
              (QStringList{u"121110001"_s, u"121110001"_s}));
    EXPECT_EQ(elementosDe(depois.NaoGravados()),
              (QStringList{u"quadroRiscoMercado, conta 12A"_s, u"quadroRiscoMercado, conta 238"_s}));
    EXPECT_TRUE(depois.Avisos().empty());
}

// The types of asset of the file's investments: kept while their list is missing (one
// warning), checked against it once it is there; a type that is no number is refused.
TEST_F(Salvar2016, InvestmentTypesAreKeptWithoutTheirListAndCheckedOnceItIsThere)
{
    ReferenceFolder referencia;
    // Makes one asset per type, with codes A1, A2 and so on. The custody is one that has the type
    // taken as a number, as with CETIP in the earlier test.
    const auto investimentos = [](std::initializer_list<const char16_t *> tipos) {
        Z::TAtivoVinculado ativos;
        int n = 0;
        for (const char16_t *tipo : tipos)
            add(ativos.ListAtivoInvestimento, [&](Z::TAtivoInvestimento &a) {
                a.Codigo = u"A"_s + QString::number(++n);
                a.Custodia = u"SELIC"_s;
                a.Tipo = QString::fromUtf16(tipo);
            });
        return ativos;
    };
    // An asset without a type is stored with null, shown here as -1 so that it keeps its place in
    // the list.
    const QString tipos =
        u"select coalesce(id_tipo_bem_investimento, -1) from ativo_investimento where id_operadora = '%1' "
        "and id_trimestre = '%2' order by ativo_investimentoid"_s;
    // The empty type is accepted and stored as null. The other three cannot be checked, yet they
    // give one warning between them and nothing is listed as not stored.
    EXPECT_TRUE(saver.SalvarAtivoVinculado(investimentos({u"7", u"", u"7", u"9"})));
    EXPECT_EQ(linhas(tipos), (QStringList{u"7"_s, u"-1"_s, u"7"_s, u"9"_s}));
    EXPECT_TRUE(saver.NaoGravados().empty());
    ASSERT_EQ(saver.Avisos().size(), 1u);
    EXPECT_TRUE(saver.Avisos().front().motivo.contains(u"TB_TIPO_BEM_INVESTIMENTO.csv"_s));

    referencia.put(u"TB_TIPO_BEM_INVESTIMENTO.csv"_s, "codigo;descricao\n7;TIPO SETE\n");
    TXMLFinanceiroSalvar2016 depois{kArq, kTriArq};
    EXPECT_TRUE(depois.SalvarAtivoVinculado(investimentos({u"7", u"9"})));
    // The asset with type 9 is left out as a whole, not stored without its type. The four rows of
    // the first save are gone as well.
    EXPECT_EQ(linhas(tipos), QStringList{u"7"_s});
    ASSERT_EQ(depois.NaoGravados().size(), 1u);
    EXPECT_EQ(depois.NaoGravados().front().motivo,
              u"O tipo do bem 9 não está na lista de tipos de bem de investimento; o ativo não foi importado."_s);
    EXPECT_TRUE(depois.Avisos().empty());

    // A text that is no number is refused, naming the field.
    TXMLFinanceiroSalvar2016 errado{kArq, kTriArq};
    // An unknown number is listed and the import goes on, but a text that cannot be read as a
    // number stops it with an error.
    const QString erro = ErrorMessage([&] { errado.SalvarAtivoVinculado(investimentos({u"x"})); });
    EXPECT_TRUE(erro.contains(u"tipo do bem de investimento"_s)) << erro.toStdString();
}

} // namespace xml_financeiro_salvar2016_test
