// The saver of filed financial XML before 2016: the sections of the older layout stored
// as the file's quarter.
#include "xml/saving/xml_financeiro_salvar.h"

#include "financial/financial_services.h"
#include "framework/data/kv_data_connection.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_date.h"
#include "tests/support/test_amount.h"
#include "tests/support/test_balancete.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace xml_financeiro_salvar_test {

using namespace diops::test;
using namespace diops::test::balancete;
using namespace Qt::StringLiterals;
namespace L = ZQLeDIOPSFinanceiro;

namespace {

// Each filler runs on the new item in the order given, through a fold over the comma operator, and
// only then does the list take ownership. With no filler, the item goes in with its default
// values.
template <class T, class... A>
void novo(L::TLista<T> &lista, A &&...preencher)
{
    auto item = std::make_unique<T>();
    (preencher(*item), ...);
    lista.push_back(std::move(item));
}

// The file's operator and quarter differ from the ones open in the program.
class SalvarAnterior : public BalanceteTest {
protected:
    // The base class sets up first. The operator and quarter registered here are the open ones,
    // while the savers work on kArq, so rows written under the open operator's key would not show
    // up in linhas.
    void SetUp() override
    {
        BalanceteTest::SetUp();
        FinancialServices::Register();
        InsertOperadora(kOp, kTri);
    }
    // The saver of a quarter of the file's operator, with its Operadora row.
    TXMLFinanceiroSalvar &saver(const QString &trimestre)
    {
        // The Operadora row for this quarter goes in before the saver is built. A test that needs
        // several quarters calls this once for each.
        InsertOperadora(kArq, trimestre);
        // Assigning here destroys the saver of an earlier call, so a reference kept from that call
        // must not be used again.
        m_saver = std::make_unique<TXMLFinanceiroSalvar>(kArq, trimestre);
        // linhas filters by this quarter, so a test has to call saver before it reads rows back.
        m_trimestre = trimestre;
        return *m_saver;
    }
    // The SQL must hold both markers: %1 becomes the file's operator and %2 the quarter of the
    // latest saver call. Queries without a quarter go straight to db.texts.
    QStringList linhas(const QString &sql) const { return db.texts(sql.arg(kArq, m_trimestre)); }

    // The segregation and deletion tests repeat this registration literally in their SQL, so a
    // change here must be made there too.
    inline static const QString kArq = u"654321"_s;
    std::unique_ptr<TXMLFinanceiroSalvar> m_saver;
    QString m_trimestre;
};

} // namespace

TEST(SalvarAnteriorTabelas, PayablesTakeTheShortTableOfDays)
{
    // The bands are matched as exact codes, not as ranges: 999 becomes 366 while 9999 stays as it
    // is, and 200 and 400, which lie between or beyond known bands, give -1.
    const std::pair<const char *, int> casos[] = {
        {"0", 0}, {"30", 30}, {"120", 120}, {"365", 365}, {"999", 366}, {"9999", 9999}, {"200", -1}, {"400", -1}};
    for (const auto &[codigo, dias] : casos)
        EXPECT_EQ(TXMLFinanceiroSalvar::ConverterDiasPassivo(QString::fromLatin1(codigo)), dias) << codigo;
}

TEST(SalvarAnteriorTabelas, TheCooperativeActDigitIsTheSeventhCharacterInRN322AndTheNinthElsewhere)
{
    // An empty variante means the account has no cooperative act digit. Under RN322, 123111190 has
    // 1 as its seventh character, which is replaced by 0 to give 123111090. Under RN435, 12311129
    // has only eight characters, so there is no ninth to take and the result is empty.
    const struct {
        const char16_t *conta, *plano, *variante;
        char16_t digito;
    } casos[] = {{u"123111190", u"RN322", u"123111090", u'1'},
                 {u"12311129", u"RN322", u"12311109", u'2'},
                 {u"123111197", u"RN435", u"123111190", u'7'},
                 {u"12311129", u"RN435", u"", u'\0'}};
    for (const auto &c : casos) {
        QChar digito;
        EXPECT_EQ(
            TXMLFinanceiroSalvar::ContaSemDigitoAto(QString::fromUtf16(c.conta), QString::fromUtf16(c.plano), digito),
            QString::fromUtf16(c.variante))
            << QString::fromUtf16(c.conta).toStdString();
        // For the case without a digit only the empty account is checked. What the output
        // parameter holds then is not part of the expectation.
        if (c.digito) {
            EXPECT_EQ(digito, QChar(c.digito));
        }
    }
}

