/*
 * Turns the response of a send into message boxes and tells the calling window whether to open the
 * receipt. A send that did not go ends in false after at most one box. An accepted one leads to
 * the question about the receipt; only a yes with a receipt file named goes on to
 * TZQEnviaDIOPSRecibo, which prepares the folder the page needs before true is returned.
 */
#include "transmission/receipt/zq_envia_diops_resposta.h"

#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "transmission/receipt/zq_envia_diops_recibo.h"

using namespace Qt::StringLiterals;

namespace ZQEnviaDIOPSResposta {

QString Cabecalho(TZQOrigemRetorno origem)
{
    switch (origem) {
    case TZQOrigemRetorno::Servidor:
        return u"Resposta do Servidor da ANS: "_s;
    case TZQOrigemRetorno::Conexao:
        return u"Falha na conexão com o servidor da ANS: nenhuma resposta ao envio foi recebida."_s;
    case TZQOrigemRetorno::Programa:
        // Leaves the switch for the return at the end, which also serves a value outside the enum.
        break;
    }
    return u"O envio foi interrompido pelo programa; o arquivo não chegou ao servidor da ANS."_s;
}

bool Informar(const TZQEnviaDIOPSResponse &response, const QString &pastaMostrada)
{
    const QString crlf = u"\r\n"_s;
    if (!response.Enviado) {
        if (!response.Retorno.isEmpty())
            KVWindows::MessageBox(Cabecalho(response.OrigemRetorno) + crlf + crlf + response.Retorno,
                                  u"Erro no envio"_s,
                                  KVMsg::IconStop);
        return false;
    }
    if (KVWindows::MessageBox(response.Retorno + crlf + crlf + u"Deseja visualizar o recibo de entrega ?"_s,
                              u"Arquivo enviado"_s,
                              KVMsg::IconInformation | KVMsg::YesNo) != KVMsg::IdYes)
        return false;
    if (response.ArquivoRecibo.isEmpty()) {
        KVWindows::MessageBox(u"Não foi possível encontrar o arquivo de Recibo na pasta"_s + crlf + pastaMostrada,
                              u"Erro ao localizar arquivo"_s,
                              KVMsg::IconWarning);
        return false;
    }
    TZQEnviaDIOPSRecibo recibo;
    // The folders come before the images, which are written into them. An image that cannot be
    // written leaves this function as an EKVError.
    recibo.CriarSubpastas(response.PastaRecibo);
    recibo.ExtrairImagens(response.PastaRecibo);
    return true;
}

} // namespace ZQEnviaDIOPSResposta
