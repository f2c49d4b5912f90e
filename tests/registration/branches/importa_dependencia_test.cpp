/*
 * Checks the semicolon-separated file of branches and phones in both directions. An import
 * replaces the whole section of the current quarter or, on a faulty line, leaves it as it was;
 * faults are collected by line number, except for a line with too few fields, which raises an
 * exception. An export must be readable by the import, and it refuses a value that contains the
 * separator. The fixture stores an old branch with a phone, so the tests can tell a replaced
 * section from an untouched one.
 */
#include "registration/branches/exporta_dependencia.h"
#include "registration/branches/importa_dependencia.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_database.h"
#include "tests/support/test_files.h"
#include "tests/support/test_operadora.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace importa_dependencia_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

// The column names of a branch record. The export must write exactly this as its first line,
// although phone records have a different and shorter layout.
const QString kCabecalho =
    u"TipoLancamento;CPF_CNPJ;NOME;TIPO;ENDERECO;NUMERO;COMPLEMENTO_ENDERECO;BAIRRO;ID_MUNICIPIO;CEP"_s;
const QString kFilial = u"D;11222333000181;Filial Centro Ltda;Filial;Rua A;10;Sala 1;Centro;355030;01310100"_s;
// The number and the complement are empty here. branches() shows an empty number as 0, hence the 0
// at the end of the expected rows for this branch.
const QString kSucursal = u"D;11222333000262;Sucursal Sul Ltda;Sucursal;Rua B;;;Sul;355030;01310200"_s;
// A phone record has seven fields: the kind, the CNPJ of its branch, the phone type, country code,
// area code, number and extension. Here they are 55, 11, 12345678 and 12 after the type.
const QString kFoneFilial = u"T;11222333000181;T-Telefone;55;11;12345678;12"_s;
const QString kFaxFilial = u"T;11222333000181;F-Fax;;11;87654321;"_s;
const QString kFoneSucursal = u"T;11222333000262;T-Telefone;;21;22223333;"_s;
// The message shows the CNPJ with its punctuation, while the file holds it as bare digits:
// 12345678000195.
const QString kSemDependencia = u"O CNPJ informado não existe no cadastro de Dependência. CNPJ: 12.345.678/0001-95"_s;

class BranchFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetCurrent(u"123456"_s, u"202301"_s);
        TKVApplication::GetInstance()->SetVar(u"cnpj_operadora"_s, u"11444777000161"_s);
        InsertOperadora(u"123456"_s, u"202301"_s);
        // A second quarter of the same operator, empty of branches, as the target when an exported
        // file is imported again.
        InsertOperadora(u"123456"_s, u"202302"_s);
        // What the quarter held before: an import either replaces it or leaves it whole.
        db.exec(
            {u"insert into dependencia (id_operadora, id_trimestre, cpf_cnpj, nome, tipo) values"
             u" ('123456', '202301', '98765432000198', 'Antiga Ltda', 'Outra')"_s,
             u"insert into dependencia_telefone (dependencia_telefoneid, id_operadora, id_trimestre, cpf_cnpj,"
             u" tipo, ddd, numero) values (7, '123456', '202301', '98765432000198', 'T-Telefone', '31', '33334444')"_s});
    }

    // Ends each line with CR LF, the last one included, and writes UTF-8 without a mark. An empty
    // entry in the list becomes a blank line, which still counts in the line numbers.
    QString file(const QString &name, const QStringList &lines)
    {
        return WriteFile(folder.filePath(name), (lines.join(u"\r\n"_s) + u"\r\n"_s).toUtf8());
    }

    QStringList branches(const QString &trimestre = u"202301"_s) const
    {
        return db.texts(u"select cpf_cnpj || '|' || nome || '|' || tipo || '|' || coalesce(numero, 0) from dependencia"
                        u" where id_trimestre = '"_s +
                        trimestre + u"' order by cpf_cnpj"_s);
    }

    // Sorted by CNPJ and then by number, so the fax 87654321 comes after the phone 12345678
    // whatever their order in the file. Missing country codes and extensions appear as empty text,
    // since joining a null would make the whole row null.
    QStringList phones(const QString &trimestre = u"202301"_s) const
    {
        return db.texts(u"select cpf_cnpj || '|' || tipo || '|' || coalesce(ddi, '') || '|' || ddd || '|' || numero"
                        u" || '|' || coalesce(ramal, '') from dependencia_telefone where id_trimestre = '"_s +
                        trimestre + u"' order by cpf_cnpj, numero"_s);
    }

    TestDatabase db{TDatabaseContent::Template};
    QTemporaryDir folder;
};

