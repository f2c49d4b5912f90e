#pragma once
// A send window without a window: the steps of TZQEnvioXML answered as a script says,
// each call written down in order ("antes", "validar", "senha", "gerar", "conferir",
// "remetente", "ocupado:direta" or "ocupado:java", "fim-ocupado"; the waits counted).
// The filing generated is a small current-layout text named in the receipt folder.
// Inline: only test programs that link the transmission library include it.
#include "framework/system/kv_exception.h"
#include "transmission/send/zq_envio_xml.h"
#include "xml/writer/u_util_xml.h"

#include <QDir>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

namespace diops::test {

class TEtapasEnvioRoteiro : public TZQEtapasEnvio {
public:
    // The answers.
    TZQValidacaoEnvio Validacao = TZQValidacaoEnvio::Aprovada;
    QString Senha;
    bool GeraOK = true;
    // The generation writes its file itself and then raises this text (when not empty).
    QString FalhaAoGerar;
    // The filing is given as the pieces of its file's bytes instead of its text.
    bool EmPedacos = false;
    bool ConfereOK = true;
    QString Trimestre, RegistroANS;
    QString Pasta;

    // What the steps saw.
    QStringList Passos;
    QString SenhaRecebida;
    int Esperas = 0;

    static QString Texto()
    {
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1252\"?><diops><registro>123456</registro>"
                              "<valor>1234.56</valor></diops>");
    }
    QString Arquivo() const { return QDir(Pasta).filePath(QStringLiteral("DIOPS_TESTE.XML")); }

    void AntesDaValidacao() override { Passos << QStringLiteral("antes"); }
    TZQValidacaoEnvio ValidarDados() override
    {
        Passos << QStringLiteral("validar");
        return Validacao;
    }
    QString PedirSenha() override
    {
        Passos << QStringLiteral("senha");
        return Senha;
    }
    bool Gerar(const QString &senha, TZQArquivoEnvio &arquivo) override
    {
        Passos << QStringLiteral("gerar");
        SenhaRecebida = senha;
        if (!GeraOK)
            return false;
        arquivo.ArquivoXML = Arquivo();
        if (!FalhaAoGerar.isEmpty()) {
            TXMLGenerator::GravarArquivo(arquivo.ArquivoXML, Texto());
            throw EKVError(FalhaAoGerar);
        }
        if (EmPedacos) {
            const QByteArray bytes = Texto().toLatin1();
            arquivo.Pedacos = {bytes.left(10), QByteArray(), bytes.mid(10, 30), bytes.mid(40)};
        } else {
            arquivo.ConteudoXML = Texto();
        }
        return true;
    }
    bool ConferirGerado() override
    {
        Passos << QStringLiteral("conferir");
        return ConfereOK;
    }
    TZQRemetenteEnvio Remetente() override
    {
        Passos << QStringLiteral("remetente");
        return TZQEnvioXML::RemetenteDoTrimestre(Trimestre, RegistroANS);
    }
    std::unique_ptr<QObject> Ocupado(TZQRotaEnvio rota) override
    {
        Passos << (rota == TZQRotaEnvio::Java ? QStringLiteral("ocupado:java") : QStringLiteral("ocupado:direta"));
        auto sinal = std::make_unique<QObject>();
        QObject::connect(sinal.get(), &QObject::destroyed, [this] { Passos << QStringLiteral("fim-ocupado"); });
        return sinal;
    }
    void Aguardar() override { ++Esperas; }
};

} // namespace diops::test
