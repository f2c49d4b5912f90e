// The window's schema check fed by the writer's pieces: the schema the root declares,
// found in the schema folder from the head of the document, the kind's schema for a
// document that declares none, the missing schema told, and the same findings as the
// check of the whole text.
#include "xml/schema/validacao_estrutura_xml.h"

#include "framework/files/kv_reference_folder.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_files.h"
#include "tests/support/test_servers.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace validacao_estrutura_xml_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

const QString kNamespace = u"urn:diops:teste:cadastro"_s;

// A document of the test schema declaring xsd in its schema location (none when empty),
// with enough branches to fill several pieces.
QByteArray documento(const QString &xsd, const QString &numero, int filiais = 3000)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<cadastro xmlns=\"urn:diops:teste:cadastro\"";
    if (!xsd.isEmpty())
        xml += " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"urn:diops:teste:cadastro "
               "http://exemplo.test/schemas/" +
               xsd.toUtf8() + "\"";
    xml += ">\r\n";
    for (int i = 0; i < filiais; ++i)
        xml += "<filial><nome>F" + QByteArray::number(i) + "</nome><numero>" +
               (i == filiais - 2 ? numero.toUtf8() : QByteArray::number(i)) + "</numero></filial>\n";
    return xml + "</cadastro>";
}

TValidacaoEstruturaXML::TResultado verificar(TValidacaoEstruturaXML &v, const QByteArray &bytes, qsizetype pedaco)
{
    for (qsizetype i = 0; i < bytes.size(); i += pedaco)
        v.Acrescentar(bytes.mid(i, pedaco));
    return v.Concluir();
}

// The schemas in the reference folder's schema subfolder.
class ValidacaoEstrutura : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(m_referencia.file(u"xsd"_s));
        QFile::copy(DataPath(u"esquema_cadastro_teste.xsd"_s), xsd(u"Cadastro2024.xsd"_s));
        QFile::copy(DataPath(u"esquema_cadastro_teste_tipos.xsd"_s), xsd(u"esquema_cadastro_teste_tipos.xsd"_s));
    }
    QString xsd(const QString &nome) const { return QDir(m_referencia.file(u"xsd"_s)).filePath(nome); }

    TempFolder m_referencia;
    TEnvSetting m_pasta{KVReferenceFolder::FolderSetting, m_referencia.path()};
};

} // namespace

TEST_F(ValidacaoEstrutura, TheDeclaredSchemaChecksThePiecesAsTheWholeTextWouldBe)
{
    using R = TValidacaoEstruturaXML::TResultado;
    for (qsizetype pedaco : {qsizetype(5), qsizetype(4096), qsizetype(1 << 20)}) {
        SCOPED_TRACE(pedaco);
        TValidacaoEstruturaXML valido(u"Outro.xsd"_s);
        EXPECT_EQ(verificar(valido, documento(u"Cadastro2024.xsd"_s, u"9"_s), pedaco), R::Valido)
            << valido.Validador().ObterErro().toStdString();
        EXPECT_EQ(valido.Esquema(), u"Cadastro2024.xsd"_s);

        TValidacaoEstruturaXML invalido(u"Outro.xsd"_s);
        const QByteArray errado = documento(u"Cadastro2024.xsd"_s, u"x"_s);
        EXPECT_EQ(verificar(invalido, errado, pedaco), R::Invalido);
        TKVXMLValid todo;
        EXPECT_FALSE(
            todo.ValidFromContentXML(QString::fromUtf8(errado), xsd(u"Cadastro2024.xsd"_s), kNamespace, false));
        EXPECT_EQ(invalido.Validador().ObterErro(), todo.ObterErro());

        // No declaration: the kind's schema.
        TValidacaoEstruturaXML doTipo(u"Cadastro2024.xsd"_s);
        EXPECT_EQ(verificar(doTipo, documento(QString(), u"x"_s), pedaco), R::Invalido);
        EXPECT_EQ(doTipo.Esquema(), u"Cadastro2024.xsd"_s);
    }
}