// Turns the importer's error table into texts such as "2: message", where the number is the line
// in the file, counted from 1. It walks the table from the start, so it can be called at any time
// after the import.
QStringList errorLines(TImportaDependencia &imp)
{
    QStringList out;
    TKVMemTable &t = imp.ImportaErro().GetDataset();
    for (t.First(); !t.Eof(); t.Next())
        out << t.FieldByName(u"LinhaNumero"_s).toString() + u": "_s + t.FieldByName(u"Mensagem"_s).toString();
    return out;
}

// Each case gives the lines, the header option, the expected result of Executar and the expected
// tables and errors. The old rows are expected wherever there are errors; one faulty line is
// enough to keep the valid ones out. A branch must come from the file itself: a phone for the
// stored 98765432000198 is an error when the file lacks that branch.
TEST_F(BranchFile, LinesOfAFile)
{
    const QStringList antes = {u"98765432000198|Antiga Ltda|Outra|0"_s};
    const QStringList fonesAntes = {u"98765432000198|T-Telefone||31|33334444|"_s};
    struct Case {
        const char *name;
        QStringList lines;
        bool cabecalho;
        bool replaced;
        QStringList branches, phones, errors;
    } cases[] = {
        // clang-format off
        {"header skipped by the option",
         {kCabecalho, kFilial, kFoneFilial},
         true,
         true,
         {u"11222333000181|Filial Centro Ltda|Filial|10"_s},
         {u"11222333000181|T-Telefone|55|11|12345678|12"_s},
         {}},
        {"header ignored without the option",
         {kCabecalho, kFilial},
         false,
         true,
         {u"11222333000181|Filial Centro Ltda|Filial|10"_s},
         {},
         {}},
        {"no header with the option loses the first line",
         {kFilial, kSucursal},
         true,
         true,
         {u"11222333000262|Sucursal Sul Ltda|Sucursal|0"_s},
         {},
         {}},
        {"a repeated branch is taken once, its phones from both places, a repeated phone once",
         {kFilial, kFoneFilial, kSucursal, kFilial, kFaxFilial, kFoneFilial, kFoneSucursal},
         false,
         true,
         {u"11222333000181|Filial Centro Ltda|Filial|10"_s, u"11222333000262|Sucursal Sul Ltda|Sucursal|0"_s},
         {u"11222333000181|T-Telefone|55|11|12345678|12"_s, u"11222333000181|F-Fax||11|87654321|"_s,
          u"11222333000262|T-Telefone||21|22223333|"_s},
         {}},
        {"a phone whose branch is stored but not in the file",
         {kFilial, u"T;98765432000198;T-Telefone;;31;33334444;"_s},
         false,
         false,
         antes,
         fonesAntes,
         {u"2: O CNPJ informado não existe no cadastro de Dependência. CNPJ: 98.765.432/0001-98"_s}},
        {"an invalid branch makes its phones errors too",
         {kFilial, u"D;12345678000195;Filial Norte Ltda;Matriz;Rua C;1;;Norte;355030;01310300"_s,
          u"T;12345678000195;T-Telefone;;11;12345678;"_s},
         false,
         false,
         antes,
         fonesAntes,
         {u"2: Conteúdo do campo Tipo é inválido, pode conter: Outra, Filial, Sucursal"_s, u"3: "_s + kSemDependencia}},
        {"an invalid phone names every fault, blank lines counted",
         {kFilial, u""_s, u"T;11222333000181;T-Telefone;;1;1234567;"_s},
         false,
         false,
         antes,
         fonesAntes,
         {u"3: O DDD deve conter dois digitos\nO número do telefone deve conter oito digitos"_s}},
        {"a value longer than its column is refused by name, never cut",
         {u"D;11222333000181;"_s + QString(u"Filial "_s).repeated(10) + u";Filial;Rua A;10;Sala 1;Centro;355030;01310100"_s,
          u"T;11222333000181;T-Telefone;;11;123456789;"_s},
         false,
         false,
         antes,
         fonesAntes,
         {u"1: O campo \"NOME\" tem 69 caracteres; o máximo é 60. Abrevie-o para gravar."_s,
          u"2: O campo \"NUMERO\" tem 9 caracteres; o máximo é 8. Abrevie-o para gravar."_s}},
        {"lower-case record kinds are not records",
         {u"d;11222333000181;Filial Centro Ltda;Filial;;;;;355030;01310100"_s},
         false,
         true,
         {},
         {},
         {}},
        {"only blank lines empty the section", {u""_s, u"   "_s}, false, true, {}, {}, {}},
        // clang-format on
    };
    // Some results are easy to misread. The header option drops the first line whatever it holds,
    // so a file without a header loses its first branch. Without the option, a header is passed
    // over because its first field is neither D nor T, and a lower-case d is passed over likewise.
    // The long name is "Filial " ten times, 70 characters, reported as 69 because the last space
    // is trimmed.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A successful import leaves its own rows behind, so the old branch and phone are put back
        // before each case. Phones are deleted before the branches they belong to.
        db.exec(
            {u"delete from dependencia_telefone"_s,
             u"delete from dependencia"_s,
             u"insert into dependencia (id_operadora, id_trimestre, cpf_cnpj, nome, tipo) values"
             u" ('123456', '202301', '98765432000198', 'Antiga Ltda', 'Outra')"_s,
             u"insert into dependencia_telefone (dependencia_telefoneid, id_operadora, id_trimestre, cpf_cnpj,"
             u" tipo, ddd, numero) values (7, '123456', '202301', '98765432000198', 'T-Telefone', '31', '33334444')"_s});
        // A new importer for each case, so that no error rows are carried over from the one
        // before.
        TImportaDependencia imp;
        imp.PrimeiraLinhaCabecalho = c.cabecalho;
        // The result says whether the section was replaced, not whether anything was read: a file
        // of blank lines returns true and leaves both tables empty.
        EXPECT_EQ(imp.Executar(file(u"caso.csv"_s, c.lines)), c.replaced);
        EXPECT_EQ(errorLines(imp), c.errors);
        EXPECT_EQ(branches(), c.branches);
        EXPECT_EQ(phones(), c.phones);
    }
}

