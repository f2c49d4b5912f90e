// The trial-balance import engine: the line format of pass 1, the chart checks of
// pass 2 and the structure checks of pass 3 in both variants, the balance checks
// of pass 4, the replacement of the stored trial balance by pass 5 (all or
// nothing), the monthly edition and the re-validation of a stored quarter.
#include "framework/data/kv_sql_script.h"
#include "framework/system/kv_ansi_codec.h"
#include "periods/import/zq_importa_balancete.h"
#include "database/foltra_db_template.h"
#include "tests/support/test_importa_balancete.h"

#include <QMap>
#include <gtest/gtest.h>
#include <memory>

namespace zq_importa_balancete_test {

using namespace diops::test;
using namespace diops::test::balancete;
using namespace diops::test::importacao;
using namespace Qt::StringLiterals;

namespace {

// A row of the work table as the tests read it back. conta holds an account code or, on a note
// about a line of the file, the text "Linha: N". tipo is empty on a row without findings, A on
// such a note and E on an account with an error.
struct LinhaTMP {
    QString conta;
    QString tipo;
    QString erro;
    int linha = 0;
    QString descricao;
    QString valores; // "si|db|cr|sf"
};

// Reads the rows by BalanceteTMPID, and the tests compare them by position, so they rely on the
// ids following the order of the file's lines.
QList<LinhaTMP> tmp()
{
    auto q = KVData::CreateQuery(u"select Conta, TipoAlerta, DescricaoErro, Linha, Descricao, SaldoInicial, Debito, "
                                 "Credito, SaldoFinal from BalanceteTMP order by BalanceteTMPID"_s);
    q->Open(u"ler o balancete importado do teste"_s);
    QList<LinhaTMP> out;
    for (; !q->Eof(); q->Next()) {
        QStringList v;
        // Fields are taken by position: 5 to 8 are SaldoInicial, Debito, Credito and SaldoFinal. A
        // column added to the select before them shifts these indexes and the ones used below.
        for (int c = 5; c <= 8; ++c)
            v << amount(q->FieldValue(c)).ToDecimalText(2);
        out.append({q->FieldValue(0).toString(),
                    q->FieldValue(1).toString().trimmed(),
                    q->FieldValue(2).toString(),
                    q->FieldValue(3).toInt(),
                    q->FieldValue(4).toString(),
                    v.join(u'|')});
    }
    return out;
}

// Returns the first row with this conta, so of a repeated account the later rows are not seen. The
// pointer goes into the caller's list: keep that list in a variable when the row is read
// afterwards, and pass a temporary only to compare the result with nullptr.
const LinhaTMP *acharTMP(const QList<LinhaTMP> &rows, const QString &conta)
{
    for (const LinhaTMP &l : rows)
        if (l.conta == conta)
            return &l;
    return nullptr;
}

// Cancels at the n-th notification of the given pass tag.
class Cancelador : public IObserver {
public:
    Cancelador(int tagPasso, int aposNotificacoes) : m_tag(tagPasso), m_apos(aposNotificacoes) {}
    void Update(TSubject *subject) override
    {
        // Tags of every pass are kept, also those that do not count towards the cancel;
        // ObserverTagsOfARun reads them.
        m_tags.append(subject->SubjectInfo().Tag);
        // The tens of a tag are the number of the pass and the units a stage within it, so a
        // Cancelador built with 10 counts notifications 10 and 11 alike.
        if (subject->SubjectInfo().Tag / 10 == m_tag / 10)
            ++m_vistas;
    }
    // With aposNotificacoes at 0 the observer never cancels and just records the tags. Once the
    // count is reached the answer stays true.
    bool UserCanceled() override { return m_apos > 0 && m_vistas >= m_apos; }
    QList<int> m_tags;

private:
    int m_tag;
    int m_apos;
    int m_vistas = 0;
};

class ImportaBalanceteTest : public BalanceteTest {
protected:
    // The operator is registered for 201603 alone. A test that runs the operator checks on another
    // quarter has to insert it for that quarter as well.
    void SetUp() override
    {
        BalanceteTest::SetUp();
        CarregarPlanoTeste();
        InsertOperadora(kOp, u"201603"_s, u"MEDGR"_s);
    }
    // Writes the lines in the ANSI encoding, each one ended by CR LF. An empty list therefore
    // still gives a file with one blank line, and two calls with the default name use the same
    // path.
    QString arquivo(const QStringList &linhas, const QString &nome = u"balancete.csv"_s)
    {
        return WriteFile(pasta.file(nome), KVAnsi::Encode(linhas.join(u"\r\n"_s) + u"\r\n"_s));
    }
    // An engine over a file of these lines; the file's name goes into opcoes.
    std::unique_ptr<TZQImportaBalancete>
    motor(const QString &periodo, const QStringList &linhas, TOpcoesImportaBalancete opcoes = {})
    {
        // Replaces any NomeArquivo the caller set, so a test that needs its own file has to build
        // the engine directly.
        opcoes.NomeArquivo = arquivo(linhas);
        return std::make_unique<TZQImportaBalancete>(periodo, kOp, opcoes);
    }
    // Passes 1 to ate, each after the previous one returned true; false when one stopped on its alerts
    // (pass 2's are let through, as the wizard's Continue does).
    bool ate(TZQImportaBalancete &m, int ultimo)
    {
        // The lambdas hold m by reference and run only when the loop reaches them, so no pass
        // starts before the one ahead of it has ended.
        const std::function<bool()> passos[] = {[&] { return m.Passo1(); },
                                                [&] { return m.Passo2(); },
                                                [&] { return m.Passo3(); },
                                                [&] { return m.Passo4(); },
                                                [&] { return m.Passo5(); }};
        for (int p = 1; p <= ultimo; ++p) {
            // A pass that returns false was interrupted, for instance by a cancel. Findings in the
            // data do not make it false; they are in the alert list.
            if (!passos[p - 1]())
                return false;
            // Alerts in the last pass asked for still count as success, so that the test can look
            // at them. With alerts in pass 3, ate(m, 3) returns true, while ate(m, 5) returns
            // false and passes 4 and 5 do not run.
            if (p != 2 && m.AlertList().Count() > 0)
                return p == ultimo;
        }
        return true;
    }
    TempFolder pasta;
};

// A product-account path of group 3 (prefix 311), from 31 down to 9 digits.
QStringList caminho311Contas()
{
    // There is no seven-digit level: the path goes from 311111 straight to 31111101. The seventh
    // digit of the last two codes is 0, which the cooperative case of pass 3 depends on.
    return {u"31"_s, u"311"_s, u"3111"_s, u"31111"_s, u"311111"_s, u"31111101"_s, u"311111011"_s};
}

// The same path as lines of a file, with zero amounts, so that adding it to a balanced trial
// balance changes no sum.
QStringList caminho311()
{
    QStringList out;
    for (const QString &c : caminho311Contas())
        out << c + u";X;0;0;0;0"_s;
    return out;
}

} // namespace

// ------------------------------------------------------------------ pass 1

TEST_F(ImportaBalanceteTest, LineFormatCases)
{
    // One file that holds each variation of a line, so that the line numbers in the messages can
    // be checked too. A wrong field count, a code without digits or a code of 21 digits leaves a
    // note in place of the account, while a duplicate stays in the table as an account marked E.
    auto m = motor(u"201603"_s,
                   {
                       u"121111011;TITULOS;1;2;3;0;;;"_s,        // 1: empty tail dropped
                       u"121111012;A;1;2;3;4;5"_s,               // 2: seven fields
                       u""_s,                                    // 3: blank line
                       u"\"12111101\";\"X;Y\";1;2;3;4"_s,        // 4: quotes are no quoting: seven fields
                       u"CONTA;SEM DIGITO;1;2;3;4"_s,            // 5: no digit
                       u"123456789012345678901;LONGA;1;2;3;4"_s, // 6: 21 digits
                       u"121111;;1;2;3;4"_s,                     // 7: description from the chart
                       u"121111011;DE NOVO;0;0;0;0"_s,           // 8: duplicate
                       u"1211;AVISOS;abc;1.234;0;0"_s,           // 9: amount warnings
                   });
    ASSERT_TRUE(m->Passo1());
    const QList<LinhaTMP> rows = tmp();
    QStringList vistas;
    for (const LinhaTMP &l : rows)
        vistas << l.conta + u'|' + l.tipo + u'|' + QString::number(l.linha);
    // The blank line 3 holds nothing to import: no row, named once in the notice.
    EXPECT_EQ(vistas,
              (QStringList{u"121111011||1"_s,
                           u"Linha: 2|A|2"_s,
                           u"Linha: 4|A|4"_s,
                           u"Linha: 5|A|5"_s,
                           u"Linha: 6|A|6"_s,
                           u"121111||7"_s,
                           u"121111011|E|8"_s,
                           u"1211||9"_s,
                           u"Linha: 9|A|9"_s}));
    EXPECT_EQ(m->AvisoLinhasVazias(), u"A linha 3 do arquivo está vazia e ficou de fora da importação."_s);
    EXPECT_EQ(rows[1].erro, u"O layout da linha 2 está incorreto, deveria conter 6 campos. Contém: 7 campos\r\n"_s);
    EXPECT_EQ(rows[2].erro, u"O layout da linha 4 está incorreto, deveria conter 6 campos. Contém: 7 campos\r\n"_s);
    // The line is kept as it stands, its quotes too.
    EXPECT_EQ(db.scalar(u"select ConteudoOriginal from BalanceteTMP where Linha = 4"_s),
              u"\"12111101\";\"X;Y\";1;2;3;4"_s);
    EXPECT_TRUE(rows[3].erro.contains(u"linha 5 não foi importada"_s)) << rows[3].erro.toStdString();
    EXPECT_TRUE(rows[4].erro.contains(u"123456789012345678901"_s)) << rows[4].erro.toStdString();
    EXPECT_EQ(rows[5].descricao, u"TITULOS"_s);
    EXPECT_EQ(rows[6].erro, u"Conta Informada mais de uma vez. Conta: 121111011, linha 8 (já informada na linha 1)."_s);
    // The order is opening balance, debit, credit, final balance. "abc" is stored as 0.00 and
    // "1.234" as 1.23; the line is imported with these values and the note tells the user about
    // both.
    EXPECT_EQ(rows[7].valores, u"0.00|1.23|0.00|0.00"_s);
    EXPECT_TRUE(rows[8].erro.contains(u"\"abc\" do campo Saldo Anterior não é um número"_s))
        << rows[8].erro.toStdString();
    EXPECT_TRUE(rows[8].erro.contains(u"\"1.234\" do campo Débito foi lido como 1,23"_s)) << rows[8].erro.toStdString();
    // The alert comes from the duplicate marked E. Notes of type A raise none in this pass, as the
    // header test below shows with a line of seven fields.
    ASSERT_EQ(m->AlertList().Count(), 1);
    EXPECT_EQ(m->AlertList().At(0).Text, u"Erro"_s);
    EXPECT_TRUE(m->HasError());
}

TEST_F(ImportaBalanceteTest, HeaderLineIsSkippedAndLinesKeepTheirNumbers)
{
    for (const bool cabecalho : {false, true}) {
        auto m = motor(u"201603"_s,
                       {u"Conta;Descricao;SI;D;C;SF;X"_s, u"1;ATIVO;0;0;0;0"_s},
                       {.PrimeiraLinhaCabecalho = cabecalho});
        ASSERT_TRUE(m->Passo1());
        const QList<LinhaTMP> rows = tmp();
        // The second turn finds one row and not three, because pass 1 replaces what an earlier
        // import left in the work table.
        ASSERT_EQ(rows.size(), cabecalho ? 1 : 2);
        EXPECT_EQ(rows.last().linha, 2);
        EXPECT_EQ(rows.first().linha, cabecalho ? 2 : 1);
        EXPECT_EQ(m->AlertList().Count(), 0);
    }
}

// The file comes from the test data and not from arquivo(), which would write ANSI. Without a mark
// the encoding has to be recognised from the bytes; read as ANSI, each accented letter would turn
// into two or more wrong characters.
TEST_F(ImportaBalanceteTest, Utf8FileWithoutMarkKeepsItsAccentsAndCents)
{
    // Saved by Gnumeric as UTF-8 without a byte-order mark.
    TZQImportaBalancete m(
        u"201603"_s, kOp, {.NomeArquivo = DataPath(u"balancete_utf8_sem_bom.csv"_s), .PrimeiraLinhaCabecalho = true});
    ASSERT_TRUE(m.Passo1());
    QStringList vistas;
    for (const LinhaTMP &l : tmp())
        vistas << l.conta + u'|' + l.descricao + u'|' + l.valores + u'|' + l.tipo;
    EXPECT_EQ(vistas,
              (QStringList{u"1|ATIVO|1500.50|200.00|100.25|1600.25|"_s,
                           u"12|APLICAÇÕES FINANCEIRAS|-50.75|0.00|10.00|-60.75|"_s,
                           u"1211|Títulos de Renda Fixa — Públicos|1234567.89|0.10|0.00|1234567.99|"_s}));
}

TEST_F(ImportaBalanceteTest, AnEmptyWorkbookRowIsPassedOverWithANoticeAndTheRowsBelowItAreRead)
{
    // Written by Gnumeric; row 4 of the sheet is empty.
    for (const char *nome : {"balancete_linha_vazia_no_meio.xlsx", "balancete_linha_vazia_no_meio.xls"}) {
        SCOPED_TRACE(nome);
        db.exec({u"delete from BalanceteTMP"_s});
        // TipoArquivoBalancete has to be set here for both formats; the text-file tests leave it
        // at its default.
        TZQImportaBalancete m(u"201603"_s,
                              kOp,
                              {.NomeArquivo = DataPath(QString::fromUtf8(nome)),
                               .TipoArquivoBalancete = TTipoArquivo::tpArqExcel,
                               .PrimeiraLinhaCabecalho = true});
        ASSERT_TRUE(m.Passo1());
        QStringList vistas;
        for (const LinhaTMP &l : tmp())
            vistas << l.conta + u'|' + l.valores + u'|' + l.tipo + u'|' + QString::number(l.linha);
        // Line numbers are those of the sheet, with the header and the empty row counted. The
        // accounts stand on 2, 3, 5 and 6, so a message leads the user to the right row.
        EXPECT_EQ(vistas,
                  (QStringList{u"1|1500.50|200.00|100.25|1600.25||2"_s,
                               u"12|-50.75|0.00|10.00|-60.75||3"_s,
                               u"2|-1000.00|0.00|500.50|-1500.50||5"_s,
                               u"21|-999.99|0.00|0.01|-1000.00||6"_s}));
        // The empty row is named with its number, never passed over in silence, and
        // stops nothing.
        EXPECT_EQ(m.AvisoLinhasVazias(), u"A linha 4 do arquivo está vazia e ficou de fora da importação."_s);
        EXPECT_EQ(m.AlertList().Count(), 0);
    }
}

TEST(ImportaBalanceteAvisoLinhasVazias, NamesTheEmptyRowsInRunsAndBounded)
{
    QList<int> muitas;
    // Gives the odd numbers from 1 to 49, which are 25 lines with no two adjacent, so none can be
    // joined into a run. The notice names the first 20, up to 39, and counts the other 5.
    for (int n = 1; n <= 49; n += 2)
        muitas << n;
    struct Caso {
        QList<int> linhas;
        QString texto;
    };
    // Adjacent lines are joined into a run, even when there are just two: 12 and 13 become "12 a
    // 13". Commas separate the entries and "e" stands before the last one, and a single line takes
    // the singular wording.
    const Caso casos[] = {
        {{}, QString()},
        {{3}, u"A linha 3 do arquivo está vazia e ficou de fora da importação."_s},
        {{3, 7}, u"As linhas 3 e 7 do arquivo estão vazias e ficaram de fora da importação."_s},
        {{3, 4, 5}, u"As linhas 3 a 5 do arquivo estão vazias e ficaram de fora da importação."_s},
        {{3, 4, 5, 9, 12, 13},
         u"As linhas 3 a 5, 9 e 12 a 13 do arquivo estão vazias e ficaram de fora da importação."_s},
        {muitas,
         u"As linhas 1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33, 35, 37, 39 e mais 5 do "
         "arquivo estão vazias e ficaram de fora da importação."_s},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TZQImportaBalancete::TextoAvisoLinhasVazias(c.linhas), c.texto);
}

TEST_F(ImportaBalanceteTest, RightZerosShortenToTheChartAccount)
{
    // Zeros are cut from the right end alone: 121100000 loses five, 121111010 loses one and
    // 2111011000 loses three. The zero inside 12111101 stays, since a 1 follows it.
    auto m = motor(u"201603"_s,
                   {u"121100000;A;0;0;0;0"_s, u"121111010;B;0;0;0;0"_s, u"2111011000;C;0;0;0;0"_s},
                   {.ZerosDireita = true});
    ASSERT_TRUE(m->Passo1());
    QStringList contas;
    for (const LinhaTMP &l : tmp())
        contas << l.conta;
    // 1211 is the chart account; 12111101 ends in 1; 2111011 ends in 1.
    EXPECT_EQ(contas, (QStringList{u"1211"_s, u"12111101"_s, u"2111011"_s}));
}

TEST_F(ImportaBalanceteTest, FileProblemsRaiseAndStoreNothing)
{
    // This row stands for an earlier import. It has to survive both errors below, which means the
    // file is checked before the work table is emptied.
    db.exec({u"insert into BalanceteTMP (BalanceteTMPID, Conta) values (99, '1')"_s});
    TZQImportaBalancete semNome(u"201603"_s, kOp);
    EXPECT_EQ(ErrorMessage([&] { semNome.Passo1(); }), u"O nome do arquivo não foi informado."_s);
    TZQImportaBalancete m(u"201603"_s, kOp, {.NomeArquivo = pasta.file(u"nao_existe.csv"_s)});
    EXPECT_EQ(ErrorMessage([&] { m.Passo1(); }), u"O arquivo informado não existe: \r\n"_s + m.Opcoes().NomeArquivo);
    EXPECT_EQ(db.count(u"select count(*) from BalanceteTMP"_s), 1);
}

TEST_F(ImportaBalanceteTest, CancelDuringPassOneKeepsTheRowsStoredSoFar)
{
    QStringList linhas;
    // The counter is padded to five digits, so the accounts run from 121100000 to 121100249. They
    // are all different, and no line is marked as a duplicate.
    for (int i = 0; i < 250; ++i)
        linhas << u"1211%1;X;0;0;0;0"_s.arg(i, 5, 10, QLatin1Char('0'));
    auto m = motor(u"201603"_s, linhas);
    // Cancels at the third notification of pass 1. The 199 rows expected below depend on how often
    // the pass notifies its observers, so a change to that interval changes the number.
    Cancelador c(10, 3);
    m->AddObserver(&c);
    // A cancel is reported by the return value and not by an exception, and the rows written until
    // then are not rolled back.
    EXPECT_FALSE(m->Passo1());
    EXPECT_EQ(db.count(u"select count(*) from BalanceteTMP"_s), 199);
}

// ------------------------------------------------------------------ pass 2

TEST_F(ImportaBalanceteTest, PassTwoChartChecksOfBothVariants)
{
    struct Caso {
        const char *periodo;
        const char *conta;
        const char *mensagem; // nullptr: valid
    };
    // These two texts are shared by both variants of the pass. The messages on length differ
    // between them in wording and in capitals, so they are written out in each case.
    const char *naoExiste = "A conta não existe no Plano de Contas Padrão da ANS.";
    const char *livre = "Grupo de livre utilização não deve ser informado.";
    // An unknown code of 4, 7 or 8 digits is refused here, but 129999999 with nine digits goes
    // through, because pass 3 is the one that compares nine-digit accounts with the chart. Ten
    // digits are refused in group 1 under both quarters, while 3111110111 is accepted in 201204.
    const Caso casos[] = {
        {"201603", "12345678901234", "Conta Inválida pois possui mais de 13 dígitos."},
        {"201603", "1299", naoExiste},
        {"201603", "1211110", naoExiste},
        {"201603", "1211", nullptr},
        {"201603", "129999999", nullptr},
        {"201603", "1211110111", livre},
        {"201603", "511111011", livre},
        {"201603", "811111011", livre},
        {"201204", "121111011012", "Conta Inválida pois possui 12 Digítos"},
        {"201204", "12345678901234", "Conta Inválida pois possui mais de 13 dígitos"},
        {"201204", "12111102", naoExiste},
        {"201204", "1211110111", livre},
        {"201204", "3111110111", nullptr},
        {"201204", "511111011", livre},
        {"201204", "129999999", nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.periodo) + " " + c.conta);
        // The file holds this one account without its parents. That is enough here, since missing
        // levels are looked for in pass 3.
        auto m = motor(QString::fromLatin1(c.periodo), {QString::fromLatin1(c.conta) + u";X;0;0;0;0"_s});
        ASSERT_TRUE(m->Passo1());
        // The pass returns true although the account is refused. The finding is in the row and in
        // the alert list.
        ASSERT_TRUE(m->Passo2());
        const LinhaTMP l = tmp().at(0);
        if (c.mensagem) {
            EXPECT_EQ(l.tipo, u"E"_s);
            EXPECT_EQ(l.erro, QString::fromUtf8(c.mensagem) + u"\r\n"_s);
            ASSERT_EQ(m->AlertList().Count(), 1);
            // The same alert stands for every E row of this pass, also when the fault is an
            // unknown account or a code that is too long. The exact reason is in the row's own
            // message.
            EXPECT_EQ(m->AlertList().At(0).Text, TZQImportaBalancete::TextoAlertaLivreUtilizacao());
        } else {
            EXPECT_EQ(l.tipo, QString());
            EXPECT_EQ(m->AlertList().Count(), 0);
        }
    }
}

