// The intercâmbio file: how its amounts and lines are read, which lines are refused,
// and that the quarter's rows are replaced whole or not at all.
#include "financial/intercambio/intercambio_importacao.h"
#include "tests/support/test_intercambio.h"

namespace intercambio_importacao_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

// Takes the importer from text to stored rows. In the fixture's tests, Ler turns a text into a
// list of lines with a status and messages, and Gravar puts that list in the intercambio table.
// The helpers flatten the listed lines and the stored rows to strings, so one comparison covers
// the fields, their order and their number. SetUp has to come first: the lines are checked against
// the registered counterparts and the current quarter.
class ImportacaoIntercambio : public IntercambioTest {
protected:
    void SetUp() override
    {
        IntercambioTest::SetUp();
        // A quarter after 2011/01, so that the counterpart without a registration is accepted
        // unless a test moves the quarter back.
        Trimestre(u"201203"_s);
        Registrar(regA, cnpjA, u"ALFA SAUDE S.A."_s);
        Registrar(regB, cnpjB, u"BETA ODONTO LTDA"_s);
        // The empty registration makes this one a non-operator: its lines carry no Id_operadora
        // and are stored with operadora_ans N.
        Registrar(QString(), cnpjN, u"GAMA CLINICA LTDA"_s);
    }

    // Each listed line as "line|status|registration|cnpj|direction|balance|messages".
    static QStringList listadas(const TIntercambioImportacao &imp)
    {
        // Status 0 is an accepted line and 1 a refused one. An accepted line has no messages, so
        // its string ends in a bare bar.
        QStringList out;
        for (const TIntercambioLinhaImportada &l : imp.Linhas())
            out << QStringList{QString::number(l.Linha),
                               QString::number(l.Status),
                               l.Id_operadora,
                               l.cnpj,
                               l.Tipo,
                               l.Saldo.ToDecimalText(2),
                               l.Erro.join(u" / "_s)}
                       .join(u'|');
        return out;
    }
    // Reads with a new importer each time, so no lines carry over between calls. The two options
    // are set before Ler because they decide which lines it keeps and which it adds together.
    // Nothing is written to the database.
    QStringList
    lidas(const QString &texto, TIntercambioConteudo conteudo = TIntercambioConteudo::Todos, bool somar = true) const
    {
        TIntercambioImportacao imp;
        imp.Conteudo = conteudo;
        imp.SomarAutomatico = somar;
        imp.Ler(texto);
        return listadas(imp);
    }
    // The rows of the current quarter, sorted so that the result does not depend on the order of
    // the inserts. The coalesce is needed because a null registration would make the whole
    // concatenation null. The table holds P and R where the file has AP and AR.
    QStringList gravadas() const
    {
        return db.texts(u"select tipo || '|' || coalesce(id_operadora_ans, '') || '|' || cnpj || '|' || saldo || '|'"
                        u" || operadora_ans from intercambio where id_operadora = '123456' and id_trimestre = '"_s +
                        QuadroValor::TrimestreAtual() + u"' order by tipo, cnpj"_s);
    }

    // The helpers get 5 and 12 digits while the importer takes 6 and 14; they supply the rest.
    const QString regA = Registro(u"31111"_s);
    const QString regB = Registro(u"32222"_s);
    const QString cnpjA = Cnpj(u"111111110001"_s);
    const QString cnpjB = Cnpj(u"222222220001"_s);
    const QString cnpjN = Cnpj(u"333333330001"_s);
};

TEST(ValorDecimal, ReadsEitherWritingAndCutsAfterTwoPlaces)
{
    // With both separators present the later one marks the decimals. A lone comma is decimal even
    // before three digits: "100,999" is a hundred and a fraction, cut to 100.99 and not rounded to
    // 101.00. Text without a number gives zero instead of an error.
    const std::pair<const char *, const char *> casos[] = {
        {"1.234,56", "1234.56"},
        {"1,234.56", "1234.56"},
        {"100", "100.00"},
        {"100,999", "100.99"},
        {"12.5", "12.50"},
        {" 7,25 ", "7.25"},
        {"abc", "0.00"},
        {"", "0.00"},
        {"-3,10", "-3.10"},
    };
    for (const auto &[texto, esperado] : casos)
        EXPECT_EQ(TIntercambioImportacao::Valor_Decimal(QString::fromUtf8(texto)).ToDecimalText(2),
                  QString::fromLatin1(esperado))
            << texto;
}

