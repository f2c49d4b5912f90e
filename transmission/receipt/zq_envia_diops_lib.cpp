/*
 * Turns server replies and error texts into what the user sees and keeps. The methods are static
 * and hold no state; what they produce goes into the request and response passed in, or comes back
 * as text. Replies and errors are recognised by searching for fixed phrases, mostly in a
 * lower-case copy, so the phrases in the code must be lower case too. The receipt itself is built
 * and written by TZQEnviaDIOPSRecibo, which GerarRecibo() drives in a set order.
 */
#include "transmission/receipt/zq_envia_diops_lib.h"

#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_ansi_codec.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "transmission/receipt/zq_envia_diops_recibo.h"
#include "transmission/settings/zq_transmissao_settings.h"

#include <QDir>
#include <QStandardPaths>

namespace {

QString depoisDaPalavra(const QString &texto, const QString &palavra)
{
    // The caller has checked that the word is present, so indexOf finds it. "envio ok. protocolo:
    // 123" is cut to "protocolo: 123" and becomes ": 123"; punctuation and blanks after the word
    // are kept.
    QString resto = texto.mid(texto.indexOf(palavra));
    resto.remove(palavra, Qt::CaseInsensitive);
    return resto;
}

} // namespace

QString TZQEnviaDiopsLib::ObterProtocolo(const QString &retorno)
{
    // Tested on the reply as received, with this exact capitalisation, before the lower-case copy
    // is made. A reply asking to wait gives no protocol even when it contains the word.
    const bool aguardar = retorno.contains(QLatin1String("Favor aguardar"));
    const QString texto = retorno.toLower();
    if (aguardar)
        return QString();
    // "protocolo" is tried first, so a reply with both words is cut at "protocolo" and may still
    // contain "recibo".
    if (texto.contains(QLatin1String("protocolo")))
        return depoisDaPalavra(texto, QStringLiteral("protocolo"));
    if (texto.contains(QLatin1String("recibo")))
        return depoisDaPalavra(texto, QStringLiteral("recibo"));
    return QString();
}

void TZQEnviaDiopsLib::GerarPastaRecibo(TZQEnviaDIOPSRequest &request)
{
    // The chosen folder is written back into the request, because the receipt's file name is later
    // built from the same field.
    if (KVString::Trim(request.PastaRecibo).isEmpty()) {
        QString pasta = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        if (pasta.isEmpty())
            pasta = QDir::homePath();
        request.PastaRecibo = QDir::cleanPath(pasta);
    }
    TZQEnviaDIOPSRecibo().CriarSubpastas(request.PastaRecibo);
}

void TZQEnviaDiopsLib::GerarRecibo(TZQEnviaDIOPSRequest &request, TZQEnviaDIOPSResponse &response)
{
    // Comes first: it settles PastaRecibo, which GerarNomeArquivoRecibo() needs, and makes the
    // folder that SalvarArquivo() writes to.
    GerarPastaRecibo(request);
    TZQEnviaDIOPSRecibo recibo;
    recibo.GerarTextoRecibo(request, response);
    // The name is computed once and kept. Without a usable protocol it contains the current time,
    // so a second call could give a different name from the one saved.
    response.ArquivoRecibo = recibo.GerarNomeArquivoRecibo(request);
    response.TextoRecibo = recibo.TextoRecibo;
    recibo.SalvarArquivo(response.ArquivoRecibo);
}