// Every faulty line carries one message, its own; pass 2 adds nothing to it, and
// says which lines the import leaves out when the user continues.
TEST_F(ImportaBalanceteTest, EachFaultyLineKeepsOneMessageThroughPassTwo)
{
    struct Caso {
        const char *nome;
        const char *periodo;
        QString linha;
        QString inicio; // the start of the line's only message
        // False when the line still has its account row: an amount that is not a number is stored
        // as zero with a note, so the account is imported. In the other cases the note is all that
        // is left of the line.
        bool foraDaImportacao;
    };
    const Caso casos[] = {
        {"more fields",
         "201603",
         u"121;DISPONIVEL;185.000,50;2.380.000,00;1.680.500,50;884.500,00;extra;9"_s,
         u"O layout da linha 2 está incorreto, deveria conter 6 campos. Contém: 8 campos"_s,
         true},
        {"fewer fields",
         "201603",
         u"121;DISPONIVEL;1,00"_s,
         u"O layout da linha 2 está incorreto, deveria conter 6 campos. Contém: 3 campos"_s,
         true},
        {"no account",
         "201603",
         u"CONTA;DISPONIVEL;1;2;3;4"_s,
         u"A linha 2 não foi importada: o código da conta está vazio."_s,
         true},
        {"amount not a number",
         "201603",
         u"1211;DISPONIVEL;abc;0;0;0"_s,
         u"Linha 2, conta 1211: o valor \"abc\""_s,
         false},
        {"earlier chart, more fields",
         "201204",
         u"121;DISPONIVEL;1;2;3;4;5"_s,
         u"O layout da linha 2 está incorreto, deveria conter 6 campos. Contém: 7 campos"_s,
         true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto m = motor(QString::fromLatin1(c.periodo), {u"12;ATIVO;0;0;0;0"_s, c.linha});
        ASSERT_TRUE(m->Passo1());
        ASSERT_TRUE(m->Passo2());
        const QList<LinhaTMP> rows = tmp();
        const LinhaTMP *nota = acharTMP(rows, u"Linha: 2"_s);
        ASSERT_NE(nota, nullptr);
        // Each message ends in one CR LF, so counting the line ends counts the messages.
        EXPECT_EQ(nota->erro.count(u"\r\n"_s), 1) << nota->erro.toStdString();
        EXPECT_TRUE(nota->erro.startsWith(c.inicio)) << nota->erro.toStdString();
        EXPECT_FALSE(nota->erro.contains(u"livre utilização"_s)) << nota->erro.toStdString();
        // Type A notes, which raise no alert in pass 1, are reported from pass 2 on, with a text
        // of their own that differs from the one for refused accounts.
        ASSERT_EQ(m->AlertList().Count(), 1);
        EXPECT_EQ(m->AlertList().At(0).Text, TZQImportaBalancete::TextoAlertaLinhasDoArquivo());
        EXPECT_EQ(m->LinhasDeixadasDeFora(), c.foraDaImportacao ? QStringList{u"Linha 2"_s} : QStringList{});
    }
}

// A workbook's or file's column headers read as data are said to look like them (the
// first line with the hint of the header option), not as an empty account; a line
// with amounts and no account is.
TEST_F(ImportaBalanceteTest, AHeaderRowReadAsDataIsSaidToLookLikeAHeader)
{
    const QString titulos = u"Conta;Descrição;Saldo Anterior;Débito;Crédito;Saldo Final"_s;
    auto m = motor(u"201603"_s, {titulos, u"12;ATIVO;0;0;0;0"_s, titulos, u"-;SEM CONTA;1,00;0;0;1,00"_s});
    ASSERT_TRUE(m->Passo1());
    ASSERT_TRUE(m->Passo2());
    const QList<LinhaTMP> rows = tmp();
    const QStringList esperadas = {
        u"A linha 1 parece ser o cabeçalho das colunas e não foi importada. Se o arquivo começa pelos títulos das "
        "colunas, marque \"Primeira linha cabeçalho\" na pré-visualização.\r\n"_s,
        u"A linha 3 parece ser uma linha de títulos de colunas e não foi importada.\r\n"_s,
        u"A linha 4 não foi importada: o código da conta está vazio.\r\n"_s};
    for (int n : {1, 3, 4}) {
        const LinhaTMP *nota = acharTMP(rows, u"Linha: "_s + QString::number(n));
        ASSERT_NE(nota, nullptr) << n;
        EXPECT_EQ(nota->erro, esperadas.at(n == 1 ? 0 : n == 3 ? 1 : 2));
    }
    EXPECT_EQ(m->LinhasDeixadasDeFora(), (QStringList{u"Linha 1"_s, u"Linha 3"_s, u"Linha 4"_s}));
}

TEST_F(ImportaBalanceteTest, EmptyWorkTablePassesTwoAndThreeWithoutAlerts)
{
    // Writes zero bytes directly, because arquivo() would add a line end and with it a blank line.
    TZQImportaBalancete vazio(u"201603"_s, kOp, {.NomeArquivo = WriteFile(pasta.file(u"vazio.csv"_s), QByteArray())});
    TZQImportaBalancete *m = &vazio;
    ASSERT_TRUE(m->Passo1());
    ASSERT_TRUE(m->Passo2());
    EXPECT_EQ(m->AlertList().Count(), 0);
    ASSERT_TRUE(m->Passo3());
    EXPECT_EQ(m->AlertList().Count(), 0);
    EXPECT_FALSE(m->HasError());
}

// ------------------------------------------------------------------ pass 3

TEST_F(ImportaBalanceteTest, PassThreeDropsFlaggedRowsAndChecksTheStructure)
{
    QStringList linhas = BalanceteCorreto();
    // Adds one line of each kind that pass 2 reports: a ten-digit account in group 1, which
    // becomes an E row, and a line with three fields, which becomes an A note.
    linhas << u"1211110111;LIVRE;0;0;0;0"_s << u"a;b;c"_s;
    auto m = motor(u"201603"_s, linhas);
    ASSERT_TRUE(ate(*m, 2));
    ASSERT_EQ(m->AlertList().Count(), 2);
    EXPECT_EQ(m->AlertList().At(0).Text, TZQImportaBalancete::TextoAlertaLivreUtilizacao());
    EXPECT_EQ(m->AlertList().At(1).Text, TZQImportaBalancete::TextoAlertaLinhasDoArquivo());
    // The two added lines are the last ones of the file, so their numbers are size() - 1 and
    // size(). The first still has an account to name; the second has just its line number.
    EXPECT_EQ(m->LinhasDeixadasDeFora(),
              (QStringList{u"Linha %1, conta 1211110111"_s.arg(linhas.size() - 1), u"Linha %1"_s.arg(linhas.size())}));
    // The two alerts of pass 2 are gone afterwards: the list holds the findings of the latest
    // pass. The flagged rows are deleted before the structure is checked, so they cause no new
    // errors.
    ASSERT_TRUE(m->Passo3());
    EXPECT_EQ(m->AlertList().Count(), 0);
    EXPECT_EQ(acharTMP(tmp(), u"1211110111"_s), nullptr);
    EXPECT_EQ(tmp().size(), BalanceteCorreto().size());
}

TEST_F(ImportaBalanceteTest, PassThreeCasesOfTheCurrentCharts)
{
    struct Caso {
        const char *nome;
        const char *periodo;
        const char *modalidade;
        bool naoValidar7oDig;
        QStringList linhas;
        // The account whose row carries the error, which is not always the one that is missing:
        // without 3211, the message stands on 321111011.
        const char *conta;
        QString mensagem;
    };
    const QStringList base = BalanceteCorreto();
    // A missing child is reported on the eight-digit parent, a missing parent on the nine-digit
    // child. In 321111211 the seventh digit is 2, which is refused for MEDGR even with
    // NaoValidar7oDig set. Suggestions have the same length as the unknown code and share its
    // longest known start: 129111011 matches on 12 and gets two, 191119011 matches on 19111 and
    // gets one.
    const Caso casos[] = {
        // clang-format off
        {"8 digits without 9-digit child", "201603", "MEDGR", true,
         semConta(semConta(base, u"121111011"_s), u"121111012"_s), "12111101",
         u"Falta a conta 12111101 da estrutura padrão deste grupo (9 dígitos)\r\n"_s},
        {"9 digits without 8-digit parent", "201603", "MEDGR", true, semConta(base, u"21111101"_s), "211111011",
         u"Falta a conta 21111101 da estrutura padrão deste grupo (8 digitos).\r\n"_s},
        {"missing synthetic level", "201603", "MEDGR", true, semConta(base, u"3211"_s), "321111011",
         u"Conta não possui Sintética de 4 digíto !\r\nConta faltando é a: 3211\r\n"_s},
        {"7th digit of a non-cooperative", "201603", "MEDGR", true,
         base + QStringList{u"32111121;X;0;0;0;0"_s, u"321111211;X;0;0;0;0"_s}, "321111211",
         u"O 7o dígito não deve ser alterado para não Cooperativas. Modalidade no cadastro da operadora: MEDGR\r\n"_s},
        {"7th digit without modality", "201603", "", true,
         base + QStringList{u"32111121;X;0;0;0;0"_s, u"321111211;X;0;0;0;0"_s}, "321111211",
         u"A Modalidade não foi preenchida no cadastro da operadora\r\n"_s},
        {"not in the chart, with suggestions", "201603", "MEDGR", true, base + QStringList{u"121111019;X;0;0;0;0"_s},
         "121111019",
         u"A conta não existe no Plano de Contas Padrão da ANS\r\nSugestão de Contas:  121111011 121111012\r\n"_s},
        {"suggestions of the longest shared prefix, of the same length only", "201603", "MEDGR", true,
         base + QStringList{u"129111011;X;0;0;0;0"_s}, "129111011",
         u"A conta não existe no Plano de Contas Padrão da ANS\r\nSugestão de Contas:  121111011 121111012\r\n"_s},
        {"suggestion under a five-digit prefix", "201603", "MEDGR", true, base + QStringList{u"191119011;X;0;0;0;0"_s},
         "191119011", u"A conta não existe no Plano de Contas Padrão da ANS\r\nSugestão de Contas:  191111011\r\n"_s},
        {"eight digits suggest eight digits", "201603", "MEDGR", true, base + QStringList{u"12111109;X;0;0;0;0"_s},
         "12111109", u"A conta não existe no Plano de Contas Padrão da ANS\r\nSugestão de Contas:  12111101\r\n"_s},
        {"cooperative product account 7th digit 0 before 2016", "201503", "COOPM", false, base + caminho311(),
         "311111011",
         u"As Cooperativas devem alterar o 7o dígito somente nas contas de produto: 311, 313, 314, 411, 415\r\n"_s},
        // clang-format on
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString periodo = QString::fromLatin1(c.periodo);
        // The fixture has already registered the operator as MEDGR. It is deleted for every
        // quarter so that it can be inserted again with the modality and quarter of this case.
        db.exec({u"delete from operadora where id_operadora = '%1'"_s.arg(kOp)});
        InsertOperadora(kOp, periodo, QString::fromLatin1(c.modalidade));
        // 201503 falls under RN322, and the cooperative case uses accounts of group 311. They have
        // to be in that chart, or the codes would be refused as unknown before the seventh digit
        // is looked at.
        if (periodo == u"201503"_s)
            carregarPlano(u"RN322"_s, PlanoTeste() + plano(caminho311Contas()));
        auto m = motor(periodo, c.linhas, {.NaoValidar7oDig = c.naoValidar7oDig});
        ASSERT_TRUE(ate(*m, 2));
        ASSERT_TRUE(m->Passo3());
        const QList<LinhaTMP> rows = tmp();
        const LinhaTMP *l = acharTMP(rows, QString::fromLatin1(c.conta));
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->tipo, u"E"_s);
        // The whole text is compared, so the row must carry this one message and no second one.
        EXPECT_EQ(l->erro, c.mensagem);
        ASSERT_EQ(m->AlertList().Count(), 1);
        EXPECT_EQ(m->AlertList().At(0).Text, u"Erro"_s);
    }
}

