// The import of filed registration XML over a folder of fixture filings: what is
// listed (another operator's files, ".xml.bak", a file with a document type that names
// an external entity), the quarter of a period, two files of one quarter, and a file
// refused half-way that leaves its quarter as it was.
#include "registration/import/importa_xml_cadastral.h"

#include "tests/support/test_database.h"
#include "tests/support/test_files.h"
#include "tests/support/test_operadora.h"
#include "tests/support/test_support.h"

#include <QDir>

#include <gtest/gtest.h>

namespace importa_xml_cadastral_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

const QString kOp = u"123456"_s;

// The fixture filing of operator 123456 (period 2024-05-02, controlled company
// "CONTROLADA S.A.") for another operator, period or controlled company.
QByteArray filing(const QString &registro, const QString &periodo, const QString &controlada = u"CONTROLADA S.A."_s)
{
    QByteArray bytes = ReadExistingFile(DataPath(u"xml_arquivado/cadastral_atual.xml"_s));
    bytes.replace("<ans:registroANS>123456<", QByteArray("<ans:registroANS>" + registro.toLatin1() + "<"));
    bytes.replace("<ans:periodo>2024-05-02<", QByteArray("<ans:periodo>" + periodo.toLatin1() + "<"));
    bytes.replace("<ans:razaoSocial>CONTROLADA S.A.<", QByteArray("<ans:razaoSocial>" + controlada.toLatin1() + "<"));
    return bytes;
}

// A filing whose document type declares an external entity used in the operator's name.
QByteArray filingWithExternalEntity(const QString &alvo)
{
    QByteArray bytes = filing(kOp, u"2024-05-02"_s);
    bytes.replace("<ans:diopsCadastral ", QByteArray("<!DOCTYPE ans:diopsCadastral [ <!ENTITY segredo SYSTEM \"file://" + alvo.toUtf8() +
                      "\"> ]>\n<ans:diopsCadastral "));
    bytes.replace("<ans:razaoSocial>OPERADORA DE TESTE S.A.<", "<ans:razaoSocial>&segredo;<");
    return bytes;
}

class RegistrationImport : public ::testing::Test {
protected:
    void SetUp() override { SetCurrent(kOp, u"202402"_s); }

    QString arquivo(const QString &nome, const QByteArray &bytes) const { return WriteFile(m_pasta.file(nome), bytes); }

    QStringList controladas(const QString &trimestre) const
    {
        return m_db.texts(u"select nome from controlada where id_operadora = '123456' and id_trimestre = '"_s + trimestre
                          + u"' order by nome"_s);
    }

    TestDatabase m_db{TDatabaseContent::Template};
    TempFolder m_pasta;
};