TEST(SalvarAnteriorTabelas, EmptyQuarterOrRegistrationAreRefused)
{
    TXMLFinanceiroSalvar saver(u"654321"_s, u"201001"_s);
    // A single space counts as empty, just as the null string does for the registration below.
    EXPECT_THROW(saver.setTrimestre(u" "_s), EKVError);
    EXPECT_THROW(saver.setOperadora_ID(QString()), EKVError);
    // A refused value must leave the earlier one in place, so the setters have to check before
    // they assign.
    EXPECT_EQ(saver.trimestre(), u"201001"_s);
    EXPECT_EQ(saver.Operadora_ID(), u"654321"_s);
}

TEST_F(SalvarAnterior, CooperativeActsTakeTheDescriptionOfTheirVariantByTheQuartersChart)
{
    // 2012 has the chart RN290 (digit in the ninth character), 2015 the chart RN322 (seventh).
    carregarPlano(u"RN290"_s, plano({u"123111190"_s}));
    carregarPlano(u"RN322"_s, plano({u"123111090"_s}));
    // In 201202 the ninth character of 123111191 is 1, giving 123111190 and Principal. In 201503
    // the seventh character of 123111290 is 2, giving 123111090 and Auxiliar.
    for (const auto &[trimestre, conta, descricao] : std::initializer_list<std::tuple<QString, QString, QString>>{
             {u"201202"_s, u"123111191"_s, u"CONTA DE TESTE 123111190 - Ato Cooperativo Principal"_s},
             {u"201503"_s, u"123111290"_s, u"CONTA DE TESTE 123111090 - Ato Cooperativo Auxiliar"_s}}) {
        SCOPED_TRACE(trimestre.toStdString());
        auto &s = saver(trimestre);
        L::TLista<L::TBalancete> lista;
        novo(lista, [&](L::TBalancete &b) {
            b.Conta = conta;
            b.SaldoFinal = 1.5_v;
            // This text must not reach the table: the description built from the chart replaces
            // the one in the file.
            b.Descricao = u"DO ARQUIVO"_s;
        });
        s.SalvarBalancete(lista);
        // In SQL, joining null to a text gives null, so coalesce keeps the balance readable even
        // when a description is missing.
        EXPECT_EQ(
            linhas(u"select coalesce(descricao, '') || '|' || saldo_final from balancete where id_operadora = '%1' "
                   "and id_trimestre = '%2'"_s),
            QStringList{descricao + u"|1.50"_s});
    }
}

TEST_F(SalvarAnterior, InvestmentsOf200804TakeTheSevenColumnsAndTheAgeingItsOwnTables)
{
    auto &s = saver(u"200804"_s);
    L::TAtivoVinculado ativos;
    novo(ativos.ListAtivoInvestimento, [](L::TAtivoInvestimento &a) {
        a.Codigo = u"CDB"_s;
        a.Custodia = u"SELIC"_s;
        a.TipoBem = u"0"_s;
        a.Quantidade = 2.5;
        // The book value and the issue date are filled in on purpose. For this quarter they are
        // not stored, and the query below expects null for both.
        a.ValorContabil = 99_v;
        a.DataEmissao = KVDate::EncodeDate(2008, 1, 2);
    });
    EXPECT_TRUE(s.SalvarAtivoVinculado(ativos));
    EXPECT_EQ(
        linhas(u"select codigo_ativo || '|' || id_tipo_custodia || '|' || quantidade || '|' || "
               "coalesce(valor_contabil, 'null') || '|' || coalesce(data_emissao, 'null') from ativo_investimento "
               "where id_operadora = '%1' and id_trimestre = '%2'"_s),
        QStringList{u"CDB|SELIC|2.50|null|null"_s});

    L::TLista<L::TIdadeSaldoAtivo> ativo;
    novo(ativo, [](L::TIdadeSaldoAtivo &a) {
        a.Dias = u"30"_s;
        a.individualPre = 4_v;
        a.taxaAdm = 1_v;
    });
    L::TLista<L::TIdadeSaldoPassivo> passivo;
    novo(passivo, [](L::TIdadeSaldoPassivo &p) {
        p.Dias = u"999"_s;
        // The payables amount arrives as text, with a point for thousands and a comma for
        // decimals, and has to be stored as 1234.56.
        p.Eventos = u"1.234,56"_s;
    });
    EXPECT_TRUE(s.SalvarIdadeSaldo(passivo, ativo));
    // The filter on a non-zero amount leaves out bands that hold only zeros, so the one row
    // expected is the band that was filled.
    EXPECT_EQ(linhas(u"select dias || '|' || plano_individual || '|' || taxa_adm from idade_saldo_ativo "
                     "where id_operadora = '%1' and id_trimestre = '%2' and plano_individual <> 0"_s),
              QStringList{u"30|4.00|1.00"_s});
    // Band 999 of the file is stored under 366 days, as in the table of ConverterDiasPassivo.
    EXPECT_EQ(linhas(u"select dias || '|' || evento_liquidar from idade_saldo_passivo "
                     "where id_operadora = '%1' and id_trimestre = '%2' and evento_liquidar <> 0"_s),
              QStringList{u"366|1234.56"_s});
}

