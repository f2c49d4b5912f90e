#pragma once
// What one send to the regulator needs (the request, with its proxy) and what
// came back (the response), and the kinds of filing every route chooses by.
#include <QByteArray>
#include <QList>
#include <QString>

enum TTipoXML : int {
    XMLIndefinido = 0,
    XMLCadastral = 1,
    XMLFinanceiroAte2015 = 2,
    XMLFinanceiro2016 = 3,
    XMLFinanceiro2017 = 4,
    XMLFinanceiro2018 = 5,
    XMLFinanceiro2019 = 6,
    XMLFinanceiro2021 = 7,
    XMLFinanceiro2022 = 8,
    XMLFinanceiro2023 = 9,
    XMLFinanceiro2024 = 10,
    XMLMensal = 11,
};

namespace ZQEnviaDIOPSTypes {

// The kind the financial send window sets for a quarter code ("201601"): its
// year compared as text.
TTipoXML TipoXMLFinanceiro(const QString &trimestre);
bool EhFinanceiro(TTipoXML tipo);
// "Cadastral", "Trimestral", "Mensal"; empty for XMLIndefinido.
QString Rotulo(TTipoXML tipo);
// "DIOPS_CADASTRAL", "DIOPS_TRIMESTRAL", "DIOPS_MENSAL", "DIOPS_INDEFINIDO".
QString TipoArquivo(TTipoXML tipo);

} // namespace ZQEnviaDIOPSTypes

class TZQEnviaDIOPSProxy {
public:
    bool UsarProxy = false;
    QString Servidor;
    int Porta = 0;
    QString Usuario;
    QString Senha;
};

class TZQEnviaDIOPSRequest {
public:
    TTipoXML TipoXML = XMLIndefinido;
    QString ArquivoXML;
    QString ConteudoXML;
    // In place of ConteudoXML, the filing as its writer gave it: the bytes of its file
    // in pieces, each byte one character of the text read as ISO-8859-1, which the
    // direct route sends without making the text (a large filing held once).
    QList<QByteArray> PedacosXML;
    QString Trimestre;
    TZQEnviaDIOPSProxy Proxy;
    QString UsuarioANS;
    // Typed for this send; never stored or written anywhere.
    QString SenhaANS;
    QString RegistroANS;
    QString RazaoSocial;
    QString PastaRecibo;
    QString Protocolo;
};

// Whose text the reply of a send holds: the program's, which stopped the send before
// the filing reached the server (a setting, the file); the failed connection's, when no
// reply to the send came back; the server's, which replied (also with a refusal).
enum class TZQOrigemRetorno { Programa, Conexao, Servidor };

class TZQEnviaDIOPSResponse {
public:
    bool Enviado = false;
    QString Retorno;
    TZQOrigemRetorno OrigemRetorno = TZQOrigemRetorno::Programa;
    QString Protocolo;
    QString PastaRecibo;
    QString ArquivoRecibo;
    QString TextoRecibo;
    QString ErroProcessamento;
};
