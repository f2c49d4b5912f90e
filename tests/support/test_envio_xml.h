#pragma once
// A send without a window: the filing's steps and the window's part of TZQEnvioXML
// answered as a script says, each call written down in order ("liberado", "pedido",
// "antes", "validar", "achados", "senha", "gerar", "conferir", "remetente",
// "ocupado:direta" or "ocupado:java", "fim-ocupado"; the busy signs of the generation
// and the waits counted). The filing generated is a small current-layout text named in the receipt
// folder. And a real filing's steps with the validation run answered by a script, for
// the send windows. And what the scripted door was shown during a send.
// Inline: only test programs that link the transmission library include it.
#include "framework/system/kv_exception.h"
#include "tests/support/test_user_interface.h"
#include "transmission/send/zq_envio_xml.h"
#include "xml/writer/u_util_xml.h"

#include <QDir>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace diops::test {

// Whether the door showed a message under that caption whose text holds parte.
inline bool Mostrou(TKVScriptedUserInterface &ui, const QString &caption, const QString &parte = QString())
{
    for (const auto &s : ui.History())
        if (s.caption == caption && s.text.contains(parte))
            return true;
    return false;
}

// What the door showed, one line a message, for a failing assertion.
inline std::string Historico(TKVScriptedUserInterface &ui)
{
    QStringList linhas;
    for (const auto &s : ui.History())
        linhas << s.kind + QStringLiteral(" [") + s.caption + QStringLiteral("] ") + s.text.left(200);
    return linhas.join(u'\n').toStdString();
}

// The findings of a completed run with those counts (and no rows).
inline TAchadosValidacao AchadosDeTeste(int erros, int avisos = 0)
{
    TAchadosValidacao achados;
    achados.Erros = erros;
    achados.Avisos = avisos;
    return achados;
}

class TEtapasEnvioRoteiro : public TZQEtapasXML, public TZQJanelaEnvio {
public:
    // The answers.
    // The filing may be sent at all.
    bool Liberado = true;
    // The request the window gathered; nothing: its fields were refused.
    std::optional<TZQPedidoEnvio> PedidoEnvio = TZQPedidoEnvio();
    // The filing is validated before the send.
    bool Valida = true;
    // The run goes to the end of its checks, with that many errors.
    bool Concluida = true;
    int Erros = 0;
    // The window can show the findings.
    bool MostraAchados = true;
    // The password typed; nothing: the user cancelled.
    std::optional<QString> Senha = QString();
    bool GeraOK = true;
    // The generation writes its file itself and then raises this text (when not empty).
    QString FalhaAoGerar;
    // The filing is given as the pieces of its file's bytes instead of its text.
    bool EmPedacos = false;
    // The generator says it saves the file itself (and writes none).
    bool Grava = false;
    bool ConfereOK = true;
    QString Trimestre, RegistroANS;
    QString Pasta;

    // What the steps saw.
    QStringList Passos;
    QString SenhaRecebida;
    // The findings the window was given: shown at all, and from a completed run with
    // that many errors.
    bool AchadosRecebidos = false;
    int ErrosRecebidos = -1;
    int SinaisDeGeracao = 0;
    int Esperas = 0;

    static QString Texto()
    {
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1252\"?><diops><registro>123456</registro>"
                              "<valor>1234.56</valor></diops>");
    }
    QString Arquivo() const { return QDir(Pasta).filePath(QStringLiteral("DIOPS_TESTE.XML")); }

    // The filing's steps.
    bool EnvioLiberado() override
    {
        Passos << QStringLiteral("liberado");
        return Liberado;
    }
    bool ValidaAntesDoEnvio() const override { return Valida; }
    void AntesDaValidacao() override { Passos << QStringLiteral("antes"); }
    std::optional<TAchadosValidacao> Validar() override
    {
        Passos << QStringLiteral("validar");
        if (!Concluida)
            return std::nullopt;
        return AchadosDeTeste(Erros);
    }
    bool Gerar(const TZQPedidoEnvio &,
               const QString &senha,
               const TZQSinalOcupado &ocupado,
               TZQArquivoEnvio &arquivo) override
    {
        Passos << QStringLiteral("gerar");
        SenhaRecebida = senha;
        const std::unique_ptr<IObserver> sinal = ocupado ? ocupado() : nullptr;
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
    bool GravaArquivo() const override { return Grava; }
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

    // The window's part.
    std::optional<TZQPedidoEnvio> Pedido() override
    {
        Passos << QStringLiteral("pedido");
        return PedidoEnvio;
    }
    bool MostrarAchados(std::optional<TAchadosValidacao> achados) override
    {
        Passos << QStringLiteral("achados");
        AchadosRecebidos = achados.has_value();
        ErrosRecebidos = achados ? achados->Erros : -1;
        return MostraAchados;
    }
    std::optional<QString> PedirSenha() override
    {
        Passos << QStringLiteral("senha");
        return Senha;
    }
    std::unique_ptr<IObserver> Gerando() override
    {
        ++SinaisDeGeracao;
        return nullptr;
    }
    std::unique_ptr<QObject> Enviando(TZQRotaEnvio rota) override
    {
        Passos << (rota == TZQRotaEnvio::Java ? QStringLiteral("ocupado:java") : QStringLiteral("ocupado:direta"));
        auto sinal = std::make_unique<QObject>();
        QObject::connect(sinal.get(), &QObject::destroyed, [this] { Passos << QStringLiteral("fim-ocupado"); });
        return sinal;
    }
    void Aguardar() override { ++Esperas; }
};

// A real filing's steps, its validation run answered by validar instead (the send
// windows' tests: the outcome of a run without the data it needs).
class TEtapasValidadasPorRoteiro : public TZQEtapasXML {
public:
    using TValidar = std::function<std::optional<TAchadosValidacao>()>;
    TEtapasValidadasPorRoteiro(std::unique_ptr<TZQEtapasXML> real, TValidar validar)
        : m_real(std::move(real)), m_validar(std::move(validar))
    {
    }

    bool EnvioLiberado() override { return m_real->EnvioLiberado(); }
    bool ValidaAntesDoEnvio() const override { return m_real->ValidaAntesDoEnvio(); }
    void AntesDaValidacao() override { m_real->AntesDaValidacao(); }
    std::optional<TAchadosValidacao> Validar() override { return m_validar(); }
    bool Gerar(const TZQPedidoEnvio &pedido,
               const QString &senha,
               const TZQSinalOcupado &ocupado,
               TZQArquivoEnvio &arquivo) override
    {
        return m_real->Gerar(pedido, senha, ocupado, arquivo);
    }
    bool GravaArquivo() const override { return m_real->GravaArquivo(); }
    bool ConferirGerado() override { return m_real->ConferirGerado(); }
    TZQRemetenteEnvio Remetente() override { return m_real->Remetente(); }

private:
    std::unique_ptr<TZQEtapasXML> m_real;
    TValidar m_validar;
};

} // namespace diops::test