TEST_F(SalvarAnterior, PayablesBand200In201003ChangesNothingWhileReceivablesBand200Is801)
{
    auto &s = saver(u"201003"_s);
    L::TLista<L::TIdadeSaldoAtivo> ativo;
    novo(ativo, [](L::TIdadeSaldoAtivo &a) {
        a.Dias = u"200"_s;
        a.individualPre = 3_v;
        // This amount is there to be left out of the total: with 3 in the individual column and 10
        // here, the stored total stays 3.00, not 13.00.
        a.outrosCredSemPlano = 10_v;
    });
    L::TLista<L::TIdadeSaldoPassivo> passivo;
    novo(passivo, [](L::TIdadeSaldoPassivo &p) {
        p.Dias = u"200"_s;
        p.Eventos = u"5"_s;
    });
    s.SalvarIdadeSaldo(passivo, ativo);
    EXPECT_EQ(linhas(u"select dias || '|' || individual_pre || '|' || total from idade_saldo_ativo_in24 "
                     "where id_operadora = '%1' and id_trimestre = '%2' and dias = 801"_s),
              QStringList{u"801|3.00|3.00"_s})
        << "the total leaves out the credits without plan";
    // A count gives one row even when nothing matches, so the expected result is a single "0" and
    // not an empty list.
    EXPECT_EQ(linhas(u"select count(*) from idade_saldo_passivo_in24 where id_operadora = '%1' and id_trimestre = '%2' "
                     "and evento_liquidar <> 0"_s),
              QStringList{u"0"_s});
    // What the quarter has no band for is listed, not dropped in silence.
    ASSERT_EQ(s.NaoGravados().size(), 1u);
    EXPECT_EQ(s.NaoGravados()[0].elemento, u"idadeSaldo, passivo, vencimento 200"_s);
}

TEST_F(SalvarAnterior, IntercambioRegistersOperatorsByRegistrationAndOthersByCnpj)
{
    auto &s = saver(u"201202"_s);
    L::TLista<L::TIntercambio> lista;
    // The type is left unset here, and the entry is expected back as R, a receivable.
    novo(lista, [](L::TIntercambio &i) {
        i.RegistroOperadora = u"111111"_s;
        i.SaldoIntercambio = 5_v;
    });
    novo(lista, [](L::TIntercambio &i) {
        i.TipoIntercambio = L::TTipoIntercambio::IntercambioAPagar;
        i.cnpjNaoOperadora = u"11222333000181"_s;
        i.SaldoIntercambio = 2.5_v;
    });
    EXPECT_TRUE(s.SalvarIntercambio(lista));
    // Saving the same list again must neither register the counterparties twice nor add exchange
    // rows, so both queries below still expect two rows.
    EXPECT_TRUE(s.SalvarIntercambio(lista));
    EXPECT_EQ(db.texts(u"select coalesce(id_operadora, '') || '|' || coalesce(cpf_cnpj, '') || '|' || operadora_ans "
                       "from tb_operadora where nome = '**Operadora importada do XML**' order by operadora_ans"_s),
              (QStringList{u"|11222333000181|N"_s, u"111111||S"_s}))
        << "each counterparty once";
    // Ordering by type puts P before R, so the payable comes first although it was added second.
    EXPECT_EQ(
        linhas(u"select tipo || '|' || coalesce(id_operadora_ans, '') || '|' || coalesce(cnpj, '') || '|' || saldo "
               "from intercambio where id_operadora = '%1' and id_trimestre = '%2' order by tipo"_s),
        (QStringList{u"P||11222333000181|2.50"_s, u"R|111111||5.00"_s}));
}

