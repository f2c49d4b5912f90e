// The filing as the current financial service takes it, from its writer's pieces or
// from its text, and the request "enviar" made from it while it is read: the same
// bytes, digest and envelope as the text gives, read from any position in parts of
// any size.
#include "transmission/soap/zq_wsdiops_arquivo.h"

#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_ansi_codec.h"
#include "framework/system/kv_system_strings.h"
#include "tests/support/test_servers.h"
#include "tests/support/test_support.h"
#include "transmission/soap/zq_wsdiops_financeiro2024.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace zq_wsdiops_arquivo_test {

namespace {

using namespace Qt::StringLiterals;

// The request as the text gives it: the envelope around <enviar> with the base64 of
// the trimmed text's Windows-1252 bytes, its digest and the user.
QByteArray envelopeDoTexto(const QString &texto, const QString &usuario)
{
    const QString aparado = KVString::Trim(texto);
    return ZQWSDIOPS::Envelope(u"<ns:enviar xmlns:ns=\""_s + ZQWSDIOPS::FinancialServiceNamespace().toHtmlEscaped() +
                               u"\"><diops>"_s + QString::fromLatin1(KVAnsi::Encode(aparado).toBase64()) +
                               u"</diops><hash>"_s + ZQWSDIOPS::HashDiops(aparado) + u"</hash><usuario>"_s +
                               usuario.toHtmlEscaped() + u"</usuario></ns:enviar>"_s);
}

// The text's bytes cut into pieces at the given lengths (the rest in a last piece),
// with empty pieces between them.
QList<QByteArray> pedacos(const QString &texto, std::initializer_list<int> tamanhos)
{
    const QByteArray bytes = texto.toLatin1();
    QList<QByteArray> out;
    qsizetype pos = 0;
    for (int n : tamanhos) {
        out << bytes.mid(pos, n) << QByteArray();
        pos += n;
    }
    out << bytes.mid(pos);
    return out;
}

// Every part of the reading, at random positions and sizes, against the whole.
void conferirLeituras(const ZQWSDIOPSFinanceiro2024::TRequisicao &requisicao, const QByteArray &esperado)
{
    ASSERT_EQ(requisicao.Size(), esperado.size());
    QRandomGenerator aleatorio(42);
    QByteArray parte(esperado.size() + 8, '\0');
    for (int i = 0; i < 300; ++i) {
        const qint64 pos = aleatorio.bounded(qint64(esperado.size() + 1));
        const qint64 max = 1 + aleatorio.bounded(qint64(esperado.size() + 4));
        const qint64 n = requisicao.Read(pos, parte.data(), max);
        ASSERT_EQ(n, qMin(max, esperado.size() - pos)) << pos << " " << max;
        ASSERT_EQ(QByteArray(parte.constData(), n), esperado.mid(pos, n)) << pos << " " << max;
    }
    // As the transfer reads it: one part after the other, of the size it asks.
    for (const qint64 max : {1, 3, 4, 7, 16384, 65536}) {
        QByteArray lido;
        for (qint64 n = 0; (n = requisicao.Read(lido.size(), parte.data(), max)) > 0;)
            lido.append(parte.constData(), n);
        EXPECT_EQ(lido, esperado) << max;
    }
}

class Requisicao : public ::testing::Test {
protected:
    diops::test::TEnvSetting site{KVNetSettings::RegulatorSite, u"ans.exemplo"_s};
};

} // namespace

