// The stipulated-contract import: every line checked and its counterpart looked up;
// the quarter's rows replaced by the accepted lines in one transaction, each with the
// next key, only when no line is in error.
#include "financial/contracts/importa_contrato_estipulado.h"
#include "framework/data/kv_data_mem_table.h"
#include "framework/files/zq_importa_erro.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_financial.h"
#include "tests/support/test_operadora.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace importa_contrato_estipulado_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// Each test writes its own text file, imports it and compares either the error list or the stored
// rows. SetUp leaves one contract in the current quarter, to be replaced, and one in an earlier
// quarter, which must survive every import.
class ImportaEstipulado : public ::testing::Test {
protected:
    void SetUp() override
    {
        AddQuarter(db, u"123456"_s, u"201904"_s);
        AddQuarter(db, u"123456"_s, u"201903"_s);
        // The operator's own registration is among these, so pointing to 123456 fails for being
        // the own operator and not for being unknown. Contract 7 belongs to the current quarter;
        // contract 8 belongs to 201903 and holds the highest key.
        db.exec(
            {u"insert into tb_operadora (id_operadora, cpf_cnpj, nome, operadora_ans) values ('001234', '11222333000181', 'OPERADORA UM', 'S')"_s,
             u"insert into tb_operadora (id_operadora, cpf_cnpj, nome, operadora_ans) values ('222222', '77888999000155', 'OPERADORA DOIS', 'S')"_s,
             u"insert into tb_operadora (id_operadora, cpf_cnpj, nome, operadora_ans) values ('123456', '12345678000195', 'A PROPRIA', 'S')"_s,
             u"insert into Contrato_Estipulado values (7, '123456', '201904', '222222', 99)"_s,
             u"insert into Contrato_Estipulado values (8, '123456', '201903', '222222', 30)"_s});
        SetCurrent(u"123456"_s, u"201904"_s);
    }
    // Each call makes a new file name, so a test can import several files. The file is closed when
    // f goes out of scope, so the content is complete before the importer opens it.
    QString arquivo(const QByteArray &conteudo)
    {
        const QString nome = dir.filePath(u"estipulado%1.txt"_s.arg(++m_arquivos));
        QFile f(nome);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this method returns a
        // string.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return nome;
    }
    // Gives one "line: messages" text per record of the error list; a line with two faults has
    // both messages in one record, separated by a line break. Reading moves the list's cursor.
    static QStringList erros(TImportaContratoEstipulado &imp)
    {
        QStringList out;
        TKVMemTable &t = imp.Erros().GetDataset();
        for (t.First(); !t.Eof(); t.Next())
            out << t.FieldByName(u"LinhaNumero"_s).toString() + u": "_s + t.FieldByName(u"Mensagem"_s).toString();
        return out;
    }
    QString banco() const { return db.Conteudo({u"Contrato_Estipulado"_s}); }

    FinancialTestDatabase db;
    QTemporaryDir dir;
    int m_arquivos = 0;
};

} // namespace

TEST_F(ImportaEstipulado, LinesAsATable)
{
    const struct {
        const char *nome;
        QByteArray conteudo;
        const char16_t *resultado; // the accepted lines, or the errors
    } casos[] = {
        // clang-format off
        {"CNPJ, R$ and trailing empty fields", "\"11222333000181\";\"R$ 1.234,56\";;\n",
         u"001234 11222333000181 1.234,56"},
        {"empty billing", "222222;\n", u"222222 77888999000155 0,00"},
        {"three fields", "001234;1;2\n",
         u"1: Layout do arquivo para linha 1 está incorreto. Deveria ter 2 campos. Contém: 3 campo."},
        {"one operator by registration and by CNPJ", "001234;10\n\n11222333000181;5\n",
         u"3: Operadora ANS informada mais de uma vez. Informada: 00123-4\nCNPJ informado mais de uma vez. Informado: "
         u"11.222.333/0001-81"},
        {"the own operator by registration", "123456;10\n", u"1: Não pode fazer apontamento para a própria operadora."},
        {"the own operator by CNPJ", "12345678000195;10\n", u"1: Não pode fazer apontamento para a própria operadora."},
        {"five digits and a bad value", "12345;abc\n",
         u"1: O código da operadora ou CNPJ informado deve conter 6 ou 14 dígitos. Contém: 5\nO valor informado é "
         u"inválido. "
         u"Informado: abc"},
        {"letters in a registration", "00123A;1\n", u"1: O código da operadora deve ser numérico"},
        {"letters in a CNPJ", "1122233300018X;1\n", u"1: O CNPJ deve ser numérico"},
        {"not registered", "999999;10\n", u"1: Instituição não está cadastrada para o contrato estipulado.999999"},
        // clang-format on
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // A new importer for each case, so an operator named in an earlier case does not count as
        // a repetition. Nothing is saved in this test, so the stored contracts stay the same
        // throughout.
        TImportaContratoEstipulado imp;
        // The result is true when there are errors, the opposite of a success flag.
        const bool comErros = imp.Importar(arquivo(c.conteudo));
        EXPECT_EQ(comErros, imp.HasError());
        QStringList resultado = erros(imp);
        // Accepted lines are added only when there are no errors; a case in error therefore
        // compares the messages alone.
        if (!comErros)
            for (const auto &l : imp.Linhas())
                resultado << l.id_operadora_ans + u" "_s + l.cnpj + u" "_s + l.valorReceber.ToString(2);
        EXPECT_EQ(resultado.join(u" | "_s), QString::fromUtf16(c.resultado));
    }
}

