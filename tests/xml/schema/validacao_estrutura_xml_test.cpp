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
               "http://exemplo.test/schemas/" + xsd.toUtf8() + "\"";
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
        EXPECT_FALSE(todo.ValidFromContentXML(QString::fromUtf8(errado), xsd(u"Cadastro2024.xsd"_s), kNamespace,
                                              false));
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

TEST_F(ValidacaoEstrutura, TheSchemaATextDeclares)
{
    QString ns;
    EXPECT_EQ(TValidacaoEstruturaXML::SchemaDeclarado(QString::fromUtf8(documento(u"Diops2024.xsd"_s, u"1"_s, 1)), &ns),
              u"Diops2024.xsd"_s);
    EXPECT_EQ(ns, kNamespace);
    EXPECT_EQ(TValidacaoEstruturaXML::SchemaDeclarado(QString::fromUtf8(documento(QString(), u"1"_s, 1))), QString());
}

} // namespace validacao_estrutura_xml_test
