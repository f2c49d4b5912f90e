#include "registration/ui/sections/janela_progresso.h"

#include <QApplication>

TJanelaProgressoCadastral::TJanelaProgressoCadastral(const QString &titulo, const QString &texto, bool barra)
{
    m_janela.TitleText = titulo;
    m_janela.CanCancel = false;
    m_janela.ShowProgress = barra;
    m_janela.ShowVarText = barra;
    m_janela.ShowAnimateImage = !barra;
    m_janela.SetText(texto);
    m_janela.EnableModalMode();
    m_janela.show();
    QApplication::processEvents();
}

TJanelaProgressoCadastral::~TJanelaProgressoCadastral()
{
    m_janela.DisableModalMode();
    m_janela.hide();
}
