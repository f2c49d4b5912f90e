// The co-responsibility import: the balance reading, every line checked and looked up
// into the review rows, and the replacement of the quarter's rows in one transaction.
#include "financial/coresponsibility/importar_corresponsabilidade.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_financial.h"
#include "tests/support/test_operadora.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace importar_corresponsabilidade_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

const QString kPropria = u"999999"_s;
const QString kTrimestre = u"201904"_s;

// One review row as "line:status:registration:cnpj:balance:type[:errors]".
QString textoLinha(const TLinhaImportacaoCorresp &l)
{
    // The two numbers are filled in first and the four texts in one call of arg, so a percent sign
    // inside a text can't be taken for a place marker. The balance comes out in Brazilian form,
    // such as 1.234,56.
    QString t = u"%1:%2:%3:%4:%5:%6"_s.arg(l.Linha).arg(l.Status).arg(
        l.Id_operadora, l.cnpj, l.Saldo.ToString(2), l.Tipo);
    // A row without errors ends at its type, with no colon after it, so an unexpected message
    // makes the comparison fail.
    if (!l.Erro.isEmpty())
        t += u":"_s + l.Erro.join(u" / "_s);
    return t;
}

// The rows keep the order of Linhas(), so the comparisons below check the order of the review as
// well as its content.
QStringList textoLinhas(const TImportarCorresponsabilidade &imp)
{
    QStringList out;
    for (const TLinhaImportacaoCorresp &l : imp.Linhas())
        out << textoLinha(l);
    return out;
}

class ImportarCorrespTest : public ::testing::Test {
protected:
    // The import is given neither operator nor quarter; it works on the pair that SetCurrent makes
    // current. 123456 and 222222 are registered as operators and 654321 is not, which gives the
    // refusal case its data. Two rows are stored for 201904, one per type, and one for 201903,
    // which an import into 201904 must leave alone.
    void SetUp() override
    {
        AddQuarter(db, kPropria, kTrimestre);
        AddQuarter(db, kPropria, u"201903"_s);
        db.exec(
            {u"insert into tb_operadora (id_operadora, cpf_cnpj, nome, operadora_ans) values ('123456', '11222333000181', 'OPERADORA UM', 'S')"_s,
             u"insert into tb_operadora (id_operadora, cpf_cnpj, nome, operadora_ans) values ('654321', '44555666000100', 'HOSPITAL DOIS', 'n')"_s,
             u"insert into tb_operadora (id_operadora, cpf_cnpj, nome, operadora_ans) values ('222222', '77888999000155', 'OPERADORA TRES', 'S')"_s,
             u"insert into Corresponsabilidade values ('999999', '201904', 'A', '222222', 10)"_s,
             u"insert into Corresponsabilidade values ('999999', '201904', 'T', '222222', 20)"_s,
             u"insert into Corresponsabilidade values ('999999', '201903', 'T', '222222', 30)"_s});
        SetCurrent(kPropria, kTrimestre);
    }
    // Reads the whole table and not just the current quarter, so a change to the 201903 row shows
    // up too.
    QString linhasDoBanco() const { return db.Conteudo({u"Corresponsabilidade"_s}); }

    FinancialTestDatabase db;
};

// The messages are compared character by character. A change to wording, accents or punctuation in
// the import has to be repeated here.
const QString kCodigoNumerico = u"Código da Operadora tem que ser númerico (Código ANS ou CNPJ)"_s;
const QString kCodigoTamanho = u"Código da Operadora tem que ter 6 (se código) ou 14 (se CNPJ) digitos"_s;
const QString kTipo = u"O tipo da Corresponsabilidade deve ser A (Assumida) ou T (Transferida)"_s;
const QString kNaoOperadora =
    u"A Corresponsabilidade só pode ser feita entre Operadoras, esta Instituição está cadastrada como não operadora."_s;
const QString kNaoCadastrada = u"Instituição não está cadastrada para Intercâmbio / Corresponsabilidade."_s;
const QString kSaldoZero = u"O Valor do Saldo deve ser maior que 0 (zero)."_s;

} // namespace