TEST_F(SalvarAnterior, EventualIntercambioKeepsThePositionsAndMergesEntriesOfTheSameKey)
{
    auto &s = saver(u"201202"_s);
    L::TLista<L::TIntercambioEventual> lista;
    // The entries differ only in type. The receivable takes position 1 and the first payable
    // position 2; the second payable has the same key as the first, so its 1.25 is added there,
    // giving 2.50 and no third row.
    for (const auto tipo : {L::TTipoIntercambio::IntercambioAReceber,
                            L::TTipoIntercambio::IntercambioAPagar,
                            L::TTipoIntercambio::IntercambioAPagar})
        novo(lista, [&](L::TIntercambioEventual &i) {
            i.TipoIntercambio = tipo;
            i.RegistroOperadora = u"111111"_s;
            i.DataVencimento = KVDate::EncodeDate(2012, 6, 30);
            i.SaldoIntercambio = 1.25_v;
        });
    EXPECT_TRUE(s.SalvarIntercambioEventual(lista));
    EXPECT_EQ(linhas(u"select id || '|' || tipo || '|' || saldointercambio from intercambio_eventual "
                     "where id_operadora = '%1' and id_trimestre = '%2' order by id"_s),
              (QStringList{u"1|R|1.25"_s, u"2|P|2.50"_s}));
}

TEST_F(SalvarAnterior, SegregationOfTheSixtyDayTypeStores99999ForThePreviousYear)
{
    auto &s = saver(u"201302"_s);
    L::TLista<L::TSegregacao> lista;
    // No number of beneficiaries is given, so the 99999 expected below comes from the saver and
    // not from the entry.
    novo(lista, [](L::TSegregacao &g) {
        g.TipoSinistro = L::TTipoSinistro::ProvEventoSinistrosLiq60;
        g.EventoSinistrosAte = 3_v;
        g.EventoSinistrosPos = 4_v;
    });
    EXPECT_TRUE(s.SalvarSegregacao(lista));
    EXPECT_EQ(linhas(u"select valor_ate_30dias || '|' || valor_mais_30dias from segregacao where id_operadora = '%1' "
                     "and id_trimestre = '%2'"_s),
              QStringList{u"3.00|4.00"_s});
    // The year is the one before the quarter's: 201302 gives 2012. The query filters by operator
    // alone, so a row for any other year would also show up and fail the comparison.
    EXPECT_EQ(
        db.texts(
            u"select id_exercicio || '|' || qtd_beneficiario from segregacao_beneficiario where id_operadora = '654321'"_s),
        QStringList{u"2012|99999"_s});
    // An empty list returns false, which tells a section with nothing to save from one that was
    // stored.
    EXPECT_FALSE(s.SalvarSegregacao({}));
}

TEST_F(SalvarAnterior, ACoverageEntryWithoutALineChangesNothingAndTheTotalsStillRun)
{
    auto &s = saver(u"201301"_s);
    L::TLista<L::TCoberturaAssistencialHospitalar> hospitalar;
    novo(hospitalar, [](L::TCoberturaAssistencialHospitalar &h) {
        h.Tipo = u"X"_s;
        h.Cobertura = u"9"_s;
        h.Plano = u"NADA"_s;
        h.ValorConsultaRP = 7_v;
    });
    // The result is true even though the only entry matches no line; the entry is reported through
    // NaoGravados instead.
    EXPECT_TRUE(s.SalvarCoberturaAssistecial(hospitalar, {}));
    EXPECT_EQ(linhas(u"select count(*) from cobert_assist where id_operadora = '%1' and id_trimestre = '%2' "
                     "and coalesce(valorconsultarp, 0) <> 0"_s),
              QStringList{u"0"_s});
    // A line whose total was left null would be counted here, which is how the test sees that the
    // totals ran after the unmatched entry.
    EXPECT_EQ(linhas(u"select count(*) from cobert_assist where id_operadora = '%1' and id_trimestre = '%2' "
                     "and totaltt is null"_s),
              QStringList{u"0"_s});
    ASSERT_EQ(s.NaoGravados().size(), 1u);
    EXPECT_EQ(s.NaoGravados()[0].elemento, u"coberturaAssistencial, tipo X, cobertura 9, plano NADA"_s);
}