TEST_F(ImportaBalanceteTest, PassThreeSignCheck)
{
    for (const char *saldo : {"10,00", "0,00"}) {
        // The chart expects a negative balance on 121111012, so 10,00 is an error, while zero fits
        // either sign. The parents are not adjusted to the changed amount, because sums are
        // checked in pass 4, which does not run here.
        auto m = motor(
            u"201603"_s,
            trocar(BalanceteCorreto(), u"121111012"_s, u"121111012;PROVISAO;0;0;0;"_s + QString::fromLatin1(saldo)),
            {.ValidarSinal = true});
        ASSERT_TRUE(ate(*m, 2));
        ASSERT_TRUE(m->Passo3());
        const QList<LinhaTMP> rows = tmp();
        const LinhaTMP *l = acharTMP(rows, u"121111012"_s);
        ASSERT_NE(l, nullptr);
        if (QString::fromLatin1(saldo) == u"0,00"_s) {
            EXPECT_EQ(l->tipo, QString());
            EXPECT_EQ(m->AlertList().Count(), 0);
        } else {
            EXPECT_EQ(l->erro,
                      u"O Saldo Final da Conta 121111012 (PROVISAO) \r\ndeveria ser \"-\",  está divergente.\r\n"
                      "Valor Balancete = 10,00\r\n"_s);
        }
    }
}

