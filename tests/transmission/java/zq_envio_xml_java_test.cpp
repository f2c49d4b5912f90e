// The send of a filing without a window by the Java route, against the stand-in
// clients: the file written for the client from the text generated, readable by the
// user only, and removed after the send unless kept; the busy sign asked for the
// Java route, and no waiting on a worker.
#include "transmission/send/zq_envio_xml.h"

#include "framework/net/kv_net_settings.h"
#include "tests/support/test_database.h"
#include "tests/support/test_envio_xml.h"
#include "tests/support/test_files.h"
#include "tests/support/test_java_client.h"
#include "tests/support/test_operadora.h"
#include "tests/support/test_support.h"
#include "tests/support/test_user_interface.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace zq_envio_xml_java_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

TEST(EnvioXMLJava, TheClientGetsTheWrittenFileWhichGoesAfterTheSendUnlessKept)
{
    // The result is dropped on purpose: reading the record also empties it. That is why each pass
    // below finds exactly one call, although two sends are made in all.
    JavaClientProcess().calls();
    TestDatabase db{TDatabaseContent::Template};
    ScriptedScope ui;
    TempFolder recibos;
    InsertOperadora(u"123456"_s, u"202304"_s);
    // The client is later given 11222333, the first eight digits of this number, so the two values
    // must change together.
    db.exec({u"update operadora set cpf_cnpj = '11222333000181'"_s});
    SetCurrent(u"123456"_s, u"202304"_s);
    TZQEnvioXML envio;
    QString motivo;
    ASSERT_TRUE(envio.Java().Disponivel(&motivo)) << motivo.toStdString();

    for (const bool manter : {false, true}) {
        SCOPED_TRACE(manter);
        TEtapasEnvioRoteiro etapas;
        etapas.Senha = u"Senha1"_s;
        etapas.Trimestre = u"202304"_s;
        etapas.RegistroANS = u"123456"_s;
        etapas.Pasta = recibos.path();
        etapas.Valida = false;
        TZQPedidoEnvio pedido;
        pedido.TipoXML = XMLFinanceiro2023;
        pedido.Rota = TZQRotaEnvio::Java;
        pedido.PastaRecibo = recibos.path();
        pedido.ManterArquivoXML = manter;
        etapas.PedidoEnvio = pedido;
        // One object fills both parameters, so all the steps land in the single list compared
        // next.
        const TZQResultadoEnvio r = envio.Enviar(etapas, etapas);
        EXPECT_EQ(r.Situacao, TZQSituacaoEnvio::Enviado) << r.Falha.toStdString() << r.Resposta.Retorno.toStdString();
        // The comparison is exact, order included: the password is asked for before the text is
        // generated, and the busy sign opens and closes last.
        EXPECT_EQ(etapas.Passos,
                  (QStringList{u"liberado"_s,
                               u"pedido"_s,
                               u"antes"_s,
                               u"senha"_s,
                               u"gerar"_s,
                               u"conferir"_s,
                               u"remetente"_s,
                               u"ocupado:java"_s,
                               u"fim-ocupado"_s}));
        EXPECT_EQ(etapas.Esperas, 0);
        const QList<QStringList> chamadas = JavaClientProcess().calls();
        ASSERT_EQ(chamadas.size(), 1);
        EXPECT_EQ(chamadas[0].mid(0, 4), (QStringList{u"enviar"_s, etapas.Arquivo(), u"11222333"_s, u"Senha1"_s}));
        // The client reports whether the file was there while it ran. Together with the next check
        // this shows that the removal comes after the client's run, not before it.
        EXPECT_TRUE(chamadas[0].contains(u"existe=true"_s));
        EXPECT_EQ(QFileInfo::exists(r.ArquivoXML), manter);
        if (manter) {
            EXPECT_EQ(ReadExistingFile(r.ArquivoXML), TEtapasEnvioRoteiro::Texto().toLatin1());
            // The mask keeps two bits, group read and other read, and both must be clear; write
            // bits are not looked at.
            EXPECT_EQ(QFileInfo(r.ArquivoXML).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                      QFileDevice::Permissions());
        }
    }
    // Neither pass may have shown a message, since this route works without a window.
    EXPECT_TRUE(ui.ui().History().empty());
}

} // namespace

} // namespace zq_envio_xml_java_test
