/*
 * Ties the progress window's observation of an import to this object's scope.
 */
#include "financial/ui/progresso_importacao.h"

#include "framework/files/kv_patterns.h"

TProgressoImportacao::TProgressoImportacao(
    QWidget *parent, TSubject &importacao, const QString &titulo, const QString &texto, TMostrar mostrar)
    : m_importacao(importacao), m_janela(parent)
{
    m_janela.SetCaption(titulo);
    m_janela.SetText(texto);
    if (mostrar == TMostrar::Animacao) {
        m_janela.ShowProgress = false;
        m_janela.ShowAnimateImage = true;
    }
    m_janela.setWindowModality(Qt::ApplicationModal);
    m_importacao.AddObserver(&m_janela);
    m_janela.show();
}

TProgressoImportacao::~TProgressoImportacao()
{
    // The window is a member destroyed after this body, so it must leave the observer list first
    // or the import would notify a dead object.
    m_importacao.DeleteObserver(&m_janela);
    m_janela.close();
}
