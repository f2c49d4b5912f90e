/*
 * Shows an unexpected error in a read-only box and, when the user agrees, passes it to a send
 * function given by the window's opener. The constructor lays out the controls with placeholders
 * still in two labels; the first show fills in the message, the names and the state of the send
 * button. The error text and the send function must therefore be set before that show. The report
 * is taken from the box, so what is sent is what the user could read.
 */
#include "framework/ui/kv_frm_global_error.h"

#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_windows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The controls are children of ClientArea(), which frees them; m_btnOK and m_btnCancel come from
// the base and are only adapted here.
TKVFrmGlobalError::TKVFrmGlobalError(QWidget *parent) : TKVfrmDialogWH(parent)
{
    setWindowTitle(QStringLiteral("Ocorreu um Problema"));
    resize(536, 341 + 90);
    auto *l = new QVBoxLayout(ClientArea());
    l->setContentsMargins(10, 8, 10, 4);
    m_cxLabel1 = new QLabel(QStringLiteral("Se você estava no meio de alguma operação, as informações nas quais você "
                                           "estava trabalhando podem ter sido perdidas."),
                            ClientArea());
    m_cxLabel1->setObjectName(QStringLiteral("cxLabel1"));
    m_cxLabel1->setWordWrap(true);
    m_cxLabel2 = new QLabel(QStringLiteral("Informe este problema à %NOMEEMPRESA%"), ClientArea());
    m_cxLabel2->setObjectName(QStringLiteral("cxLabel2"));
    QFont bold = m_cxLabel2->font();
    bold.setBold(true);
    m_cxLabel2->setFont(bold);
    m_cxLabel3 = new QLabel(
        QStringLiteral("Criamos um relatório de erros que você pode nos enviar para ajudar a "
                       "melhorar o %NOMEAPLICATIVO%. Esse relatório será considerado confidencial."),
        ClientArea());
    m_cxLabel3->setObjectName(QStringLiteral("cxLabel3"));
    m_cxLabel3->setWordWrap(true);
    m_memoError = new QPlainTextEdit(ClientArea());
    m_memoError->setObjectName(QStringLiteral("memoError"));
    m_memoError->setReadOnly(true);
    m_memoError->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memoError->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto *linkRow = new QHBoxLayout();
    m_lblLinkDescricao = new QLabel(QStringLiteral("Para ver os dados contidos neste relatório de erros,"),
                                    ClientArea());
    m_lblLinkDescricao->setObjectName(QStringLiteral("lblLinkDescricao"));
    m_lblLink = new QLabel(QStringLiteral("<a href=\"#\" style=\"color: blue;\">clique aqui.</a>"), ClientArea());
    m_lblLink->setObjectName(QStringLiteral("lblLink"));
    m_lblLink->setCursor(Qt::PointingHandCursor);
    linkRow->addWidget(m_lblLinkDescricao);
    linkRow->addWidget(m_lblLink);
    linkRow->addStretch(1);
    l->addWidget(m_cxLabel1);
    l->addWidget(m_cxLabel2);
    l->addWidget(m_cxLabel3);
    l->addWidget(m_memoError, 1);
    l->addLayout(linkRow);
    m_btnOK->setText(QStringLiteral("&Enviar relatório de erros"));
    m_btnCancel->setText(QStringLiteral("&Não Enviar"));
    // Measured after the caption is set, as the size hint follows the text: 50 pixels over the
    // former minimum, or more if the caption needs it.
    m_btnOK->setMinimumWidth(std::max(m_btnOK->minimumWidth() + 50, m_btnOK->sizeHint().width()));
}

// Runs once: the names replace the placeholders in the labels' own texts, so a second run would
// find none left.
void TKVFrmGlobalError::prepare()
{
    m_memoError->setPlainText(m_msgErro);
    TKVApplication *app = TKVApplication::GetInstance();
    m_nomeAplicativo = app->ProductName();
    m_nomeEmpresa = app->CompanyName();
    // Escaped so that a & in the product name is not read as markup.
    SetTextHeader(QStringLiteral("O ") + m_nomeAplicativo.toHtmlEscaped() +
                  QStringLiteral(" encontrou um problema que não possui um tratamento pré-definido."));
    m_cxLabel2->setText(KVString::Replace(m_cxLabel2->text(), QStringLiteral("%NOMEEMPRESA%"), m_nomeEmpresa));
    m_cxLabel3->setText(KVString::Replace(m_cxLabel3->text(), QStringLiteral("%NOMEAPLICATIVO%"), m_nomeAplicativo));
    SetImageHeader(QStringLiteral("KV_ERROR32"));
    m_btnOK->setEnabled(static_cast<bool>(m_client));
    m_lblLink->setEnabled(false);
    m_lblLinkDescricao->setEnabled(false);
    m_btnCancel->setFocus();
}

void TKVFrmGlobalError::showEvent(QShowEvent *event)
{
    if (!m_prepared) {
        prepare();
        m_prepared = true;
    }
    TKVfrmDialogWH::showEvent(event);
    // Repeated on each show, after the base's handler, so that focus ends on not sending even if
    // that handler moved it.
    m_btnCancel->setFocus();
}

void TKVFrmGlobalError::btnOKClick()
{
    if (m_client) {
        bool sent = false;
        try {
            sent = m_client(QStringLiteral("Erro de sistema ") + m_nomeAplicativo, m_memoError->toPlainText());
        } catch (...) {
            // An exception counts as a failed send: it must not leave a Qt event handler, and the
            // user gets the same message as for false.
            sent = false;
        }
        if (!sent)
            KVWindows::MessageBox(QStringLiteral("Ocorreu um erro ao tentar enviar o Relatório de erros."),
                                  QStringLiteral("Erro ao enviar"));
    }
    TKVfrmDialogWH::btnOKClick();
}
