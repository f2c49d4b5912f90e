#pragma once
// The pieces every send window draws the same way: the windows of the later libraries
// it opens by name, the password window, the busy signs of the generation and of the
// send, the outcome of a send, and the buttons held while a click works.
#include "transmission/send/zq_envio_xml.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

class QDialog;
class QWidget;
class TKVFrmProgress;

namespace GeraEnviaXMLJanelas {

// A window of a later library by its registered name, or null after telling the user
// that it is missing from this version (and, for a step of the send, that nothing was
// sent). Given the send window, it belongs to it and opens centred over it, whatever
// window is active at that moment.
std::unique_ptr<QDialog>
JanelaDoEnvio(const QString &nome, const QString &titulo, bool passoDoEnvio = true, QWidget *janela = nullptr);
// The password for one send, asked in the password window (by its registered name)
// centred over janela: as typed after OK; nothing after Cancelar or Esc, or when this
// version has no such window (the user was told that nothing was sent).
std::optional<QString> PedirSenha(QWidget *janela);
// An information window of the send, shown modally; what fails in it is shown.
void MostrarJanelaInformativa(const QString &nome, const QString &titulo);
// The busy sign of the generation, shown over the other windows until it goes: the
// caption and text given, an animation, no bar and no cancel button.
std::unique_ptr<TKVFrmProgress> ProgressoDaGeracao(QWidget *pai, const QString &texto);
// The busy window of the send ("Enviando XML..."), shown; null when this version has none.
std::unique_ptr<QWidget> OcupadoDoEnvio();
// The outcome of a send: its error in the error window, the route's reply given to
// mostrarResposta; nothing for a send stopped before it went (the user has been told).
void MostrarResultado(const TZQResultadoEnvio &resultado,
                      const std::function<void(const TZQEnviaDIOPSResponse &)> &mostrarResposta);

} // namespace GeraEnviaXMLJanelas

// The buttons stay disabled while a click works (the busy loop processes events, and
// the window closes only with Cancelar enabled).
class TBotoesOcupadosEnvio {
public:
    explicit TBotoesOcupadosEnvio(std::initializer_list<QWidget *> botoes);
    ~TBotoesOcupadosEnvio();
    TBotoesOcupadosEnvio(const TBotoesOcupadosEnvio &) = delete;
    TBotoesOcupadosEnvio &operator=(const TBotoesOcupadosEnvio &) = delete;

private:
    std::vector<QWidget *> m_botoes;
};