TEST_F(BranchFile, ShortLineStopsWithNothingWritten)
{
    TImportaDependencia imp;
    // The second line has five fields where a phone record needs seven. The first line is valid,
    // so writing line by line would leave a trace in the tables checked at the end.
    const QString f = file(u"curta.csv"_s, {kFilial, u"T;11222333000181;T-Telefone;;11"_s});
    try {
        imp.Executar(f);
        // Reached just when no exception was raised.
        FAIL() << "a short line must stop the import";
    } catch (const EKVError &e) {
        EXPECT_TRUE(e.message().startsWith(u"Linha 2: o registro \"T\" precisa de 7 campos"_s)) << e.what();
    }
    EXPECT_EQ(branches(), QStringList{u"98765432000198|Antiga Ltda|Outra|0"_s});
    EXPECT_EQ(phones().size(), 1);
}

TEST_F(BranchFile, ExportThenImportIntoAnotherQuarter)
{
    TImportaDependencia carga;
    // Replaces the old branch, so the quarter to export holds two branches and three phones.
    ASSERT_TRUE(carga.Executar(file(u"carga.csv"_s, {kFilial, kFoneFilial, kFaxFilial, kSucursal, kFoneSucursal})));
    const QStringList dependencias = branches();
    const QStringList telefones = phones();

    const QString exportado = folder.filePath(u"Dependencia_123456_202301.csv"_s);
    TExportaDependencia exp;
    ASSERT_TRUE(exp.Executar(exportado, TTipoArquivo::tpArqCSV));
    const QByteArray bytes = ReadExistingFile(exportado);
    EXPECT_TRUE(bytes.startsWith((kCabecalho + u"\r\n"_s).toLatin1()));
    // One line end for the header, two for the branches and three for the phones.
    EXPECT_EQ(bytes.count("\r\n"), 6);

    // The file does not name a quarter; the import writes into the current one, so switching it is
    // what sends the rows to 202302.
    SetCurrent(u"123456"_s, u"202302"_s);
    TImportaDependencia imp;
    imp.PrimeiraLinhaCabecalho = true;
    ASSERT_TRUE(imp.Executar(exportado)) << errorLines(imp).join(u'\n').toStdString();
    EXPECT_EQ(branches(u"202302"_s), dependencias);
    EXPECT_EQ(phones(u"202302"_s), telefones);
    // Three phones in each quarter must have six different ids. The import has to give out new
    // ones, as the phones of 202301 are still stored.
    EXPECT_EQ(db.count(u"select count(distinct dependencia_telefoneid) from dependencia_telefone"_s), 6);
}