TEST_F(ImportaBalanceteTest, PassThreeEarlierChartsNeedNineDigitAnalyticsAndProductLevels)
{
    InsertOperadora(kOp, u"201204"_s);
    // Removes the nine-digit account under 43111101. The error then stands on the eight-digit
    // account, which is left without an analytic one.
    QStringList linhas = semConta(BalanceteCorreto(), u"431111011"_s);
    auto m = motor(u"201204"_s, linhas);
    ASSERT_TRUE(ate(*m, 2));
    ASSERT_TRUE(m->Passo3());
    const QList<LinhaTMP> rows = tmp();
    const LinhaTMP *l = acharTMP(rows, u"43111101"_s);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->erro, u"Falta conta Analítica de 9 digítos\r\nPossíveis:  43111101\r\n"_s);
    // The rule is about missing children, so an account that has its nine digits gets no error of
    // its own.
    EXPECT_EQ(acharTMP(rows, u"121111011"_s)->tipo, QString());
    EXPECT_EQ(m->AlertList().Count(), 1);
}

TEST_F(ImportaBalanceteTest, BalancedTrialBalancePassesEveryPassOfBothPeriods)
{
    for (const QString &periodo : {u"201603"_s, u"201204"_s}) {
        SCOPED_TRACE(periodo.toStdString());
        if (periodo == u"201204"_s)
            InsertOperadora(kOp, periodo);
        auto m = motor(periodo, BalanceteCorreto(), {.ValidarSinal = true});
        // Reaching true here already means that passes 1, 3 and 4 raised no alert, since ate()
        // would have stopped at them. The checks below add pass 5 and the stored rows.
        ASSERT_TRUE(ate(*m, 5));
        EXPECT_EQ(m->AlertList().Count(), 0);
        EXPECT_FALSE(m->HasError());
        EXPECT_EQ(linhas(kOp, periodo).size(), BalanceteCorreto().size());
    }
}

