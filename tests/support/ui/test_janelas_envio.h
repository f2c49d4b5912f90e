#pragma once
// What the send windows' tests register under the names of the windows of the later
// libraries, each answering as that window does, and what those stand-ins saw: the
// validation window showing the findings of the send's run, the password dialog, the
// receipt viewer and the busy window; and a send window whose validation run answers
// as the script says (the outcome of a run without the data it needs).
// Inline: only window test programs that link the transmission library include it.
#include "shell/core/diops_validacao_view.h"
#include "tests/support/test_envio_xml.h"
#include "tests/support/test_soap_server.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace diops::test {

struct TRoteiroJanelasEnvio {
    // The validation run: completed or not, with that many errors and warnings.
    bool concluido = true;
    int erro = 0;
    int aviso = 0;
    // The validation window: how often it showed the findings, and in automatic mode.
    int validacoes = 0;
    bool automatico = false;
    // The password dialog: how often asked, OK or Cancel, the password typed (with
    // blanks around it).
    int senhas = 0;
    bool senhaOK = true;
    QString senha = TSoapServer::Password();
    // The receipts shown; the busy windows made.
    QStringList recibos;
    int ocupados = 0;
};

inline TRoteiroJanelasEnvio &RoteiroJanelasEnvio()
{
    static TRoteiroJanelasEnvio roteiro;
    return roteiro;
}

// A send that stopped before its route, as the stand-ins and the message door saw it:
// the findings shown `validacoes` times (in automatic mode when shown at all), the
// password asked `senhas` times, one box with that caption (none when caption is null),
// and no XML file among `arquivos`.
inline void ConferirEnvioParado(TKVScriptedUserInterface &ui,
                                const char *caso,
                                int validacoes,
                                int senhas,
                                const char *caption,
                                const QStringList &arquivos)
{
    const TRoteiroJanelasEnvio &roteiro = RoteiroJanelasEnvio();
    EXPECT_EQ(roteiro.validacoes, validacoes) << caso;
    EXPECT_EQ(roteiro.senhas, senhas) << caso;
    if (validacoes > 0) {
        EXPECT_TRUE(roteiro.automatico) << caso;
    }
    if (caption) {
        ASSERT_EQ(ui.History().size(), 1u) << caso << "\n" << Historico(ui);
        EXPECT_EQ(ui.History().front().caption, QString::fromUtf8(caption)) << caso;
    } else {
        EXPECT_TRUE(ui.History().empty()) << caso << "\n" << Historico(ui);
    }
    EXPECT_TRUE(arquivos.isEmpty()) << caso;
}

class TValidaEnvioStandIn : public QDialog, public IAchadosValidacao {
public:
    void MostrarAchados(std::optional<TAchadosValidacao>) override {}
    int exec() override
    {
        ++RoteiroJanelasEnvio().validacoes;
        RoteiroJanelasEnvio().automatico = property(DiopsValidacaoView::FAutomatico).toBool();
        return 1;
    }
};

class TSenhaEnvioStandIn : public QDialog {
public:
    int exec() override
    {
        ++RoteiroJanelasEnvio().senhas;
        setProperty("Senha", QString(QStringLiteral("  ") + RoteiroJanelasEnvio().senha + QStringLiteral(" ")));
        return RoteiroJanelasEnvio().senhaOK ? 1 : 2;
    }
};

class TReciboEnvioStandIn : public QDialog {
public:
    int exec() override
    {
        RoteiroJanelasEnvio().recibos << property("FileName").toString();
        return 2;
    }
};

class TOcupadoEnvioStandIn : public QWidget {
public:
    TOcupadoEnvioStandIn() { ++RoteiroJanelasEnvio().ocupados; }
};

// The send window TJanela, its validation run answered by the script.
template <class TJanela>
class TJanelaEnvioRoteiro : public TJanela {
protected:
    std::unique_ptr<TZQEtapasXML> EtapasXML() override
    {
        return std::make_unique<TEtapasValidadasPorRoteiro>(TJanela::EtapasXML(),
                                                            []() -> std::optional<TAchadosValidacao> {
                                                                const TRoteiroJanelasEnvio &r = RoteiroJanelasEnvio();
                                                                if (!r.concluido)
                                                                    return std::nullopt;
                                                                return AchadosDeTeste(r.erro, r.aviso);
                                                            });
    }
};

} // namespace diops::test