TEST_F(BranchFile, OtherKindsWriteNothing)
{
    TExportaDependencia exp;
    const QString f = folder.filePath(u"x.xml"_s);
    // An unsupported kind is refused with false instead of an exception, and without leaving an
    // empty file.
    EXPECT_FALSE(exp.Executar(f, TTipoArquivo::tpArqXML));
    EXPECT_FALSE(QFile::exists(f));
}

TEST_F(BranchFile, SemicolonInAValueRefusesTheExport)
{
    // Written as it is, this value would split into two fields and shift the rest of the record
    // when read back.
    db.exec({u"update dependencia set bairro = 'Vila; Nova' where cpf_cnpj = '98765432000198'"_s});
    const QString f = WriteFile(folder.filePath(u"antigo.csv"_s), "conteudo anterior\r\n");
    TExportaDependencia exp;
    try {
        exp.Executar(f, TTipoArquivo::tpArqCSV);
        FAIL() << "a value holding the separator must refuse the export";
    } catch (const EKVError &e) {
        // The message must name both the branch and the column, so that the user can find the
        // value to correct.
        EXPECT_TRUE(e.message().contains(u"\"Antiga Ltda\""_s)) << e.what();
        EXPECT_TRUE(e.message().contains(u"campo BAIRRO"_s)) << e.what();
    }
    // The refusal has to come before the target is opened for writing, or the earlier content
    // would be lost.
    EXPECT_EQ(ReadExistingFile(f), QByteArray("conteudo anterior\r\n"));
}

TEST_F(BranchFile, EncodingFollowsTheReplacedFile)
{
    // The accented letters tell the encodings apart: ç is the single byte E7 in Windows-1252 and
    // the two bytes C3 A7 in UTF-8.
    db.exec({u"update dependencia set nome = 'Açaí Ltda' where cpf_cnpj = '98765432000198'"_s});
    struct {
        const char *name;
        QByteArray before;
        // The name as raw bytes in the expected encoding. The first case splits its literal after
        // \xE7, because the letter a that follows would otherwise be read as another hexadecimal
        // digit of the escape.
        QByteArray nome;
        bool bom;
    } cases[] = {
        // clang-format off
        {"new file in Windows-1252",
         {},
         QByteArray("A\xE7"
                    "a\xED Ltda"),
         false},
        {"a UTF-8 file stays UTF-8 with its mark", QByteArray("\xEF\xBB\xBFold\r\n"), QString(u"Açaí Ltda"_s).toUtf8(),
         true},
        // clang-format on
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString f = folder.filePath(QString::fromLatin1(c.name) + u".csv"_s);
        // An empty value stands for no earlier file, so the first case exports to a path that does
        // not exist yet. The file is named after the case, which keeps the two apart.
        if (!c.before.isEmpty())
            WriteFile(f, c.before);
        TExportaDependencia exp;
        ASSERT_TRUE(exp.Executar(f, TTipoArquivo::tpArqCSV));
        const QByteArray bytes = ReadExistingFile(f);
        EXPECT_EQ(bytes.startsWith("\xEF\xBB\xBF"), c.bom);
        // With a separator on both sides, the whole field has to match, not just a part of it.
        EXPECT_TRUE(bytes.contains(QByteArray(QByteArray(";") + c.nome + QByteArray(";")))) << bytes.toStdString();
    }
}

} // namespace importa_dependencia_test