TEST_F(SalvarAnterior, AFailingDeletionOfGuaranteeAssetsRaisesInsteadOfGoingOn)
{
    auto &s = saver(u"201202"_s);
    // The trigger fires for each row deleted, so the row inserted last is needed: without it the
    // deletion would touch nothing and no exception would be raised.
    db.exec(
        {u"CREATE EXCEPTION E_ATIVO_RECUSADO 'ativo recusado pelo teste'"_s,
         u"CREATE TRIGGER TESTE_RECUSA_ATIVO FOR ATIVO_IMOBILIARIO ACTIVE BEFORE DELETE POSITION 0 AS "
         "BEGIN EXCEPTION E_ATIVO_RECUSADO; END"_s,
         u"insert into ativo_imobiliario (id_operadora, id_trimestre, id_rgi) values ('654321', '201202', 'R1')"_s});
    // Both lists stay empty, so the error can come only from clearing the rows the quarter already
    // has.
    L::TAtivoVinculado ativos;
    EXPECT_THROW(s.SalvarAtivoVinculado(ativos), EKVError);
}

// The writer gives a null type, number or municipality an empty element; the import
// gives it back as null, not as a refusal of the whole file.
TEST_F(SalvarAnterior, EmptyCodesOfGuaranteeAssetsComeBackAsNull)
{
    auto &s = saver(u"201204"_s);
    L::TAtivoVinculado ativos;
    // The first entry has a null type, expected back as null. The second has 0 between spaces,
    // which must be trimmed and kept as 0, because zero is a valid code and not a missing one.
    const struct {
        QString codigo, custodia, tipoBem;
        double quantidade;
    } investimentos[] = {
        // clang-format off
        {u"FUNDO"_s, u"OUTROS"_s, QString(), 1},
        {u"CDB"_s,   u"SELIC"_s,  u" 0 "_s,  0},
        // clang-format on
    };
    for (const auto &[codigo, custodia, tipoBem, quantidade] : investimentos)
        novo(ativos.ListAtivoInvestimento, [&](L::TAtivoInvestimento &a) {
            a.Codigo = codigo;
            a.Custodia = custodia;
            a.TipoBem = tipoBem;
            a.Quantidade = quantidade;
        });
    // The three fields cover the three forms of an empty value: an empty text, a blank one and a
    // null string. All must be stored as null.
    novo(ativos.ListAtivoImobiliario, [](L::TAtivoImobiliario &a) {
        a.RGI = u"R1"_s;
        a.TipoBem = u""_s;
        a.NumLogradouro = u" "_s;
        a.MunicipioIBGE = QString();
    });
    EXPECT_TRUE(s.SalvarAtivoVinculado(ativos));
    EXPECT_EQ(
        linhas(u"select codigo_ativo || '|' || coalesce(id_tipo_bem_investimento, 'null') from ativo_investimento "
               "where id_operadora = '%1' and id_trimestre = '%2' order by codigo_ativo"_s),
        (QStringList{u"CDB|0"_s, u"FUNDO|null"_s}));
    EXPECT_EQ(linhas(u"select id_rgi || '|' || coalesce(id_tipo_bem_imobiliario, 'null') || '|' || "
                     "coalesce(numero, 'null') || '|' || coalesce(id_municipio, 'null') from ativo_imobiliario "
                     "where id_operadora = '%1' and id_trimestre = '%2'"_s),
              QStringList{u"R1|null|null|null"_s});

    // A text that is not a number is still refused, naming the field.
    L::TAtivoVinculado errado;
    novo(errado.ListAtivoInvestimento, [](L::TAtivoInvestimento &a) {
        a.Codigo = u"X"_s;
        a.TipoBem = u"A1"_s;
    });
    // The exception is caught by hand because its message is checked too. Reaching the line after
    // the call means nothing was raised, and that is recorded as a failure.
    try {
        s.SalvarAtivoVinculado(errado);
        ADD_FAILURE() << "sem erro";
    } catch (const EKVError &e) {
        EXPECT_TRUE(e.message().contains(u"tipo do bem de investimento"_s)) << e.message().toStdString();
    }
}

} // namespace xml_financeiro_salvar_test