// ------------------------------------------------------------------ pass 4

TEST_F(ImportaBalanceteTest, PassFourEquationsAndSums)
{
    struct Caso {
        const char *nome;
        QStringList linhas;
        const char *conta;
        QString mensagem;
    };
    const QStringList base = BalanceteCorreto();
    // Group 1 expects opening + debit - credit, group 2 opening - debit + credit: 80 - 10 + 30 =
    // 100, not 120. The last two cases keep their own equation, 100 + 51 - 31 = 120 and 110 + 55 -
    // 30 = 135, so that just the comparison with the accounts below can fail. Account 1 is
    // compared with 100, 50 and 120, without the amounts of 19.
    const Caso casos[] = {
        // clang-format off
        {"group 1 final balance", trocar(base, u"121111012"_s, u"121111012;P;0;0;0;0,01"_s), "121111012",
         u"Valor do Saldo Final Incorreto. \r\nInformado: 0,01     Calculado: 0,00\r\n"_s},
        {"group 2 final balance", trocar(base, u"211111011"_s, u"211111011;P;80,00;10,00;30,00;120,00"_s), "211111011",
         u"Saldo Final Incorreto. \r\nInformado: 120,00\r\nCalculado: 100,00\r\n\r\n"_s},
        {"synthetic debit", trocar(base, u"12"_s, u"12;X;100,00;51,00;31,00;120,00"_s), "12",
         u"Valor Débito Incorreto. \r\nInformado: 51,00\r\nCalculado: 50,00\r\nValor Crédito Incorreto. \r\n"
         "Informado: 31,00\r\nCalculado: 30,00\r\n"_s},
        {"19 is summed into 19 only", trocar(base, u"1"_s, u"1;X;110,00;55,00;30,00;135,00"_s), "1",
         u"Valor Saldo Inicial Incorreto. \r\nInformado: 110,00\r\nCalculado: 100,00\r\nValor Débito Incorreto. \r\n"
         "Informado: 55,00\r\nCalculado: 50,00\r\nValor Saldo Final Incorreto: \r\nInformado: 135,00\r\nCalculado: 120,00\r\n"_s},
        // clang-format on
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto m = motor(u"201603"_s, c.linhas);
        ASSERT_TRUE(ate(*m, 3));
        // Makes sure that the changed amounts passed the structure checks, so the message read
        // below was written by pass 4.
        ASSERT_EQ(m->AlertList().Count(), 0);
        ASSERT_TRUE(m->Passo4());
        const QList<LinhaTMP> rows = tmp();
        const LinhaTMP *l = acharTMP(rows, QString::fromLatin1(c.conta));
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->erro, c.mensagem);
        ASSERT_EQ(m->AlertList().Count(), 1);
        EXPECT_EQ(m->AlertList().At(0).Text, u"Erro"_s);
    }
}

