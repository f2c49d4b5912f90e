// What a send window says of a send that did not go: the text of the failure under
// a heading that says whose it is; a reply headed as the server's only when one came.
#include "transmission/receipt/zq_envia_diops_resposta.h"

#include "tests/support/test_user_interface.h"

#include <gtest/gtest.h>

namespace zq_envia_diops_resposta_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

TEST(SendReply, TheHeadingSaysWhoseTheFailureIs)
{
    const struct {
        TZQOrigemRetorno origem;
        QString retorno;
        QString cabecalho;
    } casos[] = {
        {TZQOrigemRetorno::Servidor, u"Periodo ja entregue"_s, u"Resposta do Servidor da ANS: "_s},
        {TZQOrigemRetorno::Conexao,
         u"Não foi possível obter a descrição do serviço (https://127.0.0.1:1/srvDiopsCadastral?WSDL). A conexão "
         u"com o servidor foi recusada ou não pôde ser feita."_s,
         u"Falha na conexão com o servidor da ANS: nenhuma resposta ao envio foi recebida."_s},
        {TZQOrigemRetorno::Programa,
         u"O arquivo XML contém caracteres que não existem no código de página Windows-1252."_s,
         u"O envio foi interrompido pelo programa; o arquivo não chegou ao servidor da ANS."_s},
    };
    for (const auto &c : casos) {
        ScriptedScope scope;
        TZQEnviaDIOPSResponse response;
        response.Retorno = c.retorno;
        response.OrigemRetorno = c.origem;
        EXPECT_FALSE(ZQEnviaDIOPSResposta::Informar(response, u"/pasta"_s));
        ASSERT_EQ(scope.ui().History().size(), 1u);
        EXPECT_EQ(scope.ui().History().front().text, c.cabecalho + u"\r\n\r\n"_s + c.retorno);
        EXPECT_EQ(scope.ui().History().front().caption, u"Erro no envio"_s);
    }
    // A response made without a route says nothing of a server.
    EXPECT_EQ(TZQEnviaDIOPSResponse().OrigemRetorno, TZQOrigemRetorno::Programa);
    // A failure without text shows nothing.
    ScriptedScope scope;
    TZQEnviaDIOPSResponse vazia;
    vazia.OrigemRetorno = TZQOrigemRetorno::Conexao;
    EXPECT_FALSE(ZQEnviaDIOPSResposta::Informar(vazia, u"/pasta"_s));
    EXPECT_TRUE(scope.ui().History().empty());
}

} // namespace zq_envia_diops_resposta_test
