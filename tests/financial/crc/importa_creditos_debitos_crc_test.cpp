// The import of parcel 1 of the credit-risk capital: each line read and checked
// (a table of lines), the counterpart's name, and the quarter's rows replaced only by
// a file without failing lines; a failing line or a cancel keeps the old rows.
#include "financial/crc/importa_creditos_debitos_crc.h"
#include "framework/data/kv_data_mem_table.h"
#include "framework/files/zq_importa_erro.h"
#include "tests/support/test_financial.h"
#include "tests/support/test_operadora.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace importa_creditos_debitos_crc_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

const QString kPropria = u"999999"_s;
const QString kTrimestre = u"202104"_s;
// The order here fixes the order of the expected texts: registration, name, then Campo2 to
// Campo10. That makes eleven parts against the ten fields of a file line, because the file carries
// no name.
const QString kColunas = u"registro_ans, nome, vl_campo2, vl_campo3, vl_campo4, vl_campo5, vl_campo6, vl_campo7, "
                         "vl_campo8, vl_campo9, vl_campo10"_s;

// Stores one old row in each of two quarters under the same registration, 333333. An import for
// 202104 may replace the first and must leave the second alone, so a delete that forgot the
// quarter would show.
class ImportaCrcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AddQuarter(db, kPropria, kTrimestre);
        AddQuarter(db, kPropria, u"202103"_s);
        db.exec(
            {u"insert into tb_operadora (id_operadora, cpf_cnpj, nome, operadora_ans) values ('012345', '11222333000181', 'OPERADORA UM', 'S')"_s,
             u"insert into creditos_debitos_crc (creditos_debitos_crc_id, id_operadora, id_trimestre, registro_ans, "
             u"nome, vl_campo2) "
             "values (9001, '999999', '202104', '333333', 'ANTIGA', 7)"_s,
             u"insert into creditos_debitos_crc (creditos_debitos_crc_id, id_operadora, id_trimestre, registro_ans, "
             u"nome, vl_campo3) "
             "values (9002, '999999', '202103', '333333', 'OUTRO TRIMESTRE', 8)"_s});
        SetCurrent(kPropria, kTrimestre);
    }
    QString arquivo(const QByteArray &conteudo)
    {
        // The counter gives each call its own file, so a test can run several imports without one
        // overwriting another. The files go away with m_dir.
        const QString nome = m_dir.filePath(u"crc%1.csv"_s.arg(++m_arquivos));
        QFile f(nome);
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns one. The file is flushed and closed when f goes out of scope,
        // before the importer opens it.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return nome;
    }
    // The stored rows of a quarter, one text per row, amounts as stored.
    QStringList linhas(const QString &trimestre = kTrimestre) const
    {
        QStringList out;
        auto q = KVData::CreateQuery(
            u"select "_s + kColunas +
                u" from creditos_debitos_crc where id_operadora = '999999' and id_trimestre = '"_s + trimestre +
                u"' order by registro_ans"_s,
            true,
            u"ler"_s,
            db.connection());
        for (; !q->Eof(); q->Next()) {
            QStringList campos;
            // Nulls are spelled out so that an amount never stored can be told from a stored 0.
            for (int i = 0; i < q->FieldCount(); ++i)
                campos << (q->FieldValue(i).isNull() ? u"null"_s : q->FieldValue(i).toString());
            out << campos.join(u'|');
        }
        return out;
    }
    // Every error of the last run as "line:message".
    static QStringList erros(TImportaCreditosDebitosCRC &imp)
    {
        QStringList out;
        TKVMemTable &t = imp.ImportaErro().GetDataset();
        // First() rewinds the dataset, which lets a test call this more than once for the same
        // run.
        for (t.First(); !t.Eof(); t.Next())
            out << t.FieldByName(u"LinhaNumero"_s).toString() + u":"_s + t.FieldByName(u"Mensagem"_s).toString();
        return out;
    }

    FinancialTestDatabase db;
    QTemporaryDir m_dir;
    int m_arquivos = 0;
};

} // namespace