TEST_F(Requisicao, FromPiecesOrTextItIsTheEnvelopeTheTrimmedTextGives)
{
    const QString usuario = u"11<22>&33"_s;
    // Blanks and line ends at both ends, spanning pieces; characters outside ASCII.
    const QString texto = u" \t\r\n<?xml version=\"1.0\"?><diops><n>Sa\u00fade S\u00e3o Jo\u00e3o \u00bd</n>"
                          u"<v>1234.56</v></diops>\r\n  \r\n"_s;
    const QByteArray esperado = envelopeDoTexto(texto, usuario);
    const struct {
        const char *caso;
        QList<QByteArray> pedacos; // empty: from the text
    } casos[] = {
        {"texto", {}},
        {"um pedaço", pedacos(texto, {})},
        {"brancos em pedaços próprios", pedacos(texto, {1, 1, 2, 40, int(texto.size()) - 49, 3})},
        {"um byte por pedaço",
         [&] {
             QList<QByteArray> um;
             for (const char c : texto.toLatin1())
                 um << QByteArray(1, c);
             return um;
         }()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const TZQWSDIOPSArquivo arquivo = c.pedacos.isEmpty() ? TZQWSDIOPSArquivo::DoTexto(texto)
                                                              : TZQWSDIOPSArquivo::DosPedacos(c.pedacos);
        EXPECT_EQ(arquivo.Bytes(), KVAnsi::Encode(KVString::Trim(texto)));
        EXPECT_EQ(arquivo.Hash(), ZQWSDIOPS::HashDiops(KVString::Trim(texto)));
        const ZQWSDIOPSFinanceiro2024::TRequisicao requisicao(arquivo, usuario);
        EXPECT_EQ(requisicao.Bytes(), esperado);
        conferirLeituras(requisicao, esperado);
    }
}

TEST_F(Requisicao, EveryLengthGivesTheBase64OfItsBytesWithItsPadding)
{
    // 0, 1 and 2 bytes in the last group, at and across the parts the request encodes at once.
    for (const int tamanho : {0, 1, 2, 3, 4, 5, 12287, 12288, 12289, 40000}) {
        SCOPED_TRACE(tamanho);
        QString texto;
        for (int i = 0; i < tamanho; ++i)
            texto += QChar(char16_t(i % 3 == 0 ? u'a' + i % 26 : (i % 3 == 1 ? 0xC0 + i % 64 : u'0' + i % 10)));
        const QByteArray esperado = envelopeDoTexto(texto, u"u"_s);
        const ZQWSDIOPSFinanceiro2024::TRequisicao requisicao(
            TZQWSDIOPSArquivo::DosPedacos(pedacos(texto, {tamanho / 3, tamanho / 5})), u"u"_s);
        EXPECT_EQ(requisicao.Bytes(), esperado);
        conferirLeituras(requisicao, esperado);
    }
}

TEST_F(Requisicao, ABlankFilingIsAnEmptyElement)
{
    for (const QList<QByteArray> &vazio : {QList<QByteArray>{}, QList<QByteArray>{" \r\n", "", "\t"}}) {
        const TZQWSDIOPSArquivo arquivo = TZQWSDIOPSArquivo::DosPedacos(vazio);
        EXPECT_EQ(arquivo.Tamanho(), 0);
        EXPECT_EQ(arquivo.Hash(), ZQWSDIOPS::HashDiops(QString()));
        EXPECT_EQ(ZQWSDIOPSFinanceiro2024::TRequisicao(arquivo, u"u"_s).Bytes(), envelopeDoTexto(QString(), u"u"_s));
    }
}

// A byte of the pieces is refused exactly when the text they make (read as
// ISO-8859-1) would be: Windows-1252 has no character there.
TEST(ArquivoDosPedacos, ARefusedByteIsRefusedAsTheTextWouldBe)
{
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const QByteArray pedaco = QByteArray("<a>") + char(b) + QByteArray("</a>");
        const bool textoPode = KVAnsi::CanEncode(QString::fromLatin1(pedaco));
        const QString erro = diops::test::ErrorMessage([&] { TZQWSDIOPSArquivo::DosPedacos({pedaco}); });
        EXPECT_EQ(erro.isEmpty(), textoPode);
        if (!textoPode) {
            EXPECT_EQ(erro, TZQWSDIOPSArquivo::TextoNaoCodificavel());
        }
    }
    EXPECT_EQ(diops::test::ErrorMessage([] { TZQWSDIOPSArquivo::DoTexto(u"<a>\u4e2d</a>"_s); }),
              TZQWSDIOPSArquivo::TextoNaoCodificavel());
}

} // namespace zq_wsdiops_arquivo_test
