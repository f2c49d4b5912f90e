#include "monthly/ui/progresso_mensal.h"

#include <QApplication>

TProgressoMensal::TProgressoMensal(
    TSubject &operacao, const QString &titulo, const QString &texto, const QString &globalText, bool animado)
    : m_operacao(operacao)
{
    m_janela.TitleText = titulo;
    if (!texto.isEmpty())
        m_janela.SetText(texto);
    m_janela.CanCancel = false;
    m_janela.ShowAnimateImage = animado;
    m_janela.ShowProgress = !animado;
    m_janela.ShowProgressGlobal = !globalText.isEmpty();
    if (!globalText.isEmpty())
        m_janela.SetGlobalText(globalText);
    m_janela.EnableModalMode();
    m_janela.show();
    QApplication::processEvents();
    m_operacao.AddObserver(&m_janela);
}

TProgressoMensal::~TProgressoMensal()
{
    m_operacao.DeleteObserver(&m_janela);
    m_janela.DisableModalMode();
    m_janela.hide();
}
