#pragma once
// What the send windows' tests register under the names of the windows of the later
// libraries, each answering as that window does, and what those stand-ins saw: the
// validation window showing the findings of the send's run, the password dialog, the
// receipt viewer and the busy window; and a send window whose validation run answers
// as the script says (the outcome of a run without the data it needs).
// Inline: only window test programs that link the transmission library include it.
#include "framework/system/diops_view_names.h"
#include "framework/ui/kv_view_router.h"
#include "tests/support/test_envio_xml.h"
#include "tests/support/test_soap_server.h"
#include "tests/support/ui/test_widgets.h"
#include "transmission/ui/password/frm_senha_ans.h"
#include "validation/result/zq_tb_valida_erro.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace diops::test {

struct TRoteiroJanelasEnvio {
    // The validation run: completed or not, with that many errors and warnings.
    bool concluido = true;
    int erro = 0;
    int aviso = 0;
    // The validation window: how often it was shown, whether always with the findings
    // of the send's run (IAchadosValidacao) rather than for a run of its own; closed
    // with "Continuar >>" (true) or any other way.
    int validacoes = 0;
    bool automatico = false;
    bool continuar = true;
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

// The ways a user ends the findings window of a send (the real window, registered under
// its name): only "Continuar >>" goes on.
enum class TFimDosAchados { Esc, FecharJanela, Cancelar, Continuar };

struct TCasoFimDosAchados {
    const char *caso;
    TFimDosAchados fim;
};

inline const TCasoFimDosAchados kFinsDosAchados[] = {
    {"Esc", TFimDosAchados::Esc},
    {"the close box (or Alt+F4)", TFimDosAchados::FecharJanela},
    {"Cancelar", TFimDosAchados::Cancelar},
    {"Continuar >>", TFimDosAchados::Continuar},
};

// Ends the findings window that opens next (the modal window named nomeJanela) that way,
// after checking that it offers both buttons; visto tells whether it was met.
inline void AoMostrarAchados(const QString &nomeJanela, TFimDosAchados fim, bool &visto)
{
    visto = false;
    // Looked for every 10 ms for up to 30 s, then the test fails.
    auto tentativas = std::make_shared<int>(0);
    auto procurar = std::make_shared<std::function<void()>>();
    *procurar = [nomeJanela, fim, &visto, tentativas, procurar] {
        QWidget *janela = QApplication::activeModalWidget();
        if (!janela || janela->objectName() != nomeJanela) {
            if (++*tentativas > 3000) {
                ADD_FAILURE() << "the findings window never appeared";
                *procurar = nullptr;
            } else {
                QTimer::singleShot(10, *procurar);
            }
            return;
        }
        *procurar = nullptr; // breaks the cycle
        visto = true;
        auto *cancelar = janela->findChild<QPushButton *>(QStringLiteral("btnFechar"));
        auto *continuar = janela->findChild<QPushButton *>(QStringLiteral("btnContinuar"));
        EXPECT_TRUE(cancelar && cancelar->isVisible() && cancelar->isEnabled());
        EXPECT_TRUE(continuar && continuar->isVisible() && continuar->isEnabled());
        if (cancelar) {
            EXPECT_EQ(cancelar->text(), QStringLiteral("&Cancelar"));
        }
        switch (fim) {
        case TFimDosAchados::Esc:
            SendKey(janela, Qt::Key_Escape);
            break;
        case TFimDosAchados::FecharJanela:
            janela->close();
            break;
        case TFimDosAchados::Cancelar:
            cancelar->click();
            break;
        case TFimDosAchados::Continuar:
            continuar->click();
            break;
        }
    };
    QTimer::singleShot(0, *procurar);
}

class TValidaEnvioStandIn : public QDialog, public IAchadosValidacao {
public:
    bool MostrarAchados(std::optional<TAchadosValidacao>) override
    {
        ++RoteiroJanelasEnvio().validacoes;
        RoteiroJanelasEnvio().automatico = true;
        return RoteiroJanelasEnvio().continuar;
    }
    // Shown without the send's findings: a run of the window's own.
    int exec() override
    {
        ++RoteiroJanelasEnvio().validacoes;
        RoteiroJanelasEnvio().automatico = false;
        return 2;
    }
};

// The password window itself, its modal run answered by the script: the password
// typed with blanks around it and OK pressed, or Cancelar.
class TSenhaEnvioStandIn : public TFrmSenhaANS {
public:
    int exec() override
    {
        ++RoteiroJanelasEnvio().senhas;
        if (!RoteiroJanelasEnvio().senhaOK)
            return 2;
        findChild<QLineEdit *>(QStringLiteral("edtSenha"))
            ->setText(QStringLiteral("  ") + RoteiroJanelasEnvio().senha + QStringLiteral(" "));
        btnOKClick();
        return result();
    }
};

// Where the real password window opens when another window of the program is active in
// a corner, as a window manager may leave one between the send's windows: enviar(placed)
// runs the send, and calls placed(view) once the send window view is shown. The stand-in
// takes the password's name again afterwards.
struct TSenhaSobreEnvio {
    bool aberta = false;
    QRect envio;
    QRect senha;
};

template <class TView, class TEnviar>
TSenhaSobreEnvio SenhaComOutraJanelaAtiva(TEnviar enviar)
{
    KVViewRegistry::UnRegisterClass(DiopsViews::TFrmSenhaANS);
    KVViewRegistry::RegisterClass<TFrmSenhaANS>(DiopsViews::TFrmSenhaANS);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget outra;
    outra.setWindowTitle(QStringLiteral("Outra"));
    outra.setGeometry(area.left(), area.top(), 160, 90);
    TSenhaSobreEnvio visto;
    enviar([&](TView &v) {
        v.move(area.left() + 300, area.top() + 150);
        outra.show();
        outra.activateWindow();
        QCoreApplication::processEvents();
        visto.envio = v.frameGeometry();
        WhenModalThenClose([&](QWidget *w) {
            visto.aberta = qobject_cast<TFrmSenhaANS *>(w) != nullptr;
            visto.senha = w->frameGeometry();
        });
    });
    KVViewRegistry::UnRegisterClass(DiopsViews::TFrmSenhaANS);
    KVViewRegistry::RegisterClass<TSenhaEnvioStandIn>(DiopsViews::TFrmSenhaANS);
    return visto;
}

// The password window opened, centred over its send window.
inline void ConferirSenhaCentrada(const TSenhaSobreEnvio &visto, TKVScriptedUserInterface &ui)
{
    ASSERT_TRUE(visto.aberta) << Historico(ui);
    const QRect &senha = visto.senha;
    EXPECT_LE(std::abs(senha.center().x() - visto.envio.center().x()), 2) << senha.x() << "," << senha.y();
    EXPECT_LE(std::abs(senha.center().y() - visto.envio.center().y()), 2) << senha.x() << "," << senha.y();
}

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

// A run's findings with one row per error and warning, as the validation window lists them.
inline TAchadosValidacao AchadosComLinhas(int erros, int avisos)
{
    TZQTBValidaErro tabela;
    for (int i = 1; i <= erros; ++i)
        tabela.AdicionarErro(QStringLiteral("Erro"), QStringLiteral("Balancete"), QStringLiteral("Erro %1").arg(i));
    for (int i = 1; i <= avisos; ++i)
        tabela.AdicionarErro(QStringLiteral("Aviso"), QStringLiteral("Balancete"), QStringLiteral("Aviso %1").arg(i));
    return TAchadosValidacao::Tomar(tabela);
}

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
                                                                return AchadosComLinhas(r.erro, r.aviso);
                                                            });
    }
};

} // namespace diops::test
