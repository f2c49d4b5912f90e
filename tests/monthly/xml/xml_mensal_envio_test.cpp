// What the monthly sending window asks of the core: the folder check and the request of
// one send of a period, with the proxy of the options row.
#include "monthly/xml/xml_mensal_envio.h"

#include "framework/system/kv_secret_store.h"
#include "tests/support/test_mensal.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace xml_mensal_envio_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

// The proxy password is stored protected and read back in clear, so both sides need the same key.
// The key file lives in a temporary folder owned by the fixture, and TearDown drops its path
// before that folder goes away.
class EnvioMensal : public MensalTest {
protected:
    void SetUp() override
    {
        MensalTest::SetUp();
        KVSecret::SetKeyFile(chaves.file(u"chave"_s));
    }
    void TearDown() override { KVSecret::SetKeyFile(QString()); }
    TempFolder chaves;
};

TEST_F(EnvioMensal, TheFolderMustBeGivenAndExist)
{
    TempFolder pasta;
    // Blanks alone count as no folder given. The last check shows the other side: blanks around an
    // existing path do not make it invalid.
    EXPECT_EQ(XmlMensalEnvio::ValidarPasta(u"  "_s), u"Informe o nome da pasta para salvar os arquivos."_s);
    EXPECT_EQ(XmlMensalEnvio::ValidarPasta(pasta.file(u"x"_s)),
              u"A pasta informada não existe.\r\n"_s + pasta.file(u"x"_s));
    EXPECT_EQ(XmlMensalEnvio::ValidarPasta(u" "_s + pasta.path() + u" "_s), QString());
}

TEST_F(EnvioMensal, TheRequestCarriesTheMonthTheOperatorsUserAndTheDecodedProxy)
{
    mensal::InserirPeriodo(kReg, kId.right(6));
    db.exec({u"update opcao set utilizarproxy = 's', proxyservidor = 'proxy.exemplo', proxyporta = 3128, "
             u"proxyusuario = 'ana', proxysenha = '%1'"_s.arg(KVSecret::Protect(u"pr0xy"_s))});
    // The update changes nothing when the table is empty, so the row is inserted in that case.
    // Either way one set of proxy options is in place before the request is filled.
    if (db.count(u"select count(*) from opcao"_s) == 0)
        db.exec({u"insert into opcao (opcaoid, utilizarproxy, proxyservidor, proxyporta, proxyusuario, proxysenha) "
                 u"values (1, 's', 'proxy.exemplo', 3128, 'ana', '%1')"_s.arg(KVSecret::Protect(u"pr0xy"_s))});
    const TZQEnviaDIOPSRequest r = XmlMensalEnvio::PreencherRequest(
        kId, u"/p/XM.XML"_s, u"<diops/>"_s, u"/p"_s, u"  s3nha "_s);
    // The request joins three sources: the arguments, the operator's record (user, registration,
    // name) and the options row. The password argument loses its outer blanks, "  s3nha " becoming
    // "s3nha", and a lower-case 's' is enough to turn the proxy on.
    EXPECT_EQ(r.TipoXML, XMLMensal);
    EXPECT_EQ(r.Trimestre, u"202402"_s);
    EXPECT_EQ(r.ArquivoXML, u"/p/XM.XML"_s);
    EXPECT_EQ(r.ConteudoXML, u"<diops/>"_s);
    EXPECT_EQ(r.PastaRecibo, u"/p"_s);
    EXPECT_EQ(r.UsuarioANS, u"12345678"_s);
    EXPECT_EQ(r.SenhaANS, u"s3nha"_s);
    EXPECT_EQ(r.RegistroANS, u"123456"_s);
    EXPECT_EQ(r.RazaoSocial, u"OPERADORA MENSAL"_s);
    EXPECT_TRUE(r.Proxy.UsarProxy);
    EXPECT_EQ(r.Proxy.Servidor, u"proxy.exemplo"_s);
    EXPECT_EQ(r.Proxy.Porta, 3128);
    EXPECT_EQ(r.Proxy.Usuario, u"ana"_s);
    EXPECT_EQ(r.Proxy.Senha, u"pr0xy"_s);

    db.exec({u"update opcao set utilizarproxy = 'N'"_s});
    EXPECT_FALSE(XmlMensalEnvio::PreencherRequest(kId, {}, {}, {}, {}).Proxy.UsarProxy);
    // With no options row at all the request is still filled, just without a proxy.
    db.exec({u"delete from opcao"_s});
    EXPECT_FALSE(XmlMensalEnvio::PreencherRequest(kId, {}, {}, {}, {}).Proxy.UsarProxy);
    // Only 202402 was inserted, so asking for 202403 stops with an error instead of giving a
    // half-filled request.
    EXPECT_EQ(ErrorMessage([&] { XmlMensalEnvio::PreencherRequest(kReg + u"202403"_s, {}, {}, {}, {}); }),
              u"A Competência solicitada, não existe: 123456202403"_s);
}

} // namespace xml_mensal_envio_test