TEST_F(ImportaBalanceteTest, PassFourNineDigitAccountWithThirteenDigitChildrenIsComparedWithThem)
{
    // A product account held with its 13-digit detail: its own amounts are not added to its parents.
    InsertOperadora(kOp, u"201204"_s);
    // The details add up to 10 + 20 = 30. Account 4 with 30 is right, since the 31 of the
    // nine-digit account is not added on top, which would give 61. That account is itself compared
    // with the 30 of its details and fails.
    auto m = motor(u"201204"_s,
                   {u"4;X;0;30,00;0;30,00"_s,
                    u"411111011;X;0;31,00;0;31,00"_s,
                    u"4111110111311;X;0;10,00;0;10,00"_s,
                    u"4111110111312;X;0;20,00;0;20,00"_s});
    ASSERT_TRUE(m->Passo1());
    // Passes 2 and 3 are left out because the file has none of the levels between 4 and 411111011.
    // Pass 4 works on whatever rows pass 1 has stored.
    ASSERT_TRUE(m->Passo4());
    const QList<LinhaTMP> rows = tmp();
    EXPECT_EQ(acharTMP(rows, u"4"_s)->erro, QString());
    EXPECT_EQ(acharTMP(rows, u"411111011"_s)->erro,
              u"Valor Débito Incorreto. \r\nInformado: 31,00\r\nCalculado: 30,00\r\nValor Saldo Final Incorreto: \r\n"
              "Informado: 31,00\r\nCalculado: 30,00\r\n"_s);
}

