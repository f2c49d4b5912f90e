/*
 * Opens the windows a send needs by their registered names and turns the send's outcome into what
 * the user sees. JanelaDoEnvio is the common way in: it returns null when no window could be
 * created, and the callers here treat that as no answer. The two busy windows last as long as the
 * pointer returned for them, and the button guard works the same way, through its lifetime.
 */
#include "transmission/ui/send/janelas_envio.h"

#include "framework/system/diops_view_names.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "framework/ui/kv_frm_progress.h"
#include "framework/ui/kv_view_router.h"
#include "transmission/ui/password/frm_senha_ans.h"

#include <QCoreApplication>
#include <QDialog>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace GeraEnviaXMLJanelas {

std::unique_ptr<QDialog> JanelaDoEnvio(const QString &nome, const QString &titulo, bool passoDoEnvio, QWidget *janela)
{
    std::unique_ptr<QDialog> w = TKVViewRouter::CreateDialogOrWarn(
        nome, titulo, passoDoEnvio ? u"O arquivo XML não foi enviado."_s : QString());
    // setParent with a parent alone would clear the window flags and embed the dialog in the
    // parent, so the flags are passed again with Dialog added. The returned pointer has to be
    // released before the parent is destroyed, since the parent deletes its children too.
    if (w && janela)
        w->setParent(janela, w->windowFlags() | Qt::Dialog);
    return w;
}

std::optional<QString> PedirSenha(QWidget *janela)
{
    std::unique_ptr<QDialog> w = JanelaDoEnvio(DiopsViews::TFrmSenhaANS, u"Senha junto a ANS"_s, true, janela);
    if (!w)
        return std::nullopt;
    // An absent window gives an empty result, but a window of another class throws, so the two
    // cases reach the user differently.
    auto *senha = qobject_cast<TFrmSenhaANS *>(w.get());
    // Another window under the name would give no password: nothing is sent.
    if (!senha)
        throw EKVError(u"A janela de senha desta versão do programa não devolve a senha do envio."_s);
    return senha->Executar();
}

void MostrarJanelaInformativa(const QString &nome, const QString &titulo)
{
    try {
        if (auto w = JanelaDoEnvio(nome, titulo, false))
            w->exec();
    } catch (const std::exception &e) {
        KVUserInterface::Current().ShowGlobalError(QString::fromUtf8(e.what()));
    }
}

std::unique_ptr<TKVFrmProgress> ProgressoDaGeracao(QWidget *pai, const QString &texto)
{
    auto progresso = std::make_unique<TKVFrmProgress>(pai);
    progresso->SetCaption(texto);
    progresso->CanCancel = false;
    progresso->ShowProgress = false;
    progresso->ShowAnimateImage = true;
    progresso->SetText(texto);
    progresso->setWindowModality(Qt::ApplicationModal);
    progresso->show();
    // Lets the window appear before the caller starts its work, which may not return to the event
    // loop for a while.
    QCoreApplication::processEvents();
    return progresso;
}

// Null when no such view is registered; the send then goes on without an animation.
std::unique_ptr<QWidget> OcupadoDoEnvio()
{
    // The busy window only animates; the send does not depend on it.
    std::unique_ptr<QWidget> ocupado;
    if (KVViewRegistry::IsRegistered(DiopsViews::TFrmCircularProgress)) {
        ocupado.reset(TKVViewRouter::CreateView(DiopsViews::TFrmCircularProgress));
        ocupado->setWindowTitle(u"Enviando XML..."_s);
        ocupado->show();
    }
    return ocupado;
}

void MostrarResultado(const TZQResultadoEnvio &resultado,
                      const std::function<void(const TZQEnviaDIOPSResponse &)> &mostrarResposta)
{
    // An interrupted send says nothing more here. A refusal takes the same path as a success
    // because both carry a reply to show, while a failure has only its text.
    switch (resultado.Situacao) {
    case TZQSituacaoEnvio::Interrompido:
        break;
    case TZQSituacaoEnvio::Falhou:
        KVUserInterface::Current().ShowGlobalError(resultado.Falha);
        break;
    case TZQSituacaoEnvio::Enviado:
    case TZQSituacaoEnvio::Recusado:
        mostrarResposta(resultado.Resposta);
        break;
    }
}

} // namespace GeraEnviaXMLJanelas

// The widgets are held as plain pointers and must outlive the guard.
TBotoesOcupadosEnvio::TBotoesOcupadosEnvio(std::initializer_list<QWidget *> botoes) : m_botoes(botoes)
{
    for (QWidget *b : m_botoes)
        b->setEnabled(false);
}

TBotoesOcupadosEnvio::~TBotoesOcupadosEnvio()
{
    // Enables every button without restoring an earlier state, so the guard suits buttons that
    // were enabled when it was created.
    for (QWidget *b : m_botoes)
        b->setEnabled(true);
}