TEST(CrcImportValue, TheFilesNumberFormatOnly)
{
    // Stricter than the dialog: the comma is the only separator, so "1.234,56" is refused. Empty
    // or blank text is accepted as 0. Ties go to the even cent, 0,005 to 0.00 and 0,015 to 0.02.
    // Thirteen digits before the comma are the most that fit; 10000000000000 has fourteen.
    const struct {
        const char *texto;
        bool aceito;
        const char *valor;
    } casos[] = {{"1,5", true, "1.50"},
                 {"-10,00", true, "-10.00"},
                 {"", true, "0.00"},
                 {"  ", true, "0.00"},
                 {"7", true, "7.00"},
                 {"+3,25", true, "3.25"},
                 {"0,005", true, "0.00"},
                 {"0,015", true, "0.02"},
                 {"9999999999999,99", true, "9999999999999.99"},
                 {"1.234,56", false, ""},
                 {"1234.56", false, ""},
                 {"abc", false, ""},
                 {"1,2,3", false, ""},
                 {"10000000000000", false, ""},
                 {"1e3", false, ""}};
    for (const auto &c : casos) {
        // Starts at 99 so that an accepted empty text has to write the 0 itself; a value left
        // untouched would fail the comparison.
        TKVCurrency v = TKVCurrency::FromInteger(99);
        EXPECT_EQ(TImportaCreditosDebitosCRC::LerValor(QString::fromUtf8(c.texto), v), c.aceito) << c.texto;
        if (c.aceito) {
            EXPECT_EQ(v.ToDecimalText(2), QString::fromLatin1(c.valor)) << c.texto;
        }
    }
}

TEST_F(ImportaCrcTest, EachLineAsTheFileWritesIt)
{
    // In each case exactly one of gravada and erro is filled. A wrong field count is reported
    // alone, while the other checks run to the end of the line and join their messages:
    // "000000;x;...;y" gives one error entry with three texts separated by line breaks. Campo10 is
    // the tenth field, as the registration is the first.
    const struct {
        const char *linha;
        const char *gravada; // empty: the line is refused
        const char *erro;
    } casos[] = {
        // A short registration is padded, empty amounts are 0.
        {"12345;1,5;;;;;;;;", "012345|OPERADORA UM|1.5|0|0|0|0|0|0|0|0", ""},
        // Eleven fields: the first ten are used.
        {"12345;1;2;3;4;5;6;7;8;9;XX", "012345|OPERADORA UM|1|2|3|4|5|6|7|8|9", ""},
        // The name of an unregistered counterpart.
        {"222222;0;0;-10,00;0;0;0;0;0;0", "222222|222222 - Cadastrar em OPS e Não OPS|0|0|-10|0|0|0|0|0|0", ""},
        // Seven digits are refused, never cut to another registration.
        {"2222229;0;0;-10,00;0;0;0;0;0;0",
         "",
         "1:O campo \"Registro ANS\" tem 7 caracteres; o máximo é 6. Abrevie-o para gravar."},
        {" 123456 ;0;0;0;0;0;0;0;0;0", "123456|123456 - Cadastrar em OPS e Não OPS|0|0|0|0|0|0|0|0|0", ""},
        {"12345;1;2;3;4;5;6;7;8", "", "1:Linha com quantidade inválida de campos: 9 deveria ser 10"},
        {"12345;1.234,56;0;0;0;0;0;0;0;0", "", "1:Valor Campo2 inválido: 1.234,56"},
        {"12345;0;0;0;0;0;0;0;0;1.234,56", "", "1:Valor Campo10 inválido: 1.234,56"},
        {"ABCDEF;1;0;0;0;0;0;0;0;0", "", "1:Registro ANS inválido, deve ser somente números.: ABCDEF"},
        {"000000;x;0;0;0;0;0;0;0;y",
         "",
         "1:O registro ANS não foi informado.: 000000\nValor Campo2 inválido: x\nValor Campo10 inválido: y"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.linha);
        // A refused line keeps whatever the quarter held, so the quarter has to be empty before
        // each case for the expected empty list to hold.
        db.exec({u"delete from creditos_debitos_crc where id_trimestre = '202104'"_s});
        TImportaCreditosDebitosCRC imp;
        // With the CR LF ending the carriage return must not stick to the last field, which is
        // empty in the first case and a checked amount in others.
        const bool ok = imp.Executar(arquivo(QByteArray(c.linha) + "\r\n"));
        const QString gravada = QString::fromUtf8(c.gravada);
        EXPECT_EQ(ok, !gravada.isEmpty());
        EXPECT_EQ(linhas(), gravada.isEmpty() ? QStringList() : QStringList{gravada});
        EXPECT_EQ(erros(imp),
                  QString::fromUtf8(c.erro).isEmpty() ? QStringList() : QStringList{QString::fromUtf8(c.erro)});
    }
}