// ------------------------------------------------------------------ pass 5

TEST_F(ImportaBalanceteTest, PassFiveReplacesTheStoredTrialBalanceWithChartDescriptions)
{
    // An account that is not in the file. It has to disappear, because pass 5 replaces the stored
    // trial balance and does not merge the two.
    inserir(kOp, u"201603"_s, u"999999999"_s, "1", "0", "0", "1");
    // Only the description differs from the correct file. The amounts still hold, 100 + 50 - 30 =
    // 120, so pass 4 lets the file through to pass 5.
    auto m = motor(u"201603"_s,
                   trocar(BalanceteCorreto(), u"1"_s, u"1;MEU ATIVO;100,00;50,00;30,00;120,00"_s),
                   {.SubstituirDEscricao = true});
    ASSERT_TRUE(ate(*m, 5));
    const QList<Linha> gravadas = linhas(kOp, u"201603"_s);
    EXPECT_EQ(gravadas.size(), BalanceteCorreto().size());
    EXPECT_EQ(achar(gravadas, u"999999999"_s), nullptr);
    // With SubstituirDEscricao set, the chart's name is stored in place of the file's "MEU ATIVO".
    EXPECT_EQ(achar(gravadas, u"1"_s)->descricao, u"ATIVO"_s);
    EXPECT_EQ(*achar(gravadas, u"121111011"_s),
              (Linha{u"121111011"_s, u"TITULOS DO TESOURO"_s, V("100"), V("50"), V("30"), V("120")}));
}

TEST_F(ImportaBalanceteTest, PassFiveFailureOrCancelKeepsTheStoredTrialBalance)
{
    for (const bool cancelar : {false, true}) {
        SCOPED_TRACE(cancelar ? "cancel" : "failure");
        db.exec({u"delete from balancete"_s});
        inserir(kOp, u"201603"_s, u"999999999"_s, "1", "0", "0", "1", u"ANTIGA"_s);
        // Makes the database refuse the insert of this account, so that pass 5 fails on a real
        // database error after its work has begun.
        if (!cancelar)
            recusarConta(db, u"321111011"_s, u"INSERT"_s);
        auto m = motor(u"201603"_s, BalanceteCorreto());
        ASSERT_TRUE(ate(*m, 4));
        // Counts the notifications of pass 5 and cancels at the 20th, or never in the failure
        // turn, where the refused account is what stops the pass.
        Cancelador c(50, cancelar ? 20 : 0);
        m->AddObserver(&c);
        if (cancelar) {
            // The two ways of stopping reach the caller differently: a cancel returns false, a
            // database error is thrown with the operator, quarter and account in its text.
            EXPECT_FALSE(m->Passo5());
        } else {
            const QString erro = ErrorMessage([&] { m->Passo5(); });
            EXPECT_TRUE(
                erro.startsWith(u"Error ao tentar salvar lançamento no banco de dados\r\nID_Operadora: 123455\r\n"
                                "id_trimestre: 201603\r\nConta: 321111011: CONTA 321111011\r\n\r\nErro:"_s))
                << erro.toStdString();
            EXPECT_TRUE(erro.contains(u"conta recusada pelo teste"_s)) << erro.toStdString();
        }
        // The old row is back with its description and amounts, and no new one stays beside it:
        // deleting the old rows and inserting the new ones succeed or fail together.
        EXPECT_EQ(linhas(kOp, u"201603"_s),
                  (QList<Linha>{{u"999999999"_s, u"ANTIGA"_s, V("1"), V("0"), V("0"), V("1")}}));
        // The trigger uses the exception, so it has to be dropped first. Both must be gone before
        // the second turn, where the cancel alone should stop the pass.
        if (!cancelar)
            db.exec({u"drop trigger TESTE_RECUSA_CONTA"_s, u"drop exception E_CONTA_RECUSADA"_s});
    }
}