TEST(RegistrationImportQuarter, ThePeriodsCalendarQuarter)
{
    const struct {
        const char *periodo;
        const char *trimestre;
    } casos[] = {
        {"2016-03-31", "201601"}, {"2016-04-01", "201602"}, {"2024-12-31", "202404"},
        {" 2023-07-15 ", "202303"}, {"", ""},                  {"31/03/2016", ""},
        {"2016-13-01", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TImportaXMLCadastral::TrimestreDoPeriodo(QString::fromLatin1(c.periodo)), QString::fromLatin1(c.trimestre))
            << c.periodo;
}

TEST_F(RegistrationImport, TheFolderListsRegistrationFilingsOfTheOperatorFirstNewestQuarterFirst)
{
    arquivo(u"a_2016.xml.bak"_s, filing(kOp, u"2016-03-31"_s));
    arquivo(u"b_outra.xml"_s, filing(u"654321"_s, u"2024-05-02"_s));
    arquivo(u"c_2024.XML"_s, filing(kOp, u"2024-05-02"_s));
    arquivo(u"d_externa.xml"_s, filingWithExternalEntity(u"/etc/passwd"_s));
    arquivo(u"e_financeiro.xml"_s, ReadExistingFile(DataPath(u"xml_arquivado/financeiro_ate2015_ans.xml"_s)));
    arquivo(u"f_quebrado.xml"_s, "<ans:diopsCadastral><ans:identificador>");
    arquivo(u"g_notas.txt"_s, filing(kOp, u"2024-05-02"_s));
    QDir(m_pasta.path()).mkdir(u"h_pasta.xml"_s);

    QStringList linhas;
    for (const TArquivoXMLImportavel &a : ImportaXMLCadastralLista::ListarPasta(m_pasta.path(), kOp))
        linhas << a.NomeArquivo + u" "_s + a.RegistroANS + u" "_s + a.Trimestre + u" "_s + a.ArquivoValido + u" "_s
                      + a.CNPJ;
    EXPECT_EQ(linhas, (QStringList{u"c_2024.XML 123456 202402 S 11444777000161"_s,
                                   u"a_2016.xml.bak 123456 201601 S 11444777000161"_s,
                                   u"b_outra.xml 654321 202402 N 11444777000161"_s}));
}

TEST_F(RegistrationImport, AFileGoesIntoTheQuarterOfItsPeriodAndTheSecondOfAQuarterOverwritesTheFirst)
{
    const QString primeiro = arquivo(u"primeiro.xml"_s, filing(kOp, u"2016-03-31"_s, u"PRIMEIRA S.A."_s));
    const QString segundo = arquivo(u"segundo.xml"_s, filing(kOp, u"2016-01-10"_s, u"SEGUNDA S.A."_s));
    TImportaXMLCadastral importa;
    ASSERT_TRUE(importa.Importar(primeiro)) << importa.GetMsgErro().toStdString();
    EXPECT_EQ(controladas(u"201601"_s), QStringList{u"PRIMEIRA S.A."_s});
    EXPECT_EQ(m_db.count(u"select count(*) from operadora where id_operadora = '123456' and id_trimestre = '201601'"_s), 1);
    EXPECT_EQ(m_db.count(u"select count(*) from acionista where id_trimestre = '201601'"_s), 2);
    ASSERT_TRUE(importa.Importar(segundo)) << importa.GetMsgErro().toStdString();
    EXPECT_EQ(controladas(u"201601"_s), QStringList{u"SEGUNDA S.A."_s});
    EXPECT_EQ(m_db.count(u"select count(*) from acionista where id_trimestre = '201601'"_s), 2);
    EXPECT_EQ(m_db.count(u"select count(*) from operadora where id_operadora = '123456' and id_trimestre = '201601'"_s), 1);
    // Nothing reached another quarter.
    EXPECT_EQ(m_db.count(u"select count(*) from controlada where id_trimestre <> '201601'"_s), 0);
}

TEST_F(RegistrationImport, EachSectionIsAStepOfTheProgress)
{
    struct TEtapas : IObserver {
        QStringList textos;
        void Update(TSubject *s) override
        {
            if (!s->SubjectInfo().VarText.isEmpty())
                textos << s->SubjectInfo().VarText;
        }
        bool UserCanceled() override { return false; }
    } etapas;
    TImportaXMLCadastral importa;
    importa.AddObserver(&etapas);
    ASSERT_TRUE(importa.Importar(arquivo(u"um.xml"_s, filing(kOp, u"2024-05-02"_s))));
    importa.DeleteObserver(&etapas);
    EXPECT_EQ(etapas.textos, (QStringList{u"Operadora"_s, u"Administradores"_s, u"Responsável"_s, u"Representante"_s,
                                          u"Acionista"_s, u"Controlada"_s, u"Dependente"_s}));
    EXPECT_EQ(etapas.textos, TImportaXMLCadastral::Etapas());
}

TEST_F(RegistrationImport, AnExternalEntityIsNeitherFetchedNorExpandedAndTheFileStoresNothing)
{
    const QString segredo = WriteFile(m_pasta.file(u"segredo.txt"_s), "CONTEUDO SECRETO");
    TImportaXMLCadastral importa;
    EXPECT_FALSE(importa.Importar(arquivo(u"externa.xml"_s, filingWithExternalEntity(segredo))));
    EXPECT_FALSE(importa.GetMsgErro().isEmpty());
    EXPECT_FALSE(importa.GetMsgErro().contains(u"CONTEUDO SECRETO"_s));
    EXPECT_EQ(m_db.count(u"select count(*) from operadora where id_trimestre = '202402'"_s), 0);
    EXPECT_EQ(m_db.count(u"select count(*) from operadora where nome containing 'SECRETO'"_s), 0);
}

TEST_F(RegistrationImport, AFileRefusedHalfWayLeavesItsQuarterAsItWas)
{
    TImportaXMLCadastral importa;
    ASSERT_TRUE(importa.Importar(arquivo(u"antes.xml"_s, filing(kOp, u"2024-05-02"_s, u"ANTERIOR S.A."_s))));
    const QString antes = m_db.scalar(u"select nome from operadora where id_trimestre = '202402'"_s);
    // The branches come last: refuse them.
    m_db.exec({u"create exception e_importa_recusada 'importacao recusada no teste'"_s,
               u"create trigger t_recusa_dependencia for dependencia before insert as begin"
               u" exception e_importa_recusada; end"_s});
    QByteArray novo = filing(kOp, u"2024-05-02"_s, u"NOVA S.A."_s);
    novo.replace("<ans:razaoSocial>OPERADORA DE TESTE S.A.<", "<ans:razaoSocial>OPERADORA RENOMEADA<");
    EXPECT_FALSE(importa.Importar(arquivo(u"depois.xml"_s, novo)));
    EXPECT_TRUE(importa.GetMsgErro().contains(u"importacao recusada no teste"_s)) << importa.GetMsgErro().toStdString();
    EXPECT_EQ(controladas(u"202402"_s), QStringList{u"ANTERIOR S.A."_s});
    EXPECT_EQ(m_db.scalar(u"select nome from operadora where id_trimestre = '202402'"_s), antes);
    EXPECT_EQ(m_db.count(u"select count(*) from dependencia where id_trimestre = '202402'"_s), 1);
}

} // namespace

} // namespace importa_xml_cadastral_test