TEST_F(ImportaCrcTest, AGoodFileReplacesOnlyTheCurrentQuarter)
{
    TImportaCreditosDebitosCRC imp;
    // The file starts with a byte order mark, then has a header and an empty line, none of which
    // may become a row or an error. In the literal, the escape \xBF ends only because R is not a
    // hexadecimal digit; a header starting with A to F would be swallowed by it.
    imp.PrimeiraLinhaCabecalho = true;
    ASSERT_TRUE(imp.Executar(arquivo("\xEF\xBB\xBFRegistro;C2;C3;C4;C5;C6;C7;C8;C9;C10\n\n444444;1;0;0;0;0;0;0;0;0\n"
                                     "012345;0;2,5;0;0;0;0;0;0;0\n")));
    // The file gives 444444 first; the query sorts by registration.
    EXPECT_EQ(linhas(),
              (QStringList{u"012345|OPERADORA UM|0|2.5|0|0|0|0|0|0|0"_s,
                           u"444444|444444 - Cadastrar em OPS e Não OPS|1|0|0|0|0|0|0|0|0"_s}));
    // The amounts still null show that this row was not rewritten, since an import stores 0 for
    // empty amounts.
    EXPECT_EQ(linhas(u"202103"_s), QStringList{u"333333|OUTRO TRIMESTRE|null|8|null|null|null|null|null|null|null"_s});
}

TEST_F(ImportaCrcTest, AFailingLineOrARepeatedRegistrationKeepsTheOldRows)
{
    const QStringList antigas = linhas();
    ASSERT_EQ(antigas.size(), 1);
    // The first file has good lines on both sides of the bad one, and neither may be stored.
    // Repetition is judged after padding: 44444 becomes 044444 and collides with the second line,
    // which is the one reported.
    const struct {
        const char *arquivo;
        const char *erro;
    } casos[] = {
        {"444444;1;0;0;0;0;0;0;0;0\n555555;1;0;0\n666666;1;0;0;0;0;0;0;0;0\n",
         "2:Linha com quantidade inválida de campos: 4 deveria ser 10"},
        {"444444;1;0;0;0;0;0;0;0;0\n444444;2;0;0;0;0;0;0;0;0\n", "2:Registro ANS repetido no arquivo: 444444"},
        {"44444;1;0;0;0;0;0;0;0;0\n044444;2;0;0;0;0;0;0;0;0\n", "2:Registro ANS repetido no arquivo: 044444"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.arquivo);
        TImportaCreditosDebitosCRC imp;
        EXPECT_FALSE(imp.Executar(arquivo(c.arquivo)));
        EXPECT_EQ(linhas(), antigas);
        // Stops the test before front() is called on an empty list, and checks that the good lines
        // add no error.
        ASSERT_EQ(erros(imp).size(), 1);
        EXPECT_EQ(erros(imp).front(), QString::fromUtf8(c.erro));
    }
}

namespace {

// Observer that answers yes to the first question about cancelling and to every later one, and
// counts the notifications it gets.
class Cancela : public IObserver {
public:
    void Update(TSubject *) override { ++avisos; }
    bool UserCanceled() override { return true; }
    int avisos = 0;
};

} // namespace

TEST_F(ImportaCrcTest, ACancelKeepsTheOldRows)
{
    QByteArray conteudo;
    // The registrations run from 400000 to 400149, all valid and distinct, so only the cancel can
    // make the import return false.
    for (int i = 0; i < 150; ++i)
        conteudo += QByteArray::number(400000 + i) + ";1;0;0;0;0;0;0;0;0\n";
    const QStringList antigas = linhas();
    TImportaCreditosDebitosCRC imp;
    Cancela observador;
    imp.AddObserver(&observador);
    EXPECT_FALSE(imp.Executar(arquivo(conteudo)));
    // The observer is declared after the importer and destroyed before it, so it is taken off
    // while both still exist.
    imp.DeleteObserver(&observador);
    EXPECT_EQ(linhas(), antigas);
    EXPECT_GE(observador.avisos, 2);
    // A cancel returns false without recording an error. A caller that wants to tell it from a
    // failed file has to look at HasError().
    EXPECT_FALSE(imp.ImportaErro().HasError());
}

} // namespace importa_creditos_debitos_crc_test