TEST_F(ImportaBalanceteTest, ObserverTagsOfARun)
{
    // The line keeps its own equation, 100 + 51 - 30 = 121, but its debit is 1,00 above the sum of
    // the accounts below it, so pass 4 has an error to mark. ate() still returns true, since 4 is
    // the last pass asked for.
    auto m = motor(u"201603"_s, trocar(BalanceteCorreto(), u"12"_s, u"12;X;100,00;51,00;30,00;121,00"_s));
    Cancelador c(0, 0);
    m->AddObserver(&c);
    ASSERT_TRUE(ate(*m, 4));
    QList<int> unicos;
    // Keeps the first appearance of each tag, so the comparison covers the order of the stages and
    // not how often each one notifies.
    for (int t : c.m_tags)
        if (!unicos.contains(t))
            unicos.append(t);
    // Other observers divide these numbers by 10 to find the pass, so a new stage has to stay
    // within the ten of its pass.
    EXPECT_EQ(unicos, (QList<int>{10, 11, 20, 21, 30, 31, 40, 41, 42}));
}

// ------------------------------------------------------------------ monthly edition and re-validation

TEST_F(ImportaBalanceteTest, MonthlyEditionWritesTheMonthlyTrialBalance)
{
    // The monthly edition's tables come with their own schema step.
    QStringList passo;
    // Takes the statements of one version section from the schema script, so the test runs on the
    // same table definitions as the program and not on a copy.
    for (const auto &st : KVSqlScript::Split(KVSqlScript::Section(FOLTRADBTemplate::SchemaScript(), u"4.7.6.0"_s)))
        passo << st.text;
    db.exec(passo);
    // The key of the month is the operator's code followed by the period, 123455 and 201605. The
    // old account 9 is there to be replaced.
    db.exec(
        {u"insert into competencia_mensal (id, registro_ans, competencia, nome, cnpj, modalidade_id, status) "
         "values ('123455201605', '123455', '201605', 'OPERADORA', '11222333000181', 'MEDGR', 'A')"_s,
         u"insert into balancete_mensal (competencia_mensal_id, conta, descricao) values ('123455201605', '9', 'VELHA')"_s});
    // ZQAppKey selects the monthly tables as the target of pass 5; the earlier passes are called
    // in the same way as for a quarter.
    auto m = motor(u"201605"_s, BalanceteCorreto(), {.ZQAppKey = TEdicaoBalancete::Mensal});
    ASSERT_TRUE(ate(*m, 5));
    EXPECT_EQ(db.count(u"select count(*) from balancete_mensal where competencia_mensal_id = '123455201605'"_s),
              BalanceteCorreto().size());
    EXPECT_EQ(db.count(u"select count(*) from balancete_mensal where conta = '9'"_s), 0);
    // quantidade_digito is the length of the code, 9 for 121111011, and the final balance is the
    // 120.00 from the file.
    EXPECT_EQ(
        db.scalar(u"select quantidade_digito || '|' || saldo_final from balancete_mensal where conta = '121111011'"_s),
        u"9|120.00"_s);
    // The quarterly table must stay without rows for this period, so that a monthly import does
    // not show up as a quarter.
    EXPECT_EQ(db.count(u"select count(*) from balancete where id_trimestre = '201605'"_s), 0);
}

TEST_F(ImportaBalanceteTest, RevalidationOfAStoredQuarter)
{
    // Stored: the balanced trial balance plus a free-use account, which the run drops.
    {
        // Fills the stored quarter through a normal import. The block ends this engine before the
        // re-validation starts with a new one that carries none of its state.
        auto m = motor(u"201603"_s, BalanceteCorreto());
        ASSERT_TRUE(ate(*m, 5));
    }
    // Written straight into the stored table, because an import would have dropped this ten-digit
    // account in pass 3.
    inserir(kOp, u"201603"_s, u"1211110111"_s, "0", "0", "0", "0");
    TZQImportaBalancete m(u"201603"_s, kOp);
    // Takes the place of pass 1: the work table is filled from the stored quarter, so no file name
    // is needed and passes 2 to 5 run as after an import.
    ASSERT_TRUE(m.CarregarBalanceteTMPComBalancete());
    EXPECT_EQ(tmp().size(), BalanceteCorreto().size() + 1);
    ASSERT_TRUE(m.Passo2());
    EXPECT_EQ(m.AlertList().Count(), 1);
    ASSERT_TRUE(m.Passo3());
    ASSERT_TRUE(m.Passo4());
    EXPECT_EQ(m.AlertList().Count(), 0);
    ASSERT_TRUE(m.Passo5());
    // The alert list is empty by now, yet HasError still tells that pass 2 found something. It
    // covers the whole run, while the list covers the latest pass.
    EXPECT_TRUE(m.HasError());
    // Pass 5 writes the work table back, so the account dropped in pass 3 also disappears from the
    // stored quarter.
    EXPECT_EQ(achar(linhas(kOp, u"201603"_s), u"1211110111"_s), nullptr);
    EXPECT_EQ(linhas(kOp, u"201603"_s).size(), BalanceteCorreto().size());

    // A quarter with no rows empties the work table and passes every pass.
    db.exec({u"delete from balancete"_s});
    TZQImportaBalancete vazio(u"201603"_s, kOp);
    ASSERT_TRUE(vazio.CarregarBalanceteTMPComBalancete());
    EXPECT_TRUE(tmp().isEmpty());
    // The && keeps the order of the passes and stops at the first one that returns false.
    EXPECT_TRUE(vazio.Passo2() && vazio.Passo3() && vazio.Passo4() && vazio.Passo5());
    EXPECT_FALSE(vazio.HasError());
}

TEST(ImportaBalanceteNormativa, ByPeriod)
{
    using N = TNormativaBalancete;
    // 201504 and 201601 lie on either side of the change from RN322 to RN390, and 202402 still
    // gives RN390. 200805 gives nbIndefinido and not the rule of a neighbouring quarter, so
    // callers have to expect that value.
    const QMap<QString, N> casos = {{u"200804"_s, N::IN09},
                                    {u"200901"_s, N::IN24},
                                    {u"201004"_s, N::IN36},
                                    {u"201101"_s, N::IN46},
                                    {u"201204"_s, N::RN290},
                                    {u"201301"_s, N::RN322},
                                    {u"201504"_s, N::RN322},
                                    {u"201601"_s, N::RN390},
                                    {u"202402"_s, N::RN390},
                                    {u"200805"_s, N::nbIndefinido},
                                    {u""_s, N::nbIndefinido}};
    for (auto it = casos.begin(); it != casos.end(); ++it)
        EXPECT_EQ(TZQImportaBalancete::NormativaDoPeriodo(it.key()), it.value()) << it.key().toStdString();
}

} // namespace zq_importa_balancete_test