// Contract 7 of the current quarter goes and contract 8 of 201903 stays. The new rows take keys 9
// and 10, after the highest key there was.
TEST_F(ImportaEstipulado, SavingReplacesOnlyTheQuarterWithNewKeys)
{
    // With true, the first line of the file is taken as a header and not checked as a contract.
    TImportaContratoEstipulado imp(true);
    // The second line names its operator by CNPJ, which is stored as registration 222222, and the
    // amount in brackets, (3,00), is stored as -3. The import must be free of errors here, since
    // salvar refuses otherwise.
    ASSERT_FALSE(imp.Importar(arquivo("Operadora;Valor\n001234;10,5\n77888999000155;(3,00)\n")));
    imp.salvar();
    EXPECT_EQ(banco(),
              u"Contrato_Estipulado:8|123456|201903|222222|30\n"
              "Contrato_Estipulado:9|123456|201904|001234|10.5\n"
              "Contrato_Estipulado:10|123456|201904|222222|-3"_s);
}

TEST_F(ImportaEstipulado, ALineInErrorChangesNothingAndAnEmptyFileEmptiesTheQuarter)
{
    const QString antes = banco();
    TImportaContratoEstipulado ruim;
    // The first line is good and the second names an unregistered operator; salvar then throws, so
    // the good line is not stored either.
    ASSERT_TRUE(ruim.Importar(arquivo("001234;10\n999999;1\n")));
    EXPECT_THROW(ruim.salvar(), EKVError);
    EXPECT_EQ(banco(), antes);

    TImportaContratoEstipulado vazio;
    // An empty file is not an error: there are no lines to insert, but saving still deletes
    // contract 7 of the current quarter.
    ASSERT_FALSE(vazio.Importar(arquivo("")));
    vazio.salvar();
    EXPECT_EQ(banco(), u"Contrato_Estipulado:8|123456|201903|222222|30"_s);
}

// The error list numbers the lines as the file does, header included, and shows each
// line as it stands in the file, its quotes too.
TEST_F(ImportaEstipulado, TheErrorListNumbersAndShowsTheLinesAsTheFileHoldsThem)
{
    TImportaContratoEstipulado imp(true);
    ASSERT_TRUE(imp.Importar(arquivo("OPERADORA;VALOR\n001234;10\n\n\"001234\";1;2\n")));
    TKVMemTable &t = imp.Erros().GetDataset();
    ASSERT_EQ(t.RecordCount(), 1);
    t.First();
    EXPECT_EQ(t.FieldByName(u"LinhaNumero"_s).toInt(), 4);
    EXPECT_EQ(t.FieldByName(u"LinhaConteudo"_s).toString(), u"\"001234\";1;2"_s);
}

TEST_F(ImportaEstipulado, AMissingFileRaisesTheReadingMessage)
{
    TImportaContratoEstipulado imp;
    try {
        // The file was never written. FAIL reports a call that returns normally, and an exception
        // of another type is not caught here, so it fails the test too.
        imp.Importar(dir.filePath(u"nao_existe.txt"_s));
        FAIL() << "no exception";
    } catch (const EKVError &e) {
        // Only the opening of the message is compared, so the text after the line break may
        // differ.
        EXPECT_TRUE(e.message().startsWith(u"Ocorreu um erro durante a leitura do arquivo.\n"_s))
            << e.message().toStdString();
    }
}

} // namespace importa_contrato_estipulado_test