TEST(DecodificarIntercambio, MarkChoosesUtf8OrUtf16ElseWindows1252)
{
    const QString texto = u"Ação;1"_s;
    // Only the mark is given as a literal: the bytes after it include zeros, which would end a C
    // string. They are appended one by one, low byte first to agree with the mark, so "A" becomes
    // 41 00.
    QByteArray utf16le("\xFF\xFE");
    for (QChar c : texto)
        utf16le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    EXPECT_EQ(TIntercambioImportacao::Decodificar("\xEF\xBB\xBF" + texto.toUtf8()), texto);
    EXPECT_EQ(TIntercambioImportacao::Decodificar(utf16le), texto);
    // Without a mark, E7 and E3 are one character each, ç and ã.
    EXPECT_EQ(TIntercambioImportacao::Decodificar("A\xE7\xE3o;1"), texto);
}

TEST_F(ImportacaoIntercambio, LinesAsTheFileWritesThem)
{
    // The direction is written in lower case here and listed as AR.
    const QString linhaA = regA + u";1.234,56;ar"_s;
    // The expected strings also show how far a refused line was read. A code of the wrong length
    // or an unknown direction leaves the amount at 0.00 although the line says 10, while an
    // unregistered code keeps its 10.00. Skipped lines still count: after TOTAL and the semicolons
    // the valid line is number 3. In the last case 1234.56 + 0.44 gives 1235.00 under the number
    // of the first line, and the AP line stays apart.
    const struct {
        QString texto;
        QStringList esperado;
    } casos[] = {
        {linhaA, {u"1|0|"_s + regA + u"|"_s + cnpjA + u"|AR|1234.56|"_s}},
        // A CNPJ with its punctuation, trailing empty fields and quotes.
        {u"\""_s + KVString::FormatMask(cnpjB, TFormatMask::fmCNPJ) + u"\";10,5;AP;;;;"_s,
         {u"1|0|"_s + regB + u"|"_s + cnpjB + u"|AP|10.50|"_s}},
        // A first field without digits, or a line of semicolons only, is passed over.
        {u"TOTAL;10;AR\n;;;;\n"_s + linhaA, {u"3|0|"_s + regA + u"|"_s + cnpjA + u"|AR|1234.56|"_s}},
        {u"1234;10;AR"_s,
         {u"1|1|||AR|0.00|Código da Operadora tem que ter 6 (se código) ou 14 (se CNPJ) digitos: 1234"_s}},
        {regA + u";10;XX"_s, {u"1|1|||XX|0.00|O tipo do Intercâmbio deve ser AR (A Receber) ou AP (A Pagar)"_s}},
        {u"399999;10;AR"_s, {u"1|1|399999||AR|10.00|Instituição não está cadastrada para Intercâmbio."_s}},
        {regA + u";0;AR"_s,
         {u"1|1|"_s + regA + u"|"_s + cnpjA + u"|AR|0.00|O Valor do Saldo deve ser maior que 0 (zero)."_s}},
        // The same counterpart and direction twice is summed.
        {linhaA + u"\n"_s + regA + u";0,44;AR\n"_s + regA + u";5;AP"_s,
         {u"1|0|"_s + regA + u"|"_s + cnpjA + u"|AR|1235.00|"_s, u"3|0|"_s + regA + u"|"_s + cnpjA + u"|AP|5.00|"_s}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(lidas(c.texto), c.esperado) << c.texto.toStdString();
}

TEST_F(ImportacaoIntercambio, RepeatedCounterpartWithoutSummingNamesTheFirstLine)
{
    EXPECT_EQ(lidas(regA + u";1;AR\n"_s + cnpjA + u";2;AP\n"_s + regA + u";3;AR"_s, TIntercambioConteudo::Todos, false),
              (QStringList{u"1|0|"_s + regA + u"|"_s + cnpjA + u"|AR|1.00|"_s,
                           u"2|0|"_s + regA + u"|"_s + cnpjA + u"|AP|2.00|"_s,
                           u"3|1|"_s + regA + u"|"_s + cnpjA +
                               u"|AR|3.00|Código em duplicidade, já consta na linha \"1\", corrija ou habilite a"
                               u" opção de somar automático."_s}));
}

TEST_F(ImportacaoIntercambio, DirectionFilterDropsValidLinesButListsBadOnes)
{
    // The third code has five digits. That line is listed under either filter, so a user importing
    // one direction still sees it.
    const QString texto = regA + u";1;AR\n"_s + regB + u";2;AP\n12345;3;AR"_s;
    const QStringList somentePagar = lidas(texto, TIntercambioConteudo::SomenteAPagar);
    // Stops the test here if the count is wrong, since the indexes below would run past the end.
    ASSERT_EQ(somentePagar.size(), 2);
    EXPECT_TRUE(somentePagar[0].startsWith(u"2|0|"_s + regB));
    EXPECT_TRUE(somentePagar[1].startsWith(u"3|1|"_s));
    const QStringList somenteReceber = lidas(texto, TIntercambioConteudo::SomenteAReceber);
    ASSERT_EQ(somenteReceber.size(), 2);
    EXPECT_TRUE(somenteReceber[0].startsWith(u"1|0|"_s + regA));
}

TEST_F(ImportacaoIntercambio, NonOperatorsOnlyFrom2011)
{
    const QString linha = cnpjN + u";10;AP"_s;
    // 2010/04 is the last quarter that refuses a non-operator and 2011/01 the first that takes
    // one; the same line is read under both.
    Trimestre(u"201004"_s);
    EXPECT_EQ(lidas(linha),
              QStringList{u"1|1||"_s + cnpjN +
                          u"|AP|10.00|Só é possível fazer Intercâmbio com não Operadoras a partir do"
                          u" trimestre 2011/01."_s});
    Trimestre(u"201101"_s);
    EXPECT_EQ(lidas(linha), QStringList{u"1|0||"_s + cnpjN + u"|AP|10.00|"_s});
}

TEST_F(ImportacaoIntercambio, HeaderLineIsSkippedButCounted)
{
    TIntercambioImportacao imp;
    imp.PrimeiraLinhaCabecalho = true;
    // The carriage returns must not stay on the last field, or the direction would not equal AR.
    // The final line break adds no line.
    imp.Ler(u"Codigo;Saldo;Tipo\r\n"_s + regA + u";1;AR\r\n"_s);
    EXPECT_EQ(listadas(imp), QStringList{u"2|0|"_s + regA + u"|"_s + cnpjA + u"|AR|1.00|"_s});
}

// A listed line is shown as it stands in the file, quotes and empty fields too.
TEST_F(ImportacaoIntercambio, AListedLineIsShownAsTheFileHoldsIt)
{
    TIntercambioImportacao imp;
    // Three digits are neither a registration nor a CNPJ, so the line is refused; its text is kept
    // without the line break.
    imp.Ler(u"\"123\";;1;AR\r\n"_s);
    ASSERT_EQ(imp.Linhas().size(), 1);
    EXPECT_EQ(imp.Linhas().at(0).Linha, 1);
    EXPECT_EQ(imp.Linhas().at(0).Linha_Arquivo, u"\"123\";;1;AR"_s);
}

TEST_F(ImportacaoIntercambio, ReplacesTheChosenDirectionsOfTheQuarter)
{
    // One payable and one receivable of BETA, which the imported text does not mention.
    db.exec({u"insert into intercambio (intercambioid, id_operadora, id_trimestre, tipo, operadora_ans, cnpj,"
             u" id_operadora_ans, saldo) values (1, '123456', '201203', 'P', 'S', '"_s +
                 cnpjB + u"', '"_s + regB + u"', 50)"_s,
             u"insert into intercambio (intercambioid, id_operadora, id_trimestre, tipo, operadora_ans, cnpj,"
             u" id_operadora_ans, saldo) values (2, '123456', '201203', 'R', 'S', '"_s +
                 cnpjB + u"', '"_s + regB + u"', 60)"_s});
    TIntercambioImportacao imp;
    imp.Conteudo = TIntercambioConteudo::SomenteAReceber;
    imp.Ler(regA + u";1,5;AR\n"_s + cnpjN + u";2;AR"_s);
    // Gravar raises when a line has an error, so the text must be free of them for the replacement
    // to be what is tested.
    ASSERT_EQ(imp.QtdErros(), 0);
    imp.Gravar();
    // The receivable of 60 is gone although no line named BETA: the chosen direction is emptied
    // before the new rows count. The payable of 50 lies outside the filter and stays.
    EXPECT_EQ(gravadas(),
              (QStringList{u"P|"_s + regB + u"|"_s + cnpjB + u"|50.00|S"_s,
                           u"R|"_s + regA + u"|"_s + cnpjA + u"|1.50|S"_s,
                           u"R||"_s + cnpjN + u"|2.00|N"_s}));
}

TEST_F(ImportacaoIntercambio, OneBadLineAmongManyWritesNothing)
{
    db.exec({u"insert into intercambio (intercambioid, id_operadora, id_trimestre, tipo, operadora_ans, cnpj,"
             u" id_operadora_ans, saldo) values (1, '123456', '201203', 'P', 'S', '"_s +
             cnpjB + u"', '"_s + regB + u"', 50)"_s});
    QString texto;
    // These forty lines add up to one. Summing is on by default, otherwise 39 of them would be
    // duplicates and QtdErros below would not be 1.
    for (int i = 0; i < 40; ++i)
        texto += regA + u";1;AR\n"_s;
    texto += u"12;1;AR\n"_s + cnpjN + u";2;AP\n"_s;
    TIntercambioImportacao imp;
    imp.Ler(texto);
    EXPECT_EQ(imp.QtdErros(), 1);
    // The refusal covers the valid lines too, so the payable stored before is still there
    // afterwards.
    EXPECT_FALSE(ErrorMessage([&] { imp.Gravar(); }).isEmpty());
    EXPECT_EQ(gravadas(), QStringList{u"P|"_s + regB + u"|"_s + cnpjB + u"|50.00|S"_s});
}

TEST_F(ImportacaoIntercambio, DatabaseErrorDuringTheReplacementKeepsTheFormerRows)
{
    // The trigger lets the text pass the importer's own checks and fail only in the database, on
    // the balance of 777.
    db.exec({u"insert into intercambio (intercambioid, id_operadora, id_trimestre, tipo, operadora_ans, cnpj,"
             u" id_operadora_ans, saldo) values (1, '123456', '201203', 'P', 'S', '"_s +
                 cnpjB + u"', '"_s + regB + u"', 50)"_s,
             u"create exception e_teste_intercambio 'recusado'"_s,
             u"create trigger t_teste_intercambio for intercambio before insert as begin"
             u" if (new.saldo = 777) then exception e_teste_intercambio; end"_s});
    TIntercambioImportacao imp;
    imp.Ler(regA + u";1;AR\n"_s + cnpjN + u";777;AP"_s);
    ASSERT_EQ(imp.QtdErros(), 0);
    EXPECT_THROW(imp.Gravar(), std::exception);
    // Both directions were being replaced, so the payable of 50 was due to go. Its return shows
    // that the removal and the inserts share one transaction.
    EXPECT_EQ(gravadas(), QStringList{u"P|"_s + regB + u"|"_s + cnpjB + u"|50.00|S"_s});
}

} // namespace intercambio_importacao_test