TEST(ImportarCorresponsabilidade, BalancesAreReadWithTheLastMarkAsDecimalAndCutToTwoDecimals)
{
    // The last point or comma is the decimal mark and the earlier ones are dropped: 1.234,56 and
    // 1,234.56 both give 1234.56, and a lone point counts as decimal, so 1.234 gives 1,23. Further
    // decimals are cut, not rounded: 12,345 gives 12,34 and 0,999 gives 0,99. Text that is no
    // number, or empty, gives zero and raises nothing.
    const struct {
        const char16_t *texto;
        const char16_t *saldo;
    } casos[] = {
        {u"1.234,56", u"1.234,56"},
        {u"1,234.56", u"1.234,56"},
        {u"1234.56", u"1.234,56"},
        {u"12,345", u"12,34"},
        {u"1.234", u"1,23"},
        {u"-5", u"-5,00"},
        {u"50", u"50,00"},
        {u" 7 ", u"7,00"},
        {u"abc", u"0,00"},
        {u"", u"0,00"},
        {u"0,999", u"0,99"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TImportarCorresponsabilidade::NormalizarSaldo(QString::fromUtf16(c.texto)).ToString(2),
                  QString::fromUtf16(c.saldo))
            << QString::fromUtf16(c.texto).toStdString();
}

TEST_F(ImportarCorrespTest, EveryLineIsCheckedAndLookedUpIntoTheReview)
{
    using C = TConteudoCorresponsabilidade;
    // The message names the line where the same operator and type first appeared. Both cases that
    // expect it have that first line at 1.
    const QString duplicidade =
        u"Código em duplicidade, já consta na linha \"1\", corrija ou habilite a opção de somar automático."_s;
    // The options are, in order, the types to keep, whether the first line is a header, and
    // whether repeated lines are added up; {} keeps both types, expects no header and adds up.
    // Lines are the same when operator and type match, whether given by registration or CNPJ:
    // 123456;1;A and 11222333000181;2;A become one row of 3,00 under the first line's number. A
    // bad code or type stops the line before lookup, so 12a456;5;A shows no registration, no CNPJ
    // and a balance of 0,00, while an unregistered code keeps its 5,00.
    const struct Caso {
        const char *nome;
        TImportarCorresponsabilidadeOpcoes opcoes;
        QStringList arquivo;
        QStringList revisao;
        bool erros;
    } casos[] = {
        // clang-format off
        {"summing on", {}, {u"123456;100,00;A"_s, u"123456;50;a"_s}, {u"1:0:123456:11222333000181:150,00:A"_s}, false},
        {"summing off",
         {C::Todos, false, false},
         {u"123456;100,00;A"_s, u"123456;50;a"_s},
         {u"1:0:123456:11222333000181:100,00:A"_s, u"2:1:123456:11222333000181:50,00:A:"_s + duplicidade},
         true},
        {"by cnpj after the registration",
         {},
         {u"123456;1;A"_s, u"\"11222333000181\";2;A"_s},
         {u"1:0:123456:11222333000181:3,00:A"_s},
         false},
        {"by cnpj, other type",
         {},
         {u"123456;1;A"_s, u" 11222333000181 ;2; t "_s},
         {u"1:0:123456:11222333000181:1,00:A"_s, u"2:0:123456:11222333000181:2,00:T"_s},
         false},
        {"blank line",
         {},
         {u"123456;1;A"_s, QString(), u"222222;2;T"_s},
         {u"1:0:123456:11222333000181:1,00:A"_s, u"2:1:::0,00::"_s + kCodigoTamanho + u" / "_s + kTipo,
          u"3:0:222222:77888999000155:2,00:T"_s},
         true},
        {"not an operator", {}, {u"654321;5;A"_s}, {u"1:1:654321:44555666000100:5,00:A:"_s + kNaoOperadora}, true},
        {"unregistered",
         {},
         {u"111111;5;A"_s, u"12345678000199;5;T"_s},
         {u"1:1:111111::5,00:A:"_s + kNaoCadastrada, u"2:1::12345678000199:5,00:T:"_s + kNaoCadastrada},
         true},
        {"bad codes",
         {},
         {u"12a456;5;A"_s, u"12345;5;X"_s},
         {u"1:1:::0,00:A:"_s + kCodigoNumerico, u"2:1:::0,00:X:"_s + kCodigoTamanho + u" / "_s + kTipo},
         true},
        {"balances",
         {C::Todos, false, false},
         {u"123456;1.234,56;A"_s, u"123456;1,234.56;T"_s, u"222222;1234.56;A"_s, u"222222;12,345;T"_s,
          u"11222333000181;0;X"_s, u"123456;-5;A"_s},
         {u"1:0:123456:11222333000181:1.234,56:A"_s, u"2:0:123456:11222333000181:1.234,56:T"_s,
          u"3:0:222222:77888999000155:1.234,56:A"_s, u"4:0:222222:77888999000155:12,34:T"_s, u"5:1:::0,00:X:"_s + kTipo,
          u"6:1:123456:11222333000181:-5,00:A:"_s + duplicidade},
         true},
        {"zero and negative",
         {},
         {u"123456;0;A"_s, u"222222;-5;A"_s},
         {u"1:1:123456:11222333000181:0,00:A:"_s + kSaldoZero, u"2:0:222222:77888999000155:-5,00:A"_s},
         true},
        {"only transferred",
         {C::Transferida, false, true},
         {u"123456;1;A"_s, u"222222;2;T"_s, u";;"_s},
         {u"2:0:222222:77888999000155:2,00:T"_s, u"3:1:::0,00::"_s + kCodigoTamanho + u" / "_s + kTipo},
         true},
        {"header",
         {C::Todos, true, true},
         {u"codigo;saldo;tipo"_s, u"123456;1;A"_s},
         {u"2:0:123456:11222333000181:1,00:A"_s},
         false},
        {"empty file", {}, {}, {}, false},
        // clang-format on
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TImportarCorresponsabilidade imp(c.opcoes);
        imp.Ler(c.arquivo);
        EXPECT_EQ(textoLinhas(imp), c.revisao);
        // One rejected row is enough to make this true, even when the other rows are good, as in
        // the blank line case.
        EXPECT_EQ(imp.TemErros(), c.erros);
    }
}

TEST_F(ImportarCorrespTest, ConcluirReplacesOnlyTheChosenRowsOfTheQuarter)
{
    using C = TConteudoCorresponsabilidade;
    // banco is the content expected for the whole table afterwards. With Transferida the file's A
    // line is ignored and the stored A row of 222222 stays; with Assumida and an empty file the
    // stored A row is removed and nothing takes its place.
    const struct Caso {
        const char *nome;
        C conteudo;
        QStringList arquivo;
        QString banco;
    } casos[] = {
        // clang-format off
        {"all",
         C::Todos,
         {u"123456;100,50;A"_s, u"11222333000181;7;T"_s},
         u"Corresponsabilidade:999999|201903|T|222222|30\n"
         u"Corresponsabilidade:999999|201904|A|123456|100.5\n"
         u"Corresponsabilidade:999999|201904|T|123456|7"_s},
        {"only transferred",
         C::Transferida,
         {u"123456;1;A"_s, u"123456;7;T"_s},
         u"Corresponsabilidade:999999|201903|T|222222|30\n"
         u"Corresponsabilidade:999999|201904|A|222222|10\n"
         u"Corresponsabilidade:999999|201904|T|123456|7"_s},
        {"empty file, only assumed",
         C::Assumida,
         {},
         u"Corresponsabilidade:999999|201903|T|222222|30\n"
         u"Corresponsabilidade:999999|201904|T|222222|20"_s},
        // clang-format on
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one database, so each first puts back the two rows of 201904 that the
        // case before it replaced. The 201903 row is not restored, as no case may touch it.
        db.exec({u"delete from Corresponsabilidade where id_trimestre = '201904'"_s,
                 u"insert into Corresponsabilidade values ('999999', '201904', 'A', '222222', 10)"_s,
                 u"insert into Corresponsabilidade values ('999999', '201904', 'T', '222222', 20)"_s});
        TImportarCorresponsabilidade imp({c.conteudo, false, true});
        imp.Ler(c.arquivo);
        // Concluir raises when there are lines in error, so the test stops here with a clear cause
        // instead.
        ASSERT_FALSE(imp.TemErros());
        int passos = 0;
        imp.Concluir([&](int, int) { ++passos; });
        // The progress callback runs once per review row, not per file line: 2, 1 and 0 times in
        // the three cases, as the ignored A line of the second never becomes a row.
        EXPECT_EQ(passos, imp.Linhas().size());
        EXPECT_EQ(linhasDoBanco(), c.banco);
    }
}

TEST_F(ImportarCorrespTest, ADatabaseFailureInTheMiddleLeavesTheQuarterAsItWas)
{
    const QString antes = linhasDoBanco();
    TImportarCorresponsabilidade imp;
    imp.Ler({u"123456;1;A"_s, u"222222;2;A"_s, u"11222333000181;3;T"_s});
    ASSERT_FALSE(imp.TemErros());
    // The second of the three inserts fails in the database.
    db.exec({u"create exception corresp_teste 'falha no meio'"_s,
             u"create trigger corresp_teste_falha for Corresponsabilidade before insert as begin "
             "if (new.id_operadora_ans = '222222') then exception corresp_teste; end"_s});
    EXPECT_THROW(imp.Concluir(), EKVError);
    // The first new row must be gone and the old rows back, which holds only if the removal and
    // the inserts share one transaction.
    EXPECT_EQ(linhasDoBanco(), antes);
}

TEST_F(ImportarCorrespTest, LinesInErrorBlockConcluir)
{
    const QString antes = linhasDoBanco();
    TImportarCorresponsabilidade imp;
    // The first line is good and the second names an unregistered operator, so this also shows
    // that the good line is not stored alone.
    imp.Ler({u"123456;1;A"_s, u"111111;2;A"_s});
    ASSERT_TRUE(imp.TemErros());
    // Concluir does the check itself and does not depend on the caller having asked TemErros
    // first.
    EXPECT_THROW(imp.Concluir(), EKVError);
    EXPECT_EQ(linhasDoBanco(), antes);
}

// The review lists each line with the file's number, header counted, and as it stands
// in the file, its quotes too.
TEST_F(ImportarCorrespTest, TheReviewShowsEachLineAsTheFileHoldsIt)
{
    TImportarCorresponsabilidade imp;
    // The default options expect no header, so the heading becomes a review row of its own and the
    // line under test is at index 1 with number 2.
    imp.Ler({u"Codigo;Saldo;Tipo"_s, u"\"12x456\";1;A"_s});
    // This must stop the test on a mismatch, because at(1) below is not valid on a shorter list.
    ASSERT_EQ(imp.Linhas().size(), 2);
    EXPECT_EQ(imp.Linhas().at(1).Linha, 2);
    EXPECT_EQ(imp.Linhas().at(1).Linha_Arquivo, u"\"12x456\";1;A"_s);
}

TEST(ImportarCorresponsabilidade, TheFileIsCheckedAndReadLineByLine)
{
    QTemporaryDir dir;
    // VerificarArquivo returns its complaint as text and raises nothing; an empty result means the
    // file can be read. A name made only of spaces counts as no name.
    EXPECT_EQ(TImportarCorresponsabilidade::VerificarArquivo(u"  "_s),
              u"Informe o nome do arquivo a ser importado !"_s);
    const QString falta = dir.filePath(u"falta.txt"_s);
    EXPECT_EQ(TImportarCorresponsabilidade::VerificarArquivo(falta),
              u"O arquivo \""_s + falta + u"não foi encontrado !"_s);
    const QString nome = dir.filePath(u"corresp.csv"_s);
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Written without text mode, so the line ends are the same bytes on each platform.
    f.write("123456;1,00;A\r\n\r\n\"222222\";2;T\r\n");
    f.close();
    EXPECT_TRUE(TImportarCorresponsabilidade::VerificarArquivo(nome).isEmpty());
    // The reader drops the CR as well as the LF, keeps the blank line so that positions still
    // match the file's line numbers, and adds no entry after the last line end. Quotes stay, since
    // the review shows the line as it was; they are removed when the fields are checked.
    EXPECT_EQ(TImportarCorresponsabilidade::LerArquivo(nome),
              (QStringList{u"123456;1,00;A"_s, QString(), u"\"222222\";2;T"_s}));
    // Caught by hand instead of with EXPECT_THROW, because the message is checked too.
    try {
        TImportarCorresponsabilidade::LerArquivo(falta);
        FAIL();
    } catch (const EKVError &e) {
        EXPECT_EQ(e.message(), u"Não foi possível abrir o arquivo, verifique se o mesmo não está em uso !"_s);
    }
}

} // namespace importar_corresponsabilidade_test