TEST_F(ValidacaoEstrutura, AMissingSchemaIsToldAndAnUnusableOneRaisedAtTheEnd)
{
    using R = TValidacaoEstruturaXML::TResultado;
    TValidacaoEstruturaXML ausente(u"Outro.xsd"_s);
    EXPECT_EQ(verificar(ausente, documento(u"Cadastro2023.xsd"_s, u"x"_s), 4096), R::SemEsquema);
    EXPECT_EQ(ausente.Esquema(), u"Cadastro2023.xsd"_s);

    WriteFile(xsd(u"Quebrado.xsd"_s), "<nao e esquema");
    TValidacaoEstruturaXML quebrado(u"Outro.xsd"_s);
    for (int i = 0; i < 3; ++i)
        quebrado.Acrescentar(documento(u"Quebrado.xsd"_s, u"1"_s, 10));
    EXPECT_TRUE(ErrorMessage([&] { quebrado.Concluir(); }).startsWith(u"Erro ao tentar validar a estrutura do xml"_s));
}

// Documents larger than what may wait for the check, so that the writer waits for room
// at times: the answer and the findings those of the whole text, a finding near the start
// or a schema that cannot be used leaving the rest of the pieces nowhere, and the check
// given up half-way by a writer that failed.
TEST_F(ValidacaoEstrutura, ALongDocumentIsCheckedWhileWrittenAndTheCheckEndsOnEveryPath)
{
    using R = TValidacaoEstruturaXML::TResultado;
    constexpr int kFiliais = 150000;
    const QByteArray valido = documento(u"Cadastro2024.xsd"_s, u"7"_s, kFiliais);
    ASSERT_GT(valido.size(), 8 << 20);
    {
        TValidacaoEstruturaXML v(u"Outro.xsd"_s);
        EXPECT_EQ(verificar(v, valido, 65536), R::Valido) << v.Validador().ObterErro().toStdString();
    }
    // A finding at the second branch, and one at the next to last.
    QByteArray cedo = valido;
    cedo.replace("<numero>1</numero>", "<numero>um</numero>");
    for (const QByteArray &errado : {cedo, documento(u"Cadastro2024.xsd"_s, u"x"_s, kFiliais)}) {
        TValidacaoEstruturaXML v(u"Outro.xsd"_s);
        EXPECT_EQ(verificar(v, errado, 65536), R::Invalido);
        TKVXMLValid todo;
        EXPECT_FALSE(
            todo.ValidFromContentXML(QString::fromUtf8(errado), xsd(u"Cadastro2024.xsd"_s), kNamespace, false));
        EXPECT_EQ(v.Validador().ObterErro(), todo.ObterErro());
        EXPECT_EQ(v.Validador().Erros().size(), 1);
    }
    {
        WriteFile(xsd(u"Quebrado.xsd"_s), "<nao e esquema");
        QByteArray quebrado = valido;
        quebrado.replace("Cadastro2024.xsd", "Quebrado.xsd");
        TValidacaoEstruturaXML v(u"Outro.xsd"_s);
        EXPECT_TRUE(ErrorMessage([&] {
                        verificar(v, quebrado, 65536);
                    }).startsWith(u"Erro ao tentar validar a estrutura do xml"_s));
        // Asked again, it says the same.
        EXPECT_TRUE(ErrorMessage([&] { v.Concluir(); }).startsWith(u"Erro ao tentar validar a estrutura do xml"_s));
    }
    // Given up after the head, in the middle, or at once: the object goes without Concluir.
    for (const qsizetype ate : {qsizetype(0), qsizetype(4096), valido.size() / 2}) {
        SCOPED_TRACE(ate);
        TValidacaoEstruturaXML v(u"Outro.xsd"_s);
        for (qsizetype i = 0; i < ate; i += 4096)
            v.Acrescentar(valido.mid(i, 4096));
    }
}

TEST_F(ValidacaoEstrutura, TheSchemaATextDeclares)
{
    QString ns;
    EXPECT_EQ(TValidacaoEstruturaXML::SchemaDeclarado(QString::fromUtf8(documento(u"Diops2024.xsd"_s, u"1"_s, 1)), &ns),
              u"Diops2024.xsd"_s);
    EXPECT_EQ(ns, kNamespace);
    EXPECT_EQ(TValidacaoEstruturaXML::SchemaDeclarado(QString::fromUtf8(documento(QString(), u"1"_s, 1))), QString());
}

} // namespace validacao_estrutura_xml_test