QString TZQEnviaDiopsLib::ObterCausaErroANS(const QString &erro)
{
    const QString e = erro.toLower();
    // The messages use CRLF, and the same pair twice makes the blank line between error and cause.
    const QString crlf = QStringLiteral("\r\n");
    // The receiving server by its address; without one set, by what it is.
    QString servidor = KVString::Trim(KVNetSettings::Value(ZQTransmissaoSettings::ServidorRecepcao));
    // The reception server setting wins; the web service host is used only when that one is blank.
    // With both blank, the texts below describe the server in words instead of naming it.
    if (servidor.isEmpty())
        servidor = KVString::Trim(KVNetSettings::Value(ZQTransmissaoSettings::WebServiceHost));
    const QString nomeServidor = servidor.isEmpty() ? QStringLiteral("de recepção da ANS") : servidor;
    const QString enderecoServidor = servidor.isEmpty() ? QStringLiteral("o endereço do servidor de recepção da ANS")
                                                        : QStringLiteral("o endereço \"") + servidor +
                                                              QStringLiteral("\" (observar que é httpS e não http)");
    const QString tenteMaisTarde = QStringLiteral(
                                       "O Servidor pode estar inativo ou com sobrecarga de processamento. ") +
                                   crlf + QStringLiteral("Tente daqui alguns minutos !");
    QString causa;
    // The order decides, since only the first match gives a cause. "java.lang.Exception:
    // connection timed out" gets the time-out advice, because that test stands before the general
    // "java.lang" one; moving the general test up would hide it.
    if (e.contains(QLatin1String("unauthorized")))
        causa = QStringLiteral("Possíveis causas:") + crlf +
                QStringLiteral(" 1 - Servidor ANS sobrecarregado ou fora do ar (não foi possível autorizar)") + crlf +
                QStringLiteral(" 2 - A senha junto ANS está incorreta (observar que existe diferenciação entre "
                               "maiúscula e minúscula)");
    else if (e.contains(QLatin1String("of inaccessible")))
        causa =
            QStringLiteral(
                "Possível causa: Erro relacionado com Rede, Firewall ou Proxy, solicitar ao pessoal de TI verificar") +
            crlf + QStringLiteral("se a porta 8181 e ") + enderecoServidor + crlf +
            QStringLiteral("estão liberados no Firewall e se o Proxy está corretamente configurado.") + crlf +
            QStringLiteral("Verificar também se a conexão com Internet está funcional !");
    else if (e.contains(QLatin1String("connection timed out")) || e.contains(QLatin1String("connect reset")))
        causa = QStringLiteral("Possível causa: O tempo máximo de tentativa de conexão com servidor foi atingido,") +
                crlf + QStringLiteral("o ") + tenteMaisTarde;
    else if (e.contains(QLatin1String("falha ao ler o documento do esquema")))
        causa = QStringLiteral(
                    "Possível causa: Não foi possível obter uma resposta do servidor na validação do arquivo XML.") +
                crlf + tenteMaisTarde;
    else if (e.contains(QLatin1String("unable to load wsdl file")) ||
             e.contains(QStringLiteral("não foi possível obter a descrição do serviço")) ||
             e.contains(QStringLiteral("a descrição do serviço não pôde ser lida")))
        causa = QStringLiteral("Possíveis causas:") + crlf + QStringLiteral(" 1 - Servidor ") + nomeServidor +
                QStringLiteral(" não está liberado no firewall.") + crlf +
                QStringLiteral(" 2 - Servidor proxy configurado incorretamente.") + crlf +
                QStringLiteral(" 3 - Servidor ") + nomeServidor + QStringLiteral(" fora do ar.");
    else if (e.contains(QLatin1String("java.lang")))
        causa = QStringLiteral("Ocorreu um erro no servidor da ANS. ") + crlf +
                QStringLiteral("O arquivo XML não pode ser enviado");
    else if (e.contains(QLatin1String("documentelement")) && e.contains(QLatin1String(":html found")))
        causa = QStringLiteral("Possível causa:") + crlf +
                QStringLiteral("1 - A Senha informada pode estar incorreta (observar que existe diferenciação entre "
                               "maiúscula e minúscula)");
    // An error that matches nothing goes back unchanged, without a trailing blank line.
    return causa.isEmpty() ? erro : erro + crlf + crlf + causa;
}

bool TZQEnviaDiopsLib::EhFalhaDeConexao(const QString &erro)
{
    const QString e = erro.toLower();
    // The marks are compared with a lower-case copy, so a new one must be written in lower case.
    // "java.net." takes in the exceptions of that package, such as java.net.UnknownHostException,
    // whatever their message says.
    for (const QLatin1String marca : {QLatin1String("of inaccessible"),
                                      QLatin1String("connection timed out"),
                                      QLatin1String("connect reset"),
                                      QLatin1String("connection reset"),
                                      QLatin1String("connection refused"),
                                      QLatin1String("no route to host"),
                                      QLatin1String("unable to load wsdl file"),
                                      QLatin1String("java.net.")})
        if (e.contains(marca))
            return true;
    return false;
}

QString TZQEnviaDiopsLib::ByteArrayStrToXML(const QString &byteArrayStr)
{
    QByteArray bytes;
    // Empty parts are skipped because the blank after the last number would otherwise yield one
    // and be refused. "65 66 199 " gives the bytes 41 42 C7 in hex, which are "ABÇ" in
    // Windows-1252; an empty text gives an empty result.
    for (const QString &item : byteArrayStr.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool ok = false;
        const uint value = item.toUInt(&ok);
        // The conversion refuses a minus sign and letters, but 256 and above still parse, so the
        // upper limit needs its own test before the cast to char.
        if (!ok || value > 255)
            throw EKVError(QStringLiteral("O texto recebido não é uma lista de bytes: \"") + item.left(20) +
                           QStringLiteral("\"."));
        bytes.append(char(value));
    }
    return KVAnsi::Decode(bytes);
}
